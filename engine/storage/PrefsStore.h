#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PrefValue.h"

namespace engine {

// The preferences store: int, float and string values by key, kept in one file that save()
// replaces crash-safely (a kill at any instant leaves the old content or the new).
//
// Getters answer the caller's default for absent keys and for keys that hold another type.
// Values set and not yet saved are seen in this process only. A file that is damaged (not a
// store), or one over 4 MB, is moved aside as "<file>.broken-<UTC stamp>" (one log line) and the
// store starts empty, so the next save never overwrites it unseen. A file that cannot be read at
// all (no permission, an I/O error, no regular file) is not damage: it is left where it is, the
// store starts empty in memory and save() refuses to write over it (log lines say why). Keys and
// strings are UTF-8; ill-formed bytes are replaced by U+FFFD when a value is set. Safe to use from
// any thread.
class PrefsStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";
    // A larger file is set aside like a damaged one, and a save that would be larger fails.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // A store that lives in memory only; save() has nothing to write and succeeds.
    PrefsStore();
    // A store backed by `file` (need not exist yet; its folder is created by save()).
    explicit PrefsStore(std::filesystem::path file);
    // The store "prefs.json" in the data folder (DataPaths::dataDir()).
    static std::unique_ptr<PrefsStore> openDefault();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each replaces whatever the key held, of any type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the values to the file if anything changed since the last save. False (with a
    // log line) when the file could not be written; the values stay pending for a later save.
    bool save();

    // For dumps and tools: every key with its value, in key order.
    PrefMap values() const;
    std::vector<std::string> keys() const;
    // The backing file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const;

    // The process-wide store the app reaches statically. Until a store is installed it is one
    // in memory (never null). A reference stays valid until the next install().
    static PrefsStore& shared();
    // Replaces the shared store; nullptr goes back to a fresh one in memory.
    static void install(std::unique_ptr<PrefsStore> store);

private:
    void load();
    bool moveAsideLocked(const std::string& why);
    void keepUnreadableLocked(const std::string& why);
    void removeStaleTemporaries() const;
    const PrefValue* findLocked(std::string_view key) const;
    void setLocked(std::string_view key, PrefValue value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    PrefMap values_;
    bool dirty_ = false;
    // An unreadable file that could not be moved aside yet: save() must not replace it.
    bool mustMoveAside_ = false;
    std::string moveAsideReason_;
    // A file that could not be read: never written over in this run.
    bool unreadable_ = false;
    bool unreadableSaveLogged_ = false;
};

}  // namespace engine
