// The pictures kept on disk between processes (tests): one file a picture, named after its key.
#include "app/scenes/art/PictureStore.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace Tamsel::Quillo14::art {
namespace {

constexpr char kStoreMagic[8] = {'Q', '1', '4', 'P', 'I', 'C', '1', '\n'};
constexpr uint32_t kStoredTextless = 1;
constexpr uint32_t kStoreMaxString = 1024;
constexpr int32_t kStoreMaxSide = 8192;

std::mutex& storeFolderMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& storeFolderPath() {
    static std::filesystem::path p;
    return p;
}

// FNV-1a: the same name for a key in every process of the build.
std::string storedFileName(const std::string& key) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    static const char* hex = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<size_t>(i)] = hex[h & 15];
    return name + ".pic";
}

struct StoredHeader {
    uint32_t flags = 0;
    int32_t width = 0, height = 0;
    uint32_t filter = 0;
    float rect[4] = {};
    float pivot[2] = {};
    float ppu = 0;
};

class StoreWriter {
public:
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void putString(const std::string& s) {
        put(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<char> bytes;
};

class StoreReader {
public:
    explicit StoreReader(const std::vector<char>& b) : bytes_(b) {}
    template <class T>
    bool get(T& v) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool getString(std::string& s) {
        uint32_t n = 0;
        if (!get(n) || n > kStoreMaxString || bytes_.size() - at_ < n) return false;
        s.assign(bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    size_t left() const { return bytes_.size() - at_; }
    const char* here() const { return bytes_.data() + at_; }

private:
    const std::vector<char>& bytes_;
    size_t at_ = 0;
};

bool readStoredFile(const std::filesystem::path& path, std::vector<char>& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The largest picture is a few tens of megabytes: more is not one of ours.
    if (ec || size > (uint64_t{kStoreMaxSide} * kStoreMaxSide * 4 + 4096) ||
        size < sizeof kStoreMagic)
        return false;
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    return in.read(out.data(), static_cast<std::streamsize>(size)) &&
           in.gcount() == static_cast<std::streamsize>(size);
}

// A picture the store keeps: a texture of a sane size, a rect on it, a finite pivot and scale.
bool plausible(const StoredHeader& h) {
    if (h.width < 1 || h.height < 1 || h.width > kStoreMaxSide || h.height > kStoreMaxSide ||
        h.filter > 1)
        return false;
    const float* r = h.rect;
    for (float v : {r[0], r[1], r[2], r[3], h.pivot[0], h.pivot[1], h.ppu})
        if (!std::isfinite(v)) return false;
    return r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && r[0] + r[2] <= h.width &&
           r[1] + r[3] <= h.height && h.ppu > 0;
}

std::shared_ptr<engine::Sprite> decodeStored(const std::vector<char>& bytes, const std::string& key,
                                             uint32_t& flags) {
    if (std::memcmp(bytes.data(), kStoreMagic, sizeof kStoreMagic) != 0) return nullptr;
    StoreReader r(bytes);
    char magic[sizeof kStoreMagic];
    r.get(magic);
    std::string storedKey, spriteName, textureName;
    StoredHeader h;
    if (!r.getString(storedKey) || !r.getString(spriteName) || !r.getString(textureName) ||
        !r.get(h))
        return nullptr;
    if (storedKey != key) return nullptr;  // another key of the same name: paint it
    if (!plausible(h)) return nullptr;
    const size_t pixels = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
    if (r.left() != pixels * 4) return nullptr;
    flags = h.flags;
    auto texture = engine::Texture::create(h.width, h.height);
    std::memcpy(texture->data(), r.here(), pixels * 4);  // premultiplied, as painted
    texture->setName(textureName);
    texture->setFilterMode(h.filter ? engine::FilterMode::Point : engine::FilterMode::Bilinear);
    return engine::Sprite::create(texture, engine::Rect{h.rect[0], h.rect[1], h.rect[2], h.rect[3]},
                                  {h.pivot[0], h.pivot[1]}, h.ppu, spriteName);
}

}  // namespace

std::filesystem::path PictureStore::use(std::filesystem::path folder) {
    std::lock_guard lock(storeFolderMutex());
    return std::exchange(storeFolderPath(), std::move(folder));
}

std::filesystem::path PictureStore::folder() {
    std::lock_guard lock(storeFolderMutex());
    return storeFolderPath();
}

std::shared_ptr<engine::Sprite> PictureStore::load(const std::string& key, bool textless) {
    const std::filesystem::path dir = folder();
    if (dir.empty()) return nullptr;
    const std::filesystem::path path = dir / storedFileName(key);
    std::vector<char> bytes;
    if (!readStoredFile(path, bytes)) return nullptr;
    uint32_t flags = 0;
    auto sprite = decodeStored(bytes, key, flags);
    if (!sprite) {
        // Damaged or not ours: painted again and written anew.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    if (textless && !(flags & kStoredTextless)) return nullptr;  // may hold text: painted for real
    return sprite;
}

void PictureStore::save(const std::string& key, const engine::Sprite& sprite, bool textless) {
    const std::filesystem::path dir = folder();
    const auto& texture = sprite.texture();
    if (dir.empty() || !texture || texture->empty() || texture.use_count() > 1) return;
    if (key.size() > kStoreMaxString || sprite.name().size() > kStoreMaxString ||
        texture->name().size() > kStoreMaxString || texture->width() > kStoreMaxSide ||
        texture->height() > kStoreMaxSide)
        return;
    StoreWriter w;
    w.bytes.insert(w.bytes.end(), kStoreMagic, kStoreMagic + sizeof kStoreMagic);
    w.putString(key);
    w.putString(sprite.name());
    w.putString(texture->name());
    StoredHeader h;
    h.flags = textless ? kStoredTextless : 0;
    h.width = texture->width();
    h.height = texture->height();
    h.filter = texture->filterMode() == engine::FilterMode::Point ? 1 : 0;
    const engine::Rect& rc = sprite.rect();
    h.rect[0] = rc.x, h.rect[1] = rc.y, h.rect[2] = rc.width, h.rect[3] = rc.height;
    h.pivot[0] = sprite.pivot().x, h.pivot[1] = sprite.pivot().y;
    h.ppu = sprite.pixelsPerUnit();
    if (!plausible(h)) return;  // what would not be read back is not written
    w.put(h);
    const auto* px = reinterpret_cast<const char*>(std::as_const(*texture).data());
    w.bytes.insert(w.bytes.end(), px,
                   px + static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4);

    // Written aside and renamed into place: a reader in another process sees all or nothing.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path final = dir / storedFileName(key);
    const std::filesystem::path part =
        dir / (storedFileName(key) + "." + std::to_string(::getpid()) + "." +
               std::to_string(serial++) + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(part, ec);
            return;  // a full disk: the next process paints it again
        }
    }
    std::filesystem::rename(part, final, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace Tamsel::Quillo14::art
