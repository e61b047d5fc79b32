#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tools {

// What the dev servers share: an HTTP server on 127.0.0.1 served on a thread of its own, and
// the answer delay a test sets, which stop() cuts short so a slow answer never holds up
// shutting down. A server derives from it, adds its routes to server() and keeps its own state
// under mutex_; its destructor calls stop() before its members go.
class LocalDevServer {
public:
    LocalDevServer(const LocalDevServer&) = delete;
    LocalDevServer& operator=(const LocalDevServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port). Returns the port, or nothing when it
    // cannot bind.
    std::optional<int> start(int port = 0);
    // Stops listening; a slow answer in progress is cut short. Safe to call twice.
    void stop();
    int port() const { return port_; }
    // Every answer waits this long first.
    void setDelayMs(int ms);

protected:
    LocalDevServer();
    ~LocalDevServer();

    httplib::Server& server() { return *server_; }
    // "http://127.0.0.1:PORT"
    std::string origin() const;
    // Waits `ms` with `lock` (on mutex_) held around the wait; false when stop() came first
    // (the answer is then 503).
    bool sitOutDelay(std::unique_lock<std::mutex>& lock, int ms);

    mutable std::mutex mutex_;
    int delayMs_ = 0;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace tools
