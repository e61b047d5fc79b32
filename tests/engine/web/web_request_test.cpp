#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestSystem.h"
#include "tests/support/LocalHttpServer.h"

namespace fs = std::filesystem;
using engine::WebRequest;
using engine::WebRequestPtr;
using engine::WebRequestSystem;
using engine::World;

namespace {

// The routes the requests meet, on a real local server.
class LocalServer : public q14test::LocalHttpServer {
public:
    LocalServer() {
        routes().Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("User-Agent"), "text/plain");
        });
        routes().Get("/boom", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fault", "text/plain");
        });
        routes().Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\0\x01\x02", 7), "image/png");
        });
        routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        routes().Get("/to-ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        start();
    }
};

// A socket that listens but never accepts: connections open and no answer ever comes.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing leaves the port at 0, which lets the system pick a free one; getsockname reads
        // the choice back below.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // The system completes connections for a listening socket by itself, up to the backlog, so
        // clients connect although accept is never called.
        EXPECT_EQ(listen(fd_, 8), 0);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port nothing listens on: bound once to learn a free number, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Steps the world until every request is done (or a generous cap); the short pause only yields
// the CPU to the worker.
bool stepUntilDone(World& w, std::initializer_list<WebRequestPtr> ops) {
    // The pauses alone add up to 20000 × 0.5 ms = 10 s before this gives up and returns false.
    // Requests that are already done return true without a step.
    for (int i = 0; i < 20000; ++i) {
        bool all = true;
        for (auto& op : ops) all = all && op->isDone();
        if (all) return true;
        w.step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

class WebRequestTest : public testing::Test {
protected:
    // The system has to be in place before any request is made; without it a request fails at
    // once.
    WebRequestTest() { world.addSystem<WebRequestSystem>(world); }
    World world;
};

}  // namespace

TEST_F(WebRequestTest, StatusBodyAndNetworkErrorsForEveryOutcome) {
    LocalServer server;
    SilentServer silent;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";

    auto ok = WebRequest::get(world, server.url("/ok"), 10);
    auto boom = WebRequest::get(world, server.url("/boom"), 10);
    auto binary = WebRequest::get(world, server.url("/binary"), 10);
    auto redirected = WebRequest::get(world, server.url("/to-ok"), 10);
    auto timeout = WebRequest::get(world, silentUrl, 0.3);
    auto down = WebRequest::get(world, refused, 10);
    EXPECT_FALSE(ok->isDone());  // completion only ever arrives through a frame
    // All six run at the same time and are waited for together, so the order in which they finish
    // does not matter.
    ASSERT_TRUE(stepUntilDone(world, {ok, boom, binary, redirected, timeout, down}));

    EXPECT_FALSE(ok->isNetworkError());
    EXPECT_EQ(ok->statusCode(), 200);
    EXPECT_EQ(ok->body(), "hello Quillo14");

    // An HTTP error status is an answer, not a transport failure.
    EXPECT_FALSE(boom->isNetworkError());
    EXPECT_EQ(boom->statusCode(), 500);
    EXPECT_EQ(boom->body(), "server fault");

    EXPECT_EQ(binary->body(), std::string("\x89PNG\0\x01\x02", 7));
    EXPECT_EQ(redirected->statusCode(), 200);
    // The redirect was followed to /ok: the caller sees the final answer, not the redirect.
    EXPECT_EQ(redirected->body(), "hello Quillo14");

    for (const auto& failed : {timeout, down}) {
        EXPECT_TRUE(failed->isNetworkError()) << failed->url();
        EXPECT_FALSE(failed->networkError().empty()) << failed->url();
        // A status of 0 means that no HTTP answer came, which sets these apart from the 500 above.
        EXPECT_EQ(failed->statusCode(), 0) << failed->url();
        EXPECT_TRUE(failed->body().empty()) << failed->url();
    }
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(timeout->networkError().find("imed out"), std::string::npos)
        << timeout->networkError();
    // Failed requests must be taken off the books too, not just the ones that were answered.
    EXPECT_EQ(WebRequestSystem::of(world)->inFlight(), 0u);
}

TEST_F(WebRequestTest, FileUrlsReadLocalFilesAndOtherSchemesAreRefused) {
    const fs::path dir = fs::path(testing::TempDir()) / "q14_web_assets" / "game03_pict";
    fs::create_directories(dir);
    // The count of 26 keeps the zero byte near the end, and binary mode keeps the line endings as
    // they are. The braces around the stream close it, so the file is complete before it is
    // requested.
    const std::string bytes("\x89PNG\r\n\x1a\n-picture-bytes\0end", 26);
    { std::ofstream(dir / "pict03.png", std::ios::binary) << bytes; }

    LocalServer server;
    auto file = WebRequest::get(world, "file://" + (dir / "pict03.png").string(), 10);
    auto missing = WebRequest::get(world, "file://" + (dir / "pict99.png").string(), 10);
    auto ftp = WebRequest::get(world, "ftp://127.0.0.1/secret", 10);
    auto toFile = WebRequest::get(world, server.url("/to-file"), 10);
    ASSERT_TRUE(stepUntilDone(world, {file, missing, ftp, toFile}));

    EXPECT_FALSE(file->isNetworkError()) << file->networkError();
    // A file that was read reports 200, so callers can treat it like a web answer.
    EXPECT_EQ(file->statusCode(), 200);
    EXPECT_EQ(file->body(), bytes);

    EXPECT_TRUE(missing->isNetworkError());
    EXPECT_TRUE(missing->body().empty());
    EXPECT_TRUE(ftp->isNetworkError());
    // A web server cannot bounce the app into reading local files.
    EXPECT_TRUE(toFile->isNetworkError());
    EXPECT_TRUE(toFile->body().empty());
    // dir is two levels deep, so its parent is removed to take both folders away.
    fs::remove_all(dir.parent_path());
}

// A body past the request's limit stops the transfer: a failure, and no partial body.
TEST_F(WebRequestTest, ABodyLongerThanTheLimitFailsTheRequest) {
    const fs::path dir = fs::path(testing::TempDir()) / "q14_web_limit";
    fs::create_directories(dir);
    { std::ofstream(dir / "big.bin", std::ios::binary) << std::string(100000, 'x'); }
    const std::string url = "file://" + (dir / "big.bin").string();
    // The limit is inclusive: 100000 bytes pass with a limit of 100000, and the next request fails
    // with one less.
    auto under = WebRequest::get(world, url, 10, {}, 100000);
    auto over = WebRequest::get(world, url, 10, {}, 99999);
    LocalServer server;
    // The same limit applies to web answers: "hello " alone is already longer than 4 bytes.
    auto web = WebRequest::get(world, server.url("/ok"), 10, {}, 4);
    ASSERT_TRUE(stepUntilDone(world, {under, over, web}));
    EXPECT_FALSE(under->isNetworkError()) << under->networkError();
    EXPECT_EQ(under->body().size(), 100000u);
    for (const auto& r : {over, web}) {
        EXPECT_TRUE(r->isNetworkError()) << r->url();
        EXPECT_NE(r->networkError().find("longer than"), std::string::npos) << r->networkError();
        EXPECT_TRUE(r->body().empty());
    }
    fs::remove_all(dir);
}

namespace {
struct Fetcher : engine::Component {
    std::string url;
    std::vector<std::string> events;
    void start() override { startRoutine(fetch()); }
    engine::Routine fetch() {
        // op lives in the routine's frame, so the request can still be read after the wait. The
        // callback captures this, so the component must outlive the request.
        auto op = WebRequest::get(world(), url, 10, [this](WebRequest& r) {
            events.push_back("callback " + std::to_string(r.statusCode()));
        });
        co_await engine::WaitFor{op};
        events.push_back("resumed " + std::to_string(op->statusCode()) + " " + op->body());
    }
};
}  // namespace

TEST_F(WebRequestTest, RoutineResumesOnTheMainThreadAfterTheCallback) {
    LocalServer server;
    auto* fetcher = world.createObject("Fetcher")->addComponent<Fetcher>();
    // Set after the component was added, which works because start() reads it during a later world
    // step.
    fetcher->url = server.url("/ok");
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    auto probe = WebRequest::get(world, server.url("/boom"), 10,
                                 [&](WebRequest&) { callbackThread = std::this_thread::get_id(); });
    ASSERT_TRUE(stepUntilDone(world, {probe}));
    // The probe may finish before the fetcher does, so stepping goes on until both of its events
    // are there.
    for (int i = 0; i < 20000 && fetcher->events.size() < 2; ++i) {
        world.step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A default thread id matches no running thread, so this also fails if the callback never ran.
    EXPECT_EQ(callbackThread, mainThread);
    // The order is part of the check: the callback runs first, then the waiting routine resumes.
    EXPECT_EQ(fetcher->events,
              (std::vector<std::string>{"callback 200", "resumed 200 hello Quillo14"}));
}

TEST(WebRequestLifetime, WorldDestroyedWhileRequestsRunDoesNotCrash) {
    SilentServer silent;
    LocalServer server;
    WebRequestPtr hanging, answered;
    bool hangingCalled = false;
    {
        World w;
        w.addSystem<WebRequestSystem>(w);
        hanging = WebRequest::get(w, "http://127.0.0.1:" + std::to_string(silent.port()) + "/", 30,
                                  [&](WebRequest&) { hangingCalled = true; });
        answered = WebRequest::get(w, server.url("/ok"), 10);
        w.step();
    }  // the worker stops and joins here, without waiting out the 30 s time-out
    // Neither request can complete any more: their world is gone and its worker has joined, so
    // what holds now holds for good.
    EXPECT_FALSE(hanging->isDone());
    EXPECT_FALSE(hangingCalled);
}

TEST(WebRequestLifetime, AWorldWithoutTheSystemFailsTheRequestAtOnce) {
    World w;
    // Must exist before the request is made, since the message is logged during the call.
    engine::LogCapture log;
    auto op = WebRequest::get(w, "http://127.0.0.1:1/", 1);
    // No step has been taken: the request is already marked as failed when get() returns, so code
    // waiting on it cannot hang.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->isNetworkError());
    EXPECT_TRUE(log.contains("no WebRequestSystem"));
}
