#include "tools/devserver/LocalDevServer.h"

#include <httplib.h>

#include <chrono>

#include "tools/devserver/DevServerLoop.h"

namespace tools {

LocalDevServer::LocalDevServer() : server_(std::make_unique<httplib::Server>()) {}

LocalDevServer::~LocalDevServer() {
    stop();
}

std::optional<int> LocalDevServer::start(int port) {
    if (thread_.joinable()) return port_;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    auto bound = serveLocal(*server_, thread_, port);
    if (bound) port_ = *bound;
    return bound;
}

void LocalDevServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    stopServing(*server_, thread_);
}

void LocalDevServer::setDelayMs(int ms) {
    std::lock_guard lock(mutex_);
    delayMs_ = ms;
}

std::string LocalDevServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool LocalDevServer::sitOutDelay(std::unique_lock<std::mutex>& lock, int ms) {
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping_; });
    return !stopping_;
}

}  // namespace tools
