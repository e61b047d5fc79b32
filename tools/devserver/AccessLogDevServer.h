#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

// A local stand-in of the maker's web host for the access log: it answers GET on the
// access-log paths (/apps_settings/and|ipn|ipa/ad/NAME) and records each request with its
// path, raw query and arrival time; other paths answer 404 and are not recorded. It can be told
// to answer another status, a large body, or to be slow.
//
// Control endpoints (GET or POST, on 127.0.0.1 only):
//   /control/status?code=N     answer N (0: normal, 200 "OK")
//   /control/body?bytes=N      answer a body of N bytes (0: "OK")
//   /control/delay?ms=N        wait N ms before answering
//   /control/requests          the recorded requests as JSON
//   /control/reset             back to normal, the record emptied
class AccessLogDevServer {
public:
    struct Request {
        std::string path;
        std::string query;  // as sent, without the "?"
        std::chrono::system_clock::time_point at;
    };

    AccessLogDevServer();
    ~AccessLogDevServer();
    AccessLogDevServer(const AccessLogDevServer&) = delete;
    AccessLogDevServer& operator=(const AccessLogDevServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port) on a thread of its own. Returns the port,
    // or nothing when it cannot bind.
    std::optional<int> start(int port = 0);
    // Stops listening; a slow answer in progress is cut short. Safe to call twice.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT": what the build setting "webHost" takes.
    std::string host() const;

    void setStatus(int code);
    void setBodyBytes(size_t bytes);
    void setDelayMs(int ms);
    void reset();
    std::vector<Request> requests() const;
    // Called on the server's thread for every recorded request.
    void setOnRequest(std::function<void(const Request&)> fn);

    // One request as a JSON object: {"path", "query", "timeUtcMs"}.
    static std::string toJson(const Request& r);

private:
    void routes();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int status_ = 0;
    size_t bodyBytes_ = 0;
    int delayMs_ = 0;
    std::vector<Request> requests_;
    std::function<void(const Request&)> onRequest_;
};

}  // namespace tools
