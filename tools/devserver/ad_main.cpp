// q14_ad_server: a local ad server for the ad-network SDK stand-in (see AdDevServer.h), so a
// person can watch the app's banner and interstitials fill, fail and back off.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/devserver/AdDevServer.h"
#include "tools/devserver/DevServerLoop.h"

// Returns 0 after a stop signal and 1 when the port cannot be bound; for --help or a bad option,
// CLI11_PARSE returns from main with its own code.
int main(int argc, char** argv) {
    CLI::App app{"Local ad server for Quillo14"};
    int port = 8767;
    std::string mode = "fill";
    int delayMs = 0;
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--mode", mode, "fill, nofill, error or broken")
        ->check(CLI::IsMember({"fill", "nofill", "error", "broken"}));
    app.add_option("--delay-ms", delayMs, "wait this long before answering")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    tools::AdDevServer server;
    using M = tools::AdDevServer::Mode;
    // The option check has already limited mode to four words, so the last branch can only mean
    // "fill". A new mode needs adding both there and here, or it would be served as Fill.
    server.setMode(mode == "nofill"   ? M::NoFill
                   : mode == "error"  ? M::Error
                   : mode == "broken" ? M::Broken
                                      : M::Fill);
    server.setDelayMs(delayMs);
    // Mode and delay are set before this, so they already hold for the first request.
    auto bound = server.start(port);
    if (!bound) {
        std::cerr << "q14_ad_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    tools::catchStopSignals();
    std::cout << "q14_ad_server: serving ads at " << server.address() << std::endl;
    std::cout << "q14_ad_server: control at " << server.address()
              << "/control/{mode?name=fill|nofill|error|broken,delay?ms=N,requests,reset}"
              << std::endl;
    tools::waitForStopSignal();
    server.stop();
    return 0;
}
