#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Something that finishes later (a scene load, a web request). Completed on the main thread;
// a routine can wait for it and then read whether it failed.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    // Called on completion (success or failure), on the main thread, in the order added. Added
    // after completion: called at once.
    void onCompleted(std::function<void(AsyncOperation&)> fn);

    void complete();
    void fail(std::string error);

private:
    void finish();
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

using AsyncOp = std::shared_ptr<AsyncOperation>;

}  // namespace engine
