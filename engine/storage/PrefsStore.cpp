#include "engine/storage/PrefsStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PrefsFormat.h"
#include "engine/storage/Utf8.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// This mutex guards the pointer only; the store's contents have their own lock.
struct Shared {
    std::mutex mutex;
    std::unique_ptr<PrefsStore> store;
};
Shared& sharedSlot() {
    // Built on first use, so the slot works even when called while other static objects are being
    // constructed.
    static Shared s;
    return s;
}

// Keys arrive as constants nearly always; only ill-formed ones pay for a copy.
template <class F>
decltype(auto) withKey(std::string_view key, F&& f) {
    if (Utf8::isValid(key)) return f(key);
    // Reads and writes clean keys alike, so an ill-formed key finds the entry it was stored under;
    // two different ill-formed keys may meet in one entry. The view handed to f dies with this
    // call, so f must not keep it.
    std::string clean = Utf8::sanitize(key);
    return f(std::string_view(clean));
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {
    load();
}

std::unique_ptr<PrefsStore> PrefsStore::openDefault() {
    return std::make_unique<PrefsStore>(DataPaths::dataDir() / kDefaultFileName);
}

void PrefsStore::load() {
    removeStaleTemporaries();
    std::error_code ec;
    auto status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;
    std::lock_guard lock(mutex_);
    if (ec || !fs::is_regular_file(status)) {
        keepUnreadableLocked(ec ? ec.message() : "not a regular file");
        return;
    }
    // The app's own values come to a few kilobytes; a file this big is not one it wrote, and
    // reading and rewriting it whole on every save would stall the app.
    if (auto size = fs::file_size(file_, ec); !ec && size > kMaxFileBytes) {
        moveAsideLocked(
            fmt::format("{} bytes, more than the {} a store may have", size, kMaxFileBytes));
        return;
    }
    FileSystem::ReadError readError = FileSystem::ReadError::None;
    auto text = FileSystem::readText(file_, &readError);
    if (!text) {
        // Gone meanwhile: nothing to protect. Otherwise it could not be read, which says
        // nothing about its content.
        if (readError != FileSystem::ReadError::Missing)
            keepUnreadableLocked(readError == FileSystem::ReadError::NotRegularFile
                                     ? "not a regular file"
                                     : "it cannot be read");
        return;
    }
    std::string why;
    if (auto parsed = PrefsFormat::decode(*text, &why)) {
        values_ = std::move(*parsed);
        return;
    }
    moveAsideLocked(why);
}

void PrefsStore::keepUnreadableLocked(const std::string& why) {
    // Not damage: the file may be whole and readable again on the next run (a permission, a
    // passing I/O fault). It stays where it is, untouched, and this run lives on defaults.
    unreadable_ = true;
    Log::error(
        "storage: preferences file {} is not read ({}); left as it is, this run uses defaults "
        "and saves nothing over it",
        file_.string(), why);
}

// True means that the path is free for a new file. On failure the flag and the reason are kept, so
// that save can try again later.
bool PrefsStore::moveAsideLocked(const std::string& why) {
    std::string error;
    auto target = FileSystem::moveAside(file_, &error);
    if (target) {
        // An empty path: gone meanwhile, nothing left to protect.
        if (!target->empty())
            Log::warn("storage: preferences file {} is damaged ({}); kept as {}, starting empty",
                      file_.string(), why, target->filename().string());
        mustMoveAside_ = false;
        return true;
    }
    // Logged for the first failure only; retries from save would repeat it each time.
    if (!mustMoveAside_)
        Log::error("storage: preferences file {} is damaged ({}) and cannot be moved aside: {}",
                   file_.string(), why, error);
    mustMoveAside_ = true;
    // save passes moveAsideReason_ itself as `why`, so a retry assigns the string to itself, which
    // std::string allows.
    moveAsideReason_ = why;
    return false;
}

void PrefsStore::removeStaleTemporaries() const {
    FileSystem::removeStaleTemporaries(file_.parent_path(), file_.filename().string());
}

// The pointer leads into values_, so it may be used only while the lock is held; the getters copy
// the value out before releasing it. The map's std::less<> lets find take the view without
// building a string.
const PrefValue* PrefsStore::findLocked(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::setLocked(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Set even when the new value equals the old one.
    dirty_ = true;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    return withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        auto* v = findLocked(k);
        auto* i = v ? std::get_if<int>(v) : nullptr;
        return i ? *i : defaultValue;
    });
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const {
    return withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        auto* v = findLocked(k);
        auto* f = v ? std::get_if<float>(v) : nullptr;
        return f ? *f : defaultValue;
    });
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        auto* v = findLocked(k);
        auto* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : std::string(defaultValue);
    });
}

void PrefsStore::setInt(std::string_view key, int value) {
    withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        setLocked(k, value);
    });
}

void PrefsStore::setFloat(std::string_view key, float value) {
    withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        setLocked(k, value);
    });
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    std::string clean = Utf8::sanitize(value);
    withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        // Moving is fine here because withKey calls the function exactly once.
        setLocked(k, std::move(clean));
    });
}

bool PrefsStore::hasKey(std::string_view key) const {
    return withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        return findLocked(k) != nullptr;
    });
}

void PrefsStore::deleteKey(std::string_view key) {
    withKey(key, [&](std::string_view k) {
        std::lock_guard lock(mutex_);
        auto it = values_.find(k);
        // Nothing changed, so dirty_ is left alone and a later save is not made to write for this.
        if (it == values_.end()) return;
        values_.erase(it);
        dirty_ = true;
    });
}

void PrefsStore::deleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::save() {
    std::lock_guard lock(mutex_);
    if (file_.empty()) dirty_ = false;
    if (!dirty_) return true;
    if (unreadable_) {
        if (!unreadableSaveLogged_)
            Log::error("storage: not saving over the unreadable file {}", file_.string());
        unreadableSaveLogged_ = true;
        return false;
    }
    if (mustMoveAside_ && !moveAsideLocked(moveAsideReason_)) {
        Log::error("storage: not saving over the damaged file {}", file_.string());
        return false;
    }
    const fs::path dir = file_.parent_path();
    if (!dir.empty() && !FileSystem::isDirectory(dir) && !FileSystem::createDirectory(dir))
        return false;
    // Written under the lock so that an older snapshot can never land after a newer one.
    const std::string text = PrefsFormat::encode(values_);
    if (text.size() > kMaxFileBytes) {
        // The next start would have to set it aside: the last file that fits stays instead.
        Log::error("storage: not saving {}: {} bytes, more than the {} a store may have",
                   file_.string(), text.size(), kMaxFileBytes);
        return false;
    }
    if (!FileSystem::writeText(file_, text)) return false;
    dirty_ = false;
    return true;
}

PrefMap PrefsStore::values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::vector<std::string> PrefsStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

bool PrefsStore::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

PrefsStore& PrefsStore::shared() {
    auto& slot = sharedSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.store) slot.store = std::make_unique<PrefsStore>();
    return *slot.store;
}

void PrefsStore::install(std::unique_ptr<PrefsStore> store) {
    auto& slot = sharedSlot();
    // Declared before the lock so that it is destroyed after the unlock: the old store is not torn
    // down while the slot is held. Destroying a store does not save it, so its pending changes are
    // lost unless save() was called before.
    std::unique_ptr<PrefsStore> old;
    std::lock_guard lock(slot.mutex);
    old = std::move(slot.store);
    slot.store = std::move(store);
}

}  // namespace engine
