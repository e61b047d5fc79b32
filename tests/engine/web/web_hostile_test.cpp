// Answers and files that would hold the web worker or its memory: endless and packed bodies,
// and a FIFO or a folder where a local file should be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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

// `size` zero bytes packed as gzip (a few kilobytes for a megabyte).
std::string gzipZeros(size_t size) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string zeros(size, '\0');
    std::string out(deflateBound(&z, static_cast<uLong>(size)), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Serves a body that never ends and a packed one that unpacks to 64 MiB.
class HostileServer : public q14test::LocalHttpServer {
public:
    HostileServer() : LocalHttpServer(2), packed_(gzipZeros(size_t{64} << 20)) {
        routes().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes().Get("/packed", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(packed_, "text/plain");
        });
        start();
    }
    ~HostileServer() { stop(); }  // before packed_ goes

private:
    std::string packed_;
};

// Steps until every request is done, for at most `seconds` of real time.
bool hostileStepUntilDone(World& w, std::initializer_list<WebRequestPtr> ops, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        bool all = true;
        for (auto& op : ops) all = all && op->isDone();
        if (all) return true;
        w.step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

}  // namespace

TEST(WebRequestLimits, EveryBodyIsBoundedAsItArrivesUnpacked) {
    HostileServer server;
    World world;
    world.addSystem<WebRequestSystem>(world);
    // No limit given: the default one still ends a body that never ends, well before its
    // time-out.
    auto endless = WebRequest::get(world, server.url("/endless"), 120);
    // A packed answer counts what it unpacks to, not what crossed the wire.
    auto packed = WebRequest::get(world, server.url("/packed"), 120, {}, 4096);
    auto packedWhole = WebRequest::get(world, server.url("/packed"), 120, {}, size_t{64} << 20);
    ASSERT_TRUE(hostileStepUntilDone(world, {endless, packed, packedWhole}, 60));
    EXPECT_EQ(endless->maxBodyBytes(), WebRequest::kDefaultMaxBodyBytes);
    for (const auto& r : {endless, packed}) {
        EXPECT_TRUE(r->isNetworkError()) << r->url();
        EXPECT_NE(r->networkError().find("longer than"), std::string::npos) << r->networkError();
        EXPECT_TRUE(r->body().empty());
    }
    EXPECT_FALSE(packedWhole->isNetworkError()) << packedWhole->networkError();
    EXPECT_EQ(packedWhole->body(), std::string(size_t{64} << 20, '\0'));
}

TEST(WebRequestLimits, AFifoOrAFolderWhereAFileShouldBeFailsAtOnce) {
    const fs::path dir = fs::path(testing::TempDir()) / "q14_web_fifo";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.png");
    const fs::path fifo = dir / "pict01.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    { std::ofstream(dir / "pict02.png", std::ios::binary) << "\x89PNG-bytes"; }
    bool done = false;
    {
        World world;
        world.addSystem<WebRequestSystem>(world);
        auto fromFifo = WebRequest::get(world, "file://" + fifo.string(), 20);
        auto fromFolder = WebRequest::get(world, "file://" + (dir / "folder.png").string(), 20);
        // Asked after the FIFO: it is not stuck behind it.
        auto after = WebRequest::get(world, "file://localhost" + (dir / "pict02.png").string(), 20);
        done = hostileStepUntilDone(world, {fromFifo, fromFolder, after}, 10);
        if (!done) {
            // Today's reader sits in open(): a writer lets it go, so the world can end.
            int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (w >= 0) ::close(w);
        }
        ASSERT_TRUE(done) << "a FIFO held the web worker";
        for (const auto& r : {fromFifo, fromFolder}) {
            EXPECT_TRUE(r->isNetworkError()) << r->url();
            EXPECT_NE(r->networkError().find("not a regular file"), std::string::npos)
                << r->networkError();
        }
        EXPECT_FALSE(after->isNetworkError()) << after->networkError();
        EXPECT_EQ(after->body(), "\x89PNG-bytes");
    }
    fs::remove_all(dir);
}
