#pragma once
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tools {

// A local server for the remote-config document, steerable while it runs: it answers every GET
// outside /control/ with the document (read from its file on each request, or text set
// directly), and can be told to answer 429, to answer another status, or to be slow.
//
// Control endpoints (GET or POST, on 127.0.0.1 only):
//   /control/throttle?on=1|0[&retryAfter=SECONDS]   429 for every document request
//   /control/delay?ms=N                             wait N ms before answering
//   /control/status?code=N                          answer N with an empty body (0: normal)
//   /control/document  (POST body)                  serve this text instead of the file
//   /control/reset                                  back to normal, serving the file
//   /control/stats                                  {"requests": N}
class RemoteConfigDevServer {
public:
    RemoteConfigDevServer();
    ~RemoteConfigDevServer();
    RemoteConfigDevServer(const RemoteConfigDevServer&) = delete;
    RemoteConfigDevServer& operator=(const RemoteConfigDevServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port) on a thread of its own. Returns the port,
    // or nothing when it cannot bind.
    std::optional<int> start(int port = 0);
    // Stops listening; a slow answer in progress is cut short. Safe to call twice.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/remote-config"
    std::string address() const;

    void setDocumentFile(std::filesystem::path file);
    void setDocumentText(std::string text);
    void setThrottled(bool on, std::optional<int> retryAfterSeconds = std::nullopt);
    void setDelayMs(int ms);
    void setStatus(int code);  // 0: normal answers
    void reset();
    int requestCount() const;

private:
    void routes();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::filesystem::path file_;
    std::optional<std::string> text_;
    bool throttled_ = false;
    std::optional<int> retryAfter_;
    int delayMs_ = 0;
    int status_ = 0;
    int requests_ = 0;
};

}  // namespace tools
