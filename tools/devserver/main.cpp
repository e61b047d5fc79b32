// q14_devserver: serves a remote-config document on 127.0.0.1 so a person or a test can steer
// the app's remote values while it runs. See RemoteConfigDevServer.h for the control endpoints.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "tools/devserver/DevServerLoop.h"
#include "tools/devserver/RemoteConfigDevServer.h"

int main(int argc, char** argv) {
    CLI::App app{"Remote-config dev server for Quillo14"};
    std::string document;
    int port = 8765;
    bool throttle = false;
    // -1 stands for "not given". The option's check refuses negative numbers, so it can only come
    // from this default, and 0 stays usable as a real Retry-After value.
    int retryAfter = -1;
    int delayMs = 0;
    // 0 means no override; the option itself accepts only 100 to 599, so leaving it out is the way
    // to get normal answers.
    int status = 0;
    app.add_option("document", document, "the JSON document to serve (read on every request)")
        ->required();
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_flag("--throttle", throttle, "answer 429 to every document request");
    app.add_option("--retry-after", retryAfter, "Retry-After seconds sent with 429")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--delay-ms", delayMs, "wait this long before answering")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--status", status, "answer this HTTP status instead of the document")
        ->check(CLI::Range(100, 599));
    CLI11_PARSE(app, argc, argv);

    // Catches a wrong path at startup with exit code 2, apart from 1 for a port that cannot be
    // bound. If the file disappears later, the server keeps running and answers 404.
    if (!std::filesystem::is_regular_file(document)) {
        std::cerr << "q14_devserver: no such file: " << document << "\n";
        return 2;
    }
    tools::RemoteConfigDevServer server;
    server.setDocumentFile(document);
    // Without --throttle, a given --retry-after has no effect.
    if (throttle)
        server.setThrottled(true, retryAfter >= 0 ? std::optional<int>(retryAfter) : std::nullopt);
    server.setDelayMs(delayMs);
    server.setStatus(status);
    auto bound = server.start(port);
    if (!bound) {
        std::cerr << "q14_devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    tools::catchStopSignals();
    std::cout << "q14_devserver: serving " << document << " at " << server.address() << std::endl;
    // Prints the bound port, not the requested one, which may be 0.
    std::cout << "q14_devserver: control at http://127.0.0.1:" << *bound
              << "/control/{throttle?on=1,delay?ms=N,status?code=N,reset,stats}" << std::endl;
    tools::waitForStopSignal();
    server.stop();
    return 0;
}
