#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/LocalDevServer.h"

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
class AccessLogDevServer : public LocalDevServer {
public:
    struct Request {
        std::string path;
        std::string query;  // as sent, without the "?"
        std::chrono::system_clock::time_point at;
    };

    AccessLogDevServer();
    ~AccessLogDevServer();

    // "http://127.0.0.1:PORT": what the build setting "webHost" takes.
    std::string host() const;

    void setStatus(int code);
    void setBodyBytes(size_t bytes);
    void reset();
    std::vector<Request> requests() const;
    // Called on the server's thread for every recorded request.
    void setOnRequest(std::function<void(const Request&)> fn);

    // One request as a JSON object: {"path", "query", "timeUtcMs"}.
    static std::string toJson(const Request& r);

private:
    void routes();

    int status_ = 0;
    size_t bodyBytes_ = 0;
    std::vector<Request> requests_;
    std::function<void(const Request&)> onRequest_;
};

}  // namespace tools
