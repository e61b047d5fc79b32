// The cache of the app's pictures (declared with the art library) and the painting ahead of
// the scenes that hold them.
#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "app/art/Painter.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/ArtPrepaint.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/scenes/art/PaintAhead.h"
#include "app/scenes/art/PictureStore.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14::art {
namespace {

struct CacheEntry {
    std::weak_ptr<engine::Sprite> sprite;
    std::shared_future<SpritePtr> pending;  // valid while a thread paints it
    SpritePtr held;                         // painted ahead, until a scene asks for it
};

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, CacheEntry>& entries() {
    static std::map<std::string, CacheEntry> e;
    return e;
}

// On the prepaint thread: how deep in pictures made of pictures we are (the outermost is held).
thread_local int tPrepaintDepth = -1;
thread_local DeferredPictures* tDeferred = nullptr;
thread_local bool tPaintingAhead = false;       // on a PaintAhead's thread
thread_local PaintAhead* tRecordFor = nullptr;  // laying pictures out for its thread (main)
thread_local int tPaintDepth = 0;               // pictures being painted on this thread
thread_local size_t tPainted = 0;               // pictures painted on this thread so far
constexpr int kPrepaintBandThreads = 2;
// A PaintAhead rasterizes on its own thread alone, at a low priority: it paints while the app
// shows a screen the child may touch, whose frames need the pool and the cores first.
constexpr int kPaintAheadThreads = 1;

struct DepthGuard {
    DepthGuard() {
        if (tPrepaintDepth >= 0) ++tPrepaintDepth;
    }
    ~DepthGuard() {
        if (tPrepaintDepth > 0) --tPrepaintDepth;
    }
};

}  // namespace

SpritePtr cachedSprite(const std::string& key, const std::function<SpritePtr()>& make) {
    std::unique_lock lock(cacheMutex());
    CacheEntry& entry = entries()[key];  // map nodes stay put: the reference outlives the unlock
    const bool prepainting = tPrepaintDepth == 0;
    if (entry.held) {
        if (prepainting) return entry.held;
        return std::move(entry.held);  // handed over: the scene holds it from now on
    }
    if (auto sprite = entry.sprite.lock()) {
        if (prepainting) entry.held = sprite;
        return sprite;
    }
    while (entry.pending.valid()) {
        auto pending = entry.pending;
        lock.unlock();
        // Another thread is painting it; no sprite means its painting gave up there (a picture
        // the prepaint may not paint): paint it here.
        if (SpritePtr painted = pending.get()) return painted;
        lock.lock();
    }
    std::promise<SpritePtr> promise;
    entry.pending = promise.get_future().share();
    lock.unlock();
    SpritePtr sprite;
    try {
        // Where text is refused only a picture stored from there is read: one with text must
        // fail there as its painting would.
        const bool textless = tPrepaintDepth >= 0 || tPaintingAhead;
        ++tPainted;  // made on this thread, painted or read back from a test's store
        sprite = PictureStore::load(key, textless);
        if (!sprite) {
            DepthGuard depth;  // drawn outside the lock: a picture may be made of others
            sprite = make();
            if (sprite) PictureStore::save(key, *sprite, textless);
        }
    } catch (...) {
        lock.lock();
        entry.pending = {};
        // Waiters get a plain "paint it yourself", never this thread's exception: an exception
        // object shared between threads is freed on one while the other still reads it.
        promise.set_value(nullptr);
        throw;
    }
    lock.lock();
    entry.sprite = sprite;
    if (prepainting) entry.held = sprite;
    entry.pending = {};
    promise.set_value(sprite);
    return sprite;
}

namespace {

// The stand-in has the picture's size as the painter would make it, so layouts and aspect fits
// read the same; its empty texture holds nothing.
SpritePtr standIn(const std::string& key, int width, int height, float scale) {
    static const auto kEmpty = std::make_shared<engine::Texture>();
    const float s = scale > 0 ? scale : 1.f;
    const float w = static_cast<float>(std::max(static_cast<int>(std::lround(width * s)), 1));
    const float h = static_cast<float>(std::max(static_cast<int>(std::lround(height * s)), 1));
    return engine::Sprite::create(kEmpty, engine::Rect{0, 0, w, h}, {0.5f, 0.5f}, 100.f * s, key);
}

// Hands a picture rasterized on a PaintAhead's thread (none: it failed there) to the cache and
// to whoever waits for it.
void finishRecorded(const std::string& key, std::promise<SpritePtr>& promise,
                    const SpritePtr& sprite) {
    std::lock_guard lock(cacheMutex());
    CacheEntry& entry = entries()[key];
    if (sprite) entry.sprite = sprite;
    entry.pending = {};
    promise.set_value(sprite);
}

}  // namespace

