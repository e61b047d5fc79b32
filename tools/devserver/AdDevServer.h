#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/LocalDevServer.h"

namespace tools {

// A local ad server for the ad-network SDK stand-in: GET /ad?unit=…&format=… answers a creative
// of the asked format, and records the raw query of every ad request. Controls:
//   /control/mode?name=fill|nofill|error|broken   200 with a creative, 204, 500, or 200 with
//                                                 a creative that is not valid JSON
//   /control/delay?ms=N                           wait N ms before answering (a slow server)
//   /control/requests                             the recorded queries as a JSON list
//   /control/reset                                fill, no delay, the record emptied
class AdDevServer : public LocalDevServer {
public:
    enum class Mode { Fill, NoFill, Error, Broken };

    AdDevServer();
    ~AdDevServer();

    // "http://127.0.0.1:PORT": what the build setting "ads.serverAddress" takes.
    std::string address() const;

    void setMode(Mode m);
    void reset();
    std::vector<std::string> requests() const;

private:
    void routes();

    Mode mode_ = Mode::Fill;
    int served_ = 0;
    std::vector<std::string> requests_;
};

}  // namespace tools
