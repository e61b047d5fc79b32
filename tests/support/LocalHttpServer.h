#pragma once
// Header only: the tests that use it link cpp-httplib themselves.
#include <httplib.h>

#include <string>
#include <thread>

namespace q14test {

// A real HTTP server on 127.0.0.1 for a test, on its own thread. The test adds its routes to
// routes(), then calls start(); the server stops when it goes.
class LocalHttpServer {
public:
    // handlerThreads: the answering threads (1 keeps every handler on one thread the race
    // detector can follow; the prebuilt library's pool is invisible to it).
    explicit LocalHttpServer(int handlerThreads = 1) {
        // One request per connection, so stop() never waits out an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.new_task_queue = [handlerThreads] {
            return new httplib::ThreadPool(static_cast<size_t>(handlerThreads));
        };
    }
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return server_; }
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is only heard once the accept loop runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    // A server whose handlers read members of a derived class stops in its own destructor,
    // before those members go. Safe to call twice.
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace q14test
