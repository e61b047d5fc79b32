// q14_accesslog_server: a local stand-in of the maker's web host for the access log. Point the
// build setting "webHost" at the address it prints; every request it records is printed as a
// JSON line (and appended to --record FILE). See AccessLogDevServer.h for the control endpoints.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <mutex>

#include "tools/devserver/AccessLogDevServer.h"
#include "tools/devserver/DevServerLoop.h"

int main(int argc, char** argv) {
    CLI::App app{"Access-log dev server for Quillo14"};
    int port = 8766;
    int status = 0;
    int delayMs = 0;
    std::string record;
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--status", status, "answer this HTTP status")->check(CLI::Range(100, 599));
    app.add_option("--delay-ms", delayMs, "wait this long before answering")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--record", record, "append each request as a JSON line to this file");
    CLI11_PARSE(app, argc, argv);

    tools::AccessLogDevServer server;
    server.setStatus(status);
    server.setDelayMs(delayMs);
    std::mutex outMutex;
    std::ofstream out;
    if (!record.empty()) {
        out.open(record, std::ios::app);
        if (!out) {
            std::cerr << "q14_accesslog_server: cannot write " << record << "\n";
            return 2;
        }
    }
    server.setOnRequest([&](const tools::AccessLogDevServer::Request& r) {
        std::lock_guard lock(outMutex);
        std::string line = tools::AccessLogDevServer::toJson(r);
        std::cout << line << std::endl;
        if (out) out << line << std::endl;
    });
    auto bound = server.start(port);
    if (!bound) {
        std::cerr << "q14_accesslog_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    tools::catchStopSignals();
    std::cout << "q14_accesslog_server: webHost " << server.host() << std::endl;
    tools::waitForStopSignal();
    server.stop();
    return 0;
}
