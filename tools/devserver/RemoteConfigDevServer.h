#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "tools/devserver/LocalDevServer.h"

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
class RemoteConfigDevServer : public LocalDevServer {
public:
    RemoteConfigDevServer();
    ~RemoteConfigDevServer();

    // "http://127.0.0.1:PORT/remote-config"
    std::string address() const;

    void setDocumentFile(std::filesystem::path file);
    void setDocumentText(std::string text);
    void setThrottled(bool on, std::optional<int> retryAfterSeconds = std::nullopt);
    void setStatus(int code);  // 0: normal answers
    void reset();
    int requestCount() const;

private:
    void routes();

    std::filesystem::path file_;
    std::optional<std::string> text_;
    bool throttled_ = false;
    std::optional<int> retryAfter_;
    int status_ = 0;
    int requests_ = 0;
};

}  // namespace tools
