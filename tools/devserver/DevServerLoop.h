#pragma once
#include <optional>
#include <thread>

namespace httplib {
class Server;
}

namespace tools {

// Binds server to 127.0.0.1 (any free port when port is 0) and serves it on thread; the bound
// port, or nothing when the port cannot be had. Returns only once the server runs.
std::optional<int> serveLocal(httplib::Server& server, std::thread& thread, int port);

// Stops the server and waits for its thread.
void stopServing(httplib::Server& server, std::thread& thread);

// For the command-line servers: catch SIGINT/SIGTERM (before announcing the address, so a caller
// that stops the server as soon as it reads it still gets a clean exit), then wait for one.
void catchStopSignals();
void waitForStopSignal();

}  // namespace tools
