/*
 * Supplies a Java helper class with two static methods, one answering a persistent random user id
 * and one the country from the process's locale settings. define() registers both with the shared
 * registry. The id comes from a file in the data directory, is created when the file is absent or
 * malformed, and is then cached in memory; the country is worked out again on each call.
 */
#include "sdk/bridge/TamselAccessLogUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "sdk/bridge/JavaClassBuilder.h"

namespace sdk::bridge {
namespace {

// Also the exact file size userId() accepts, so changing it makes existing id files count as
// damaged and gives their users new ids.
constexpr size_t kIdDigits = 32;

// Upper-case hex digits are refused, matching what freshId() writes.
bool idForm(std::string_view s) {
    return s.size() == kIdDigits && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

std::string freshId() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kIdDigits) {
        uint32_t bits = rd();
        // Each 32-bit draw yields eight digits, lowest four bits first, so 0x1234abcd becomes
        // "dcba4321" and four draws fill the id.
        for (int i = 0; i < 8 && id.size() < kIdDigits; ++i, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

}  // namespace

std::string TamselAccessLogUtility::userId(const std::filesystem::path& dataDir) {
    const auto file = dataDir / kIdFileName;
    if (engine::FileSystem::isFile(file)) {
        // The id file is ours and tiny; anything larger is damage, not an id.
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        // The size is checked before reading, so a huge file is never loaded. A failed size query
        // counts as damage, and so does a trailing newline, which makes 33 bytes.
        auto text = !ec && size == kIdDigits ? engine::FileSystem::readText(file) : std::nullopt;
        if (text && idForm(*text)) return *text;
        // Moved aside before the new id is written to the same path. A failed rename is ignored,
        // and the caller still gets an id.
        std::filesystem::rename(file, dataDir / (std::string(kIdFileName) + ".damaged"), ec);
        engine::Log::warn("TamselAccessLogUtility: {} is damaged; set aside and replaced",
                          file.string());
    }
    std::string id = freshId();
    engine::FileSystem::createDirectory(dataDir);
    // A failed write does not fail the call; the id is returned anyway, and define()'s cache keeps
    // it stable until the process ends.
    if (!engine::FileSystem::writeText(file, id))
        engine::Log::warn("TamselAccessLogUtility: the id holds for this run only");
    return id;
}

std::string TamselAccessLogUtility::countryOf(std::string_view locale) {
    // language[_REGION][.codeset][@modifier]
    auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    auto sep = locale.find('_');
    // "C" and "POSIX" have no region and give an empty string. "de_DE.UTF-8@euro" is cut to
    // "de_DE" and gives "DE"; "es_419" gives "419"; "zh_Hant_TW" gives nothing, as "Hant_TW" fits
    // neither form below.
    if (sep == std::string_view::npos) return {};
    std::string_view region = locale.substr(sep + 1);
    bool letters =
        region.size() == 2 &&
        std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); });
    bool numeric =
        region.size() == 3 &&
        std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!letters && !numeric) return {};
    std::string out(region);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string TamselAccessLogUtility::country() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides even if it names no country: LC_ALL=C with
        // LANG=de_DE.UTF-8 gives an empty string.
        if (v && *v) return countryOf(v);
    }
    return {};
}

void TamselAccessLogUtility::define(std::filesystem::path dataDir) {
    // The id is read (or made) once per run, at its first use, like the helper's cached value.
    auto cached = std::make_shared<std::optional<std::string>>();
    // The lambda holds the cache through a shared pointer, so copies of the std::function share
    // one id. If userId() throws, the cache stays empty and the next call tries again.
    JavaClassBuilder<>(kClassName)
        .staticMethod("getUserId",
                      [dataDir, cached](const JavaArgs& a) {
                          a.expect(0);
                          if (!*cached) *cached = userId(dataDir);
                          return JavaValue(**cached);
                      })
        .staticMethod("getCountry",
                      [](const JavaArgs& a) {
                          a.expect(0);
                          return JavaValue(country());
                      })
        .define();
}

}  // namespace sdk::bridge