struct PaintAhead::Recorded {
    std::string key;
    std::unique_ptr<Painter> painter;
    std::promise<SpritePtr> promise;
};

SpritePtr cached(const std::string& key, int width, int height,
                 const std::function<void(Painter&)>& draw, float scale) {
    if (tRecordFor && !tDeferred && tPrepaintDepth < 0 && tPaintDepth == 0) {
        // Laid out here, rasterized on the PaintAhead's thread; the caller gets a stand-in.
        PaintAhead& ahead = *tRecordFor;
        std::unique_lock lock(cacheMutex());
        CacheEntry& entry = entries()[key];
        SpritePtr alive = entry.held ? entry.held : entry.sprite.lock();
        if (!alive && !entry.pending.valid()) {
            ++tPainted;
            alive = PictureStore::load(key, false);
            if (alive) entry.sprite = alive;
        }
        if (alive || entry.pending.valid()) {
            lock.unlock();
            if (alive) ahead.hold(alive);  // kept for the scene that asks next
            return alive ? alive : standIn(key, width, height, scale);
        }
        auto recorded = std::make_unique<PaintAhead::Recorded>();
        recorded->key = key;
        entry.pending = recorded->promise.get_future().share();
        lock.unlock();
        try {
            ++tPaintDepth;
            struct Leave {
                ~Leave() { --tPaintDepth; }
            } leave;
            recorded->painter = std::make_unique<Painter>(width, height, scale);
            draw(*recorded->painter);
        } catch (...) {
            finishRecorded(key, recorded->promise, nullptr);
            throw;
        }
        ahead.queue(std::move(recorded));
        return standIn(key, width, height, scale);
    }
    if (tDeferred && tPrepaintDepth < 0 && tPaintDepth == 0) {
        auto standIn = art::standIn(key, width, height, scale);
        tDeferred->add({standIn, [key, width, height, draw, scale] {
                            DeferredPictures* open = tDeferred;
                            tDeferred = nullptr;  // painted now, whoever asks
                            SpritePtr sprite;
                            try {
                                sprite = cached(key, width, height, draw, scale);
                            } catch (...) {
                                tDeferred = open;
                                throw;
                            }
                            tDeferred = open;
                            return sprite;
                        }});
        return standIn;
    }
    return cachedSprite(key, [&] {
        ++tPaintDepth;
        struct Leave {
            ~Leave() { --tPaintDepth; }
        } leave;
        Painter p(width, height, scale);
        draw(p);
        // Ahead of the scenes, a few band threads: the window opening and the main thread's
        // own pictures need the cores more.
        const bool ahead = tPrepaintDepth >= 0 || tPaintingAhead;
        auto tex = p.texture(tPaintingAhead        ? kPaintAheadThreads
                             : tPrepaintDepth >= 0 ? kPrepaintBandThreads
                                                   : 0);
        tex->setName(key);
        if (ahead) tex->prepareForDrawing();  // not yet anybody's: the first frame need not
        return engine::Sprite::create(tex, 100.f * p.scale(), key);
    });
}

// ---------------------------------------------------------------- painting later

DeferredPictures::DeferredPictures() : previous_(tDeferred) {
    tDeferred = this;
}

DeferredPictures::~DeferredPictures() {
    tDeferred = previous_;
}

std::vector<DeferredPictures::Recipe> DeferredPictures::take() {
    return std::exchange(recipes_, {});
}

DeferredPictures* DeferredPictures::current() {
    return tDeferred;
}

bool DeferredPictures::isStandIn(const SpritePtr& sprite) {
    return sprite && sprite->texture() && sprite->texture()->empty();
}

// ---------------------------------------------------------------- painting ahead

PaintAhead::PaintAhead(std::vector<std::function<SpritePtr()>> pictures)
    : pictures_(std::move(pictures)), owed_(pictures_.size()) {
    // Without threads each panel paints its pictures when it first shows.
    if (!engine::Threads::available()) {
        owed_ = 0;
        return;
    }
    thread_ = std::thread([this] { run(); });
}

