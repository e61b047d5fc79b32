#include "tools/devserver/AccessLogDevServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServerLoop.h"
#include "tools/devserver/DevServerParams.h"

namespace tools {
namespace {
// Enough for the tests' large answers; more is a mistake in a control call.
constexpr int kMaxBodyBytes = 64 << 20;
}  // namespace

AccessLogDevServer::AccessLogDevServer() {
    // One request per connection, so stop() never waits out an idle keep-alive.
    server().set_keep_alive_max_count(1);
    routes();
}

// The handlers capture this, and destroying a joinable std::thread ends the program, so serving
// must be over before the members go.
AccessLogDevServer::~AccessLogDevServer() {
    stop();
}

void AccessLogDevServer::routes() {
    auto& s = server();
    auto both = [&s](const std::string& path, httplib::Server::Handler h) {
        s.Get(path, h);
        s.Post(path, h);
    };
    both("/control/status", [this](const httplib::Request& req, httplib::Response& res) {
        auto code = intParam(req, "code");
        if (!code || (*code != 0 && (*code < 100 || *code > 599)))
            return answerBad(res, "code=0 or 100..599");
        setStatus(*code);
        answerOk(res);
    });
    both("/control/body", [this](const httplib::Request& req, httplib::Response& res) {
        auto bytes = intParam(req, "bytes");
        if (!bytes || *bytes < 0 || *bytes > kMaxBodyBytes)
            return answerBad(res, "bytes=N with 0 <= N <= 64 MiB");
        setBodyBytes(static_cast<size_t>(*bytes));
        answerOk(res);
    });
    both("/control/delay", [this](const httplib::Request& req, httplib::Response& res) {
        auto ms = intParam(req, "ms");
        if (!ms || *ms < 0) return answerBad(res, "ms=N with N >= 0");
        setDelayMs(*ms);
        answerOk(res);
    });
    both("/control/requests", [this](const httplib::Request&, httplib::Response& res) {
        auto list = nlohmann::json::array();
        for (auto& r : requests()) list.push_back(nlohmann::json::parse(toJson(r)));
        res.set_content(list.dump() + "\n", "application/json");
    });
    both("/control/reset", [this](const httplib::Request&, httplib::Response& res) {
        reset();
        answerOk(res);
    });
    s.Get(R"(/apps_settings/(and|ipn|ipa)/ad/[A-Za-z0-9]+)", [this](const httplib::Request& req,
                                                                    httplib::Response& res) {
        Request r;
        r.path = req.path;
        auto q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        r.at = std::chrono::system_clock::now();
        std::function<void(const Request&)> notify;
        int status = 0, delay = 0;
        size_t bytes = 0;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            notify = onRequest_;
            status = status_;
            delay = delayMs_;
            bytes = bodyBytes_;
        }
        if (notify) notify(r);
        if (delay > 0) {
            std::unique_lock lock(mutex_);
            if (!sitOutDelay(lock, delay)) {
                res.status = 503;
                return;
            }
        }
        res.status = status != 0 ? status : 200;
        res.set_content(bytes > 0 ? std::string(bytes, 'x') : std::string("OK"), "text/plain");
    });
}

std::string AccessLogDevServer::host() const {
    return origin();
}

void AccessLogDevServer::setStatus(int code) {
    std::lock_guard lock(mutex_);
    status_ = code;
}

void AccessLogDevServer::setBodyBytes(size_t bytes) {
    std::lock_guard lock(mutex_);
    bodyBytes_ = bytes;
}

// The callback stays installed, and an answer already waiting keeps the delay it copied.
void AccessLogDevServer::reset() {
    std::lock_guard lock(mutex_);
    status_ = 0;
    bodyBytes_ = 0;
    delayMs_ = 0;
    requests_.clear();
}

std::vector<AccessLogDevServer::Request> AccessLogDevServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void AccessLogDevServer::setOnRequest(std::function<void(const Request&)> fn) {
    std::lock_guard lock(mutex_);
    onRequest_ = std::move(fn);
}

std::string AccessLogDevServer::toJson(const Request& r) {
    using namespace std::chrono;
    nlohmann::json j = {
        {"path", r.path},
        {"query", r.query},
        {"timeUtcMs", duration_cast<milliseconds>(r.at.time_since_epoch()).count()}};
    // Replace, not throw, on bytes that are not UTF-8: the query is whatever a client sent.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tools
