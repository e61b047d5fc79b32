#include "tools/devserver/RemoteConfigDevServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tools/devserver/DevServerLoop.h"
#include "tools/devserver/DevServerParams.h"

namespace tools {

RemoteConfigDevServer::RemoteConfigDevServer() {
    routes();
}

// Stops here, while the mutex, the condition variable and the settings that running handlers use
// still exist.
RemoteConfigDevServer::~RemoteConfigDevServer() {
    stop();
}

void RemoteConfigDevServer::routes() {
    auto& s = server();
    auto throttle = [this](const httplib::Request& req, httplib::Response& res) {
        auto on = intParam(req, "on");
        if (!on) return answerBad(res, "on=1 or on=0");
        setThrottled(*on != 0, intParam(req, "retryAfter"));
        answerOk(res);
    };
    auto delay = [this](const httplib::Request& req, httplib::Response& res) {
        auto ms = intParam(req, "ms");
        if (!ms || *ms < 0) return answerBad(res, "ms=N with N >= 0");
        setDelayMs(*ms);
        answerOk(res);
    };
    auto status = [this](const httplib::Request& req, httplib::Response& res) {
        auto code = intParam(req, "code");
        if (!code || (*code != 0 && (*code < 100 || *code > 599)))
            return answerBad(res, "code=0 or 100..599");
        setStatus(*code);
        answerOk(res);
    };
    auto resetAll = [this](const httplib::Request&, httplib::Response& res) {
        reset();
        answerOk(res);
    };
    auto stats = [this](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"requests\": " + std::to_string(requestCount()) + "}\n",
                        "application/json");
    };
    auto both = [&s](const std::string& path, httplib::Server::Handler h) {
        s.Get(path, h);
        s.Post(path, h);
    };
    both("/control/throttle", throttle);
    both("/control/delay", delay);
    both("/control/status", status);
    both("/control/reset", resetAll);
    both("/control/stats", stats);
    s.Post("/control/document", [this](const httplib::Request& req, httplib::Response& res) {
        setDocumentText(req.body);
        answerOk(res);
    });
    s.Get(R"(/(?!control/).*)", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        ++requests_;
        if (delayMs_ > 0 && !sitOutDelay(lock, delayMs_)) {
            res.status = 503;
            return;
        }
        if (throttled_) {
            res.status = 429;
            if (retryAfter_) res.set_header("Retry-After", std::to_string(*retryAfter_));
            res.set_content("{\"error\": \"throttled\"}\n", "application/json");
            return;
        }
        if (status_ != 0) {
            res.status = status_;
            return;
        }
        std::string body;
        if (text_) {
            body = *text_;
        } else {
            std::ifstream in(file_, std::ios::binary);
            if (!in) {
                res.status = 404;
                res.set_content("no document file\n", "text/plain");
                return;
            }
            std::ostringstream ss;
            ss << in.rdbuf();
            body = ss.str();
        }
        res.set_content(body, "application/json");
    });
}

std::string RemoteConfigDevServer::address() const {
    return origin() + "/remote-config";
}

void RemoteConfigDevServer::setDocumentFile(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    // Drops any text set earlier, which would otherwise keep hiding the new file.
    text_.reset();
}

void RemoteConfigDevServer::setDocumentText(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
}

void RemoteConfigDevServer::setThrottled(bool on, std::optional<int> retryAfterSeconds) {
    std::lock_guard lock(mutex_);
    throttled_ = on;
    retryAfter_ = retryAfterSeconds;
}

void RemoteConfigDevServer::setStatus(int code) {
    std::lock_guard lock(mutex_);
    status_ = code;
}

// Leaves file_ and the request count alone, so the file is served again and counting carries on.
void RemoteConfigDevServer::reset() {
    std::lock_guard lock(mutex_);
    text_.reset();
    throttled_ = false;
    retryAfter_.reset();
    delayMs_ = 0;
    status_ = 0;
}

int RemoteConfigDevServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace tools
