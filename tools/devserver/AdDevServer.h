#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

// A local ad server for the ad-network SDK stand-in: GET /ad?unit=…&format=… answers a creative
// of the asked format, and records the raw query of every ad request. Controls:
//   /control/mode?name=fill|nofill|error|broken   200 with a creative, 204, 500, or 200 with
//                                                 a creative that is not valid JSON
//   /control/delay?ms=N                           wait N ms before answering (a slow server)
//   /control/requests                             the recorded queries as a JSON list
//   /control/reset                                fill, no delay, the record emptied
class AdDevServer {
public:
    enum class Mode { Fill, NoFill, Error, Broken };

    AdDevServer();
    ~AdDevServer();
    AdDevServer(const AdDevServer&) = delete;
    AdDevServer& operator=(const AdDevServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port). Returns the port, or nothing.
    std::optional<int> start(int port = 0);
    void stop();
    // "http://127.0.0.1:PORT": what the build setting "ads.serverAddress" takes.
    std::string address() const;

    void setMode(Mode m);
    void setDelayMs(int ms);
    void reset();
    std::vector<std::string> requests() const;

private:
    void routes();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    Mode mode_ = Mode::Fill;
    int delayMs_ = 0;
    int served_ = 0;
    std::vector<std::string> requests_;
};

}  // namespace tools
