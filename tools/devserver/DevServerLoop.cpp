/*
 * Runs an httplib server on a thread of its own, bound to the loopback address, and lets a
 * command-line program sleep until SIGINT or SIGTERM, whose handler sets just a flag that is
 * polled.
 */
#include "tools/devserver/DevServerLoop.h"

#include <httplib.h>

#include <chrono>
#include <csignal>

namespace tools {
namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}
}  // namespace

std::optional<int> serveLocal(httplib::Server& server, std::thread& thread, int port) {
    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return std::nullopt;
    // The thread holds a reference to server, so stopServing() must join it before the server is
    // destroyed.
    thread = std::thread([&server] { server.listen_after_bind(); });
    // Until the server runs, stop() would find nothing to stop and leave it listening forever.
    for (int i = 0; i < 5000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void stopServing(httplib::Server& server, std::thread& thread) {
    server.stop();
    if (thread.joinable()) thread.join();
}

void catchStopSignals() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

void waitForStopSignal() {
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace tools