void PaintAhead::run() {
    engine::Threads::lowerPriorityOfThisThread();
    tPaintingAhead = true;
    Painter::refuseTextOnThisThread(true);  // the font is the main thread's
    auto paid = [this](SpritePtr sprite) {
        std::lock_guard lock(mutex_);
        if (sprite) held_.push_back(std::move(sprite));
        --owed_;
        changed_.notify_all();
    };
    for (const auto& picture : pictures_) {
        if (stop_) break;
        SpritePtr sprite;
        try {
            sprite = picture();
        } catch (const std::exception& e) {
            // A picture with text, most likely: painted where it is shown.
            engine::Log::info("PaintAhead: a picture left for the main thread: {}", e.what());
        }
        paid(std::move(sprite));
    }
    while (true) {
        std::unique_ptr<Recorded> recorded;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || !recorded_.empty(); });
            if (stop_) break;
            recorded = std::move(recorded_.front());
            recorded_.pop_front();
        }
        SpritePtr sprite;
        try {
            auto tex = recorded->painter->texture(kPaintAheadThreads);
            tex->setName(recorded->key);
            tex->prepareForDrawing();
            sprite = engine::Sprite::create(tex, 100.f * recorded->painter->scale(), recorded->key);
            PictureStore::save(recorded->key, *sprite, false);
        } catch (const std::exception& e) {
            engine::Log::error("PaintAhead: '{}' failed: {}", recorded->key, e.what());
            sprite = nullptr;  // whoever asks paints it and meets the fault there
        }
        finishRecorded(recorded->key, recorded->promise, sprite);
        paid(std::move(sprite));
    }
    tPaintingAhead = false;
    Painter::refuseTextOnThisThread(false);
}

PaintAhead::~PaintAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    // Laid out and never rasterized: whoever waits for one paints it.
    for (auto& recorded : recorded_) finishRecorded(recorded->key, recorded->promise, nullptr);
}

void PaintAhead::recordHere(const std::function<SpritePtr()>& picture) {
    if (!thread_.joinable() || stop_) {
        if (SpritePtr sprite = picture()) hold(std::move(sprite));
        return;
    }
    PaintAhead* previous = std::exchange(tRecordFor, this);
    struct Restore {
        PaintAhead* previous;
        ~Restore() { tRecordFor = previous; }
    } restore{previous};
    SpritePtr sprite = picture();
    // What the picture's own function made of a picture laid out here (a stand-in) is no use.
    if (sprite && !DeferredPictures::isStandIn(sprite)) hold(std::move(sprite));
}

void PaintAhead::hold(SpritePtr sprite) {
    std::lock_guard lock(mutex_);
    held_.push_back(std::move(sprite));
}

void PaintAhead::queue(std::unique_ptr<Recorded> recorded) {
    std::lock_guard lock(mutex_);
    recorded_.push_back(std::move(recorded));
    ++owed_;
    changed_.notify_all();
}

bool PaintAhead::done() const {
    std::lock_guard lock(mutex_);
    return owed_ == 0 || stop_;
}

void PaintAhead::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return owed_ == 0 || stop_ || !thread_.joinable(); });
}

size_t PaintAhead::paintedOnThisThread() {
    return tPainted;
}

size_t PaintAhead::held() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

ArtPrepaint::ArtPrepaint(std::vector<std::function<void()>> pictures)
    : pictures_(std::move(pictures)) {
    // Without threads the scenes paint their pictures when they first ask for them.
    if (!engine::Threads::available()) return;
    thread_ = std::thread([this] {
        tPrepaintDepth = 0;
        Painter::refuseTextOnThisThread(true);
        for (const auto& picture : pictures_) {
            if (stop_) break;
            try {
                picture();
            } catch (const std::exception& e) {
                // The scene asking for it paints it again and meets the fault there.
                engine::Log::error("ArtPrepaint: a picture failed: {}", e.what());
            }
        }
        tPrepaintDepth = -1;
        Painter::refuseTextOnThisThread(false);
    });
}

bool ArtPrepaint::onThisThread() {
    return tPrepaintDepth >= 0 || tPaintingAhead;
}

void ArtPrepaint::wait() {
    if (thread_.joinable()) thread_.join();
}

ArtPrepaint::~ArtPrepaint() {
    stop_ = true;
    wait();
    std::lock_guard lock(cacheMutex());
    for (auto& [key, entry] : entries()) entry.held.reset();
}

std::vector<std::function<void()>> ArtPrepaint::startupPictures() {
    // The main scene's curtain comes first (it is built first), then the title's first screen.
    std::vector<std::function<void()>> out{
        [] { Curtain(); }, [] { CurtainDots(); }, [] { Sky(); },    [] { Hills(); },
        [] { Sun(); },     [] { Cloud(); },       [] { Mascot(); }, [] { BackButton(); }};
    for (const GameEntry& row : GameCatalog::games())
        out.emplace_back([game = row.scene] { GameButton(game); });
    return out;
}

}  // namespace Tamsel::Quillo14::art
