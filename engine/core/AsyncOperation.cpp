/*
 * Settles an operation once: the first complete or fail wins and later calls change nothing.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::onCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_) {
        fn(*this);
        return;
    }
    callbacks_.push_back(std::move(fn));
}

void AsyncOperation::complete() {
    if (done_) return;
    finish();
}

void AsyncOperation::fail(std::string error) {
    if (done_) return;
    failed_ = true;
    error_ = std::move(error);
    finish();
}

void AsyncOperation::finish() {
    done_ = true;
    // With done_ already set, a callback that registers another has it run at once, not appended
    // to the list being walked.
    auto cbs = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : cbs) cb(*this);
}

}  // namespace engine
