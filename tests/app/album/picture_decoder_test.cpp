// The picture decoder: jobs run on its worker, not the main thread, and complete on the main
// thread in a later frame, in order, the virtual clock waiting for them only until they are
// queued; a job that fails or throws is reported as a failure; a
// world that ends with jobs queued ends cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/core/PictureDecoder.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

using namespace Tamsel::Quillo14;

namespace {

TEST(PictureDecoder, DecodesOffTheMainThreadAndCompletesOnItInOrderFailuresAsFailures) {
    engine::World world;
    PictureDecoder& decoder = PictureDecoder::of(world);
    const auto main = std::this_thread::get_id();
    std::atomic<bool> ranOnMain{false};
    std::vector<int> completed;
    std::vector<PictureDecoder::PicturePtr> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(decoder.post([&, i](std::string& error) {
            if (std::this_thread::get_id() == main) ranOnMain = true;
            if (i == 1) {
                error = "a damaged file";
                return std::shared_ptr<engine::Texture>();
            }
            if (i == 2) throw std::runtime_error("out of memory");
            return engine::Texture::create(i + 1, 1);
        }));
        pictures.back()->onCompleted([&, i](engine::AsyncOperation& op) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            if (!op.failed()) completed.push_back(i);
        });
    }
    // A virtual clock waits for the results, which are queued before the clock may move on.
    EXPECT_TRUE(world.mainThread().awaitPromises(30));
    EXPECT_EQ(decoder.pending(), 0u);
    EXPECT_FALSE(pictures[0]->isDone()) << "handed over in a frame, not on the worker";
    world.step(1 / 60.f);
    EXPECT_FALSE(ranOnMain);
    EXPECT_EQ(completed, (std::vector<int>{0, 3}));
    ASSERT_NE(pictures[3]->texture, nullptr);
    EXPECT_EQ(pictures[3]->texture->width(), 4);
    EXPECT_TRUE(pictures[1]->failed());
    EXPECT_EQ(pictures[1]->error(), "a damaged file");
    EXPECT_TRUE(pictures[2]->failed());
    EXPECT_EQ(pictures[2]->error(), "out of memory");
    EXPECT_EQ(decoder.pending(), 0u);
}

TEST(PictureDecoder, AWorldThatEndsWithWorkQueuedEndsCleanly) {
    PictureDecoder::PicturePtr last;
    {
        engine::World world;
        for (int i = 0; i < 50; ++i)
            last = PictureDecoder::of(world).post([](std::string&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return engine::Texture::create(1, 1);
            });
    }
    EXPECT_FALSE(last->isDone()) << "nothing is handed to a world that is gone";
}

}  // namespace
