#include "tools/devserver/AdDevServer.h"

#include <httplib.h>

#include <array>
#include <nlohmann/json.hpp>

#include "tools/devserver/DevServerLoop.h"
#include "tools/devserver/DevServerParams.h"

namespace tools {
namespace {
struct Look {
    const char* headline;
    const char* body;
    const char* background;
    const char* accent;
};
// Shown in turn by request number, so the order here is the order in which the creatives appear.
constexpr std::array<Look, 3> kLooks{{
    {"Crayon Box", "Colour something new every day!", "#FFF3C4", "#F29E0C"},
    {"Picture Books", "Stories to read together at bedtime.", "#DDF4FF", "#1F7AE0"},
    {"Garden Blocks", "Build, stack and tumble!", "#E4F8E0", "#2E9E44"},
}};
}  // namespace

AdDevServer::AdDevServer() {
    server().set_keep_alive_max_count(1);
    routes();
}

// The handlers use this object's members, so the server's thread must be joined before those are
// destroyed.
AdDevServer::~AdDevServer() {
    stop();
}

void AdDevServer::routes() {
    auto& s = server();
    auto both = [&s](const std::string& path, httplib::Server::Handler h) {
        s.Get(path, h);
        s.Post(path, h);
    };
    both("/control/mode", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.has_param("name") ? req.get_param_value("name") : "";
        Mode m;
        if (name == "fill")
            m = Mode::Fill;
        else if (name == "nofill")
            m = Mode::NoFill;
        else if (name == "error")
            m = Mode::Error;
        else if (name == "broken")
            m = Mode::Broken;
        else
            return answerBad(res, "name=fill|nofill|error|broken");
        setMode(m);
        answerOk(res);
    });
    both("/control/delay", [this](const httplib::Request& req, httplib::Response& res) {
        auto ms = intParam(req, "ms");
        if (!ms || *ms < 0) return answerBad(res, "ms=N with N >= 0");
        setDelayMs(*ms);
        answerOk(res);
    });
    both("/control/requests", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(nlohmann::json(requests()).dump() + "\n", "application/json");
    });
    both("/control/reset", [this](const httplib::Request&, httplib::Response& res) {
        reset();
        answerOk(res);
    });
    s.Get("/ad", [this](const httplib::Request& req, httplib::Response& res) {
        Mode mode;
        int delay = 0, n = 0;
        {
            std::lock_guard lock(mutex_);
            auto q = req.target.find('?');
            requests_.push_back(q == std::string::npos ? "" : req.target.substr(q + 1));
            mode = mode_;
            delay = delayMs_;
            n = served_++;
        }
        if (delay > 0) {
            std::unique_lock lock(mutex_);
            if (!sitOutDelay(lock, delay)) {
                res.status = 503;
                return;
            }
        }
        switch (mode) {
            case Mode::NoFill:
                res.status = 204;
                return;
            case Mode::Error:
                res.status = 500;
                res.set_content("server error\n", "text/plain");
                return;
            case Mode::Broken:
                res.set_content(R"({"format": "banner", "headline": )", "application/json");
                return;
            case Mode::Fill:
                break;
        }
        const Look& look = kLooks[static_cast<size_t>(n) % kLooks.size()];
        nlohmann::json c{{"format", req.has_param("format") ? req.get_param_value("format") : ""},
                         {"headline", look.headline},
                         {"body", look.body},
                         {"advertiser", "Local test ads"},
                         {"background", look.background},
                         {"accent", look.accent},
                         {"test", true}};
        res.set_content(c.dump(), "application/json");
    });
}

std::string AdDevServer::address() const {
    return origin();
}

void AdDevServer::setMode(Mode m) {
    std::lock_guard lock(mutex_);
    mode_ = m;
}

// served_ is left alone, so the looks go on from where they were and do not start over at the
// first.
void AdDevServer::reset() {
    std::lock_guard lock(mutex_);
    mode_ = Mode::Fill;
    delayMs_ = 0;
    requests_.clear();
}

std::vector<std::string> AdDevServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace tools
