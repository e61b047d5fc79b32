#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsFormat.h"
#include "engine/storage/PrefsStore.h"

using engine::PrefsStore;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// A valid store of exactly `bytes` bytes: one string value padded to fit.
std::string documentOfSize(size_t bytes) {
    std::string doc = engine::PrefsFormat::encode({{"big", std::string()}, {"kept", 7}});
    EXPECT_LT(doc.size(), bytes);
    // The 11 is the length of the searched text, so the padding goes in just after the opening
    // quote of the empty value. An x is one byte and needs no escaping, so the document grows by
    // exactly the difference.
    const size_t at = doc.find("\"string\": \"") + 11;
    doc.insert(at, std::string(bytes - doc.size(), 'x'));
    EXPECT_EQ(doc.size(), bytes);
    return doc;
}

int brokenFileCount(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().starts_with("prefs.json.broken-");
    return n;
}

}  // namespace

// A store bigger than any the app writes is set aside like a damaged one, without being read.
TEST(PrefsSize, AStoreOverFourMegabytesIsSetAsideLikeADamagedOne) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        uintmax_t bytes;
        bool sparse;  // 200 MB are not written out: a hole reads as zeros, just as unread
        bool kept;
    };
    const Case cases[] = {
        {"exactly 4 MB", PrefsStore::kMaxFileBytes, false, true},
        {"4 MB and a byte", PrefsStore::kMaxFileBytes + 1, false, false},
        {"5 MB", 5u << 20, false, false},
        {"200 MB", 200u << 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path file = dir / "prefs.json";
        if (c.sparse) {
            std::ofstream(file) << documentOfSize(1000);
            fs::resize_file(file, c.bytes);
        } else {
            std::ofstream(file, std::ios::binary) << documentOfSize(c.bytes);
        }
        PrefsStore prefs(file);
        EXPECT_EQ(prefs.getInt("kept", -1), c.kept ? 7 : -1);
        EXPECT_EQ(brokenFileCount(dir.path()), c.kept ? 0 : 1);
        prefs.setInt("kept", 8);
        EXPECT_TRUE(prefs.save());
        EXPECT_LE(fs::file_size(file), PrefsStore::kMaxFileBytes);
    }
}

TEST(PrefsSize, ASaveThatWouldPassFourMegabytesFailsAndKeepsTheFile) {
    engine::Log::setStderr(false);
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    PrefsStore prefs(file);
    prefs.setInt("kept", 1);
    ASSERT_TRUE(prefs.save());
    const auto before = fs::file_size(file);
    // The value alone fills the limit, so the key and quotes around it push the document over.
    prefs.setString("huge", std::string(PrefsStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(fs::file_size(file), before);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    prefs.deleteKey("huge");
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(PrefsStore(file).getInt("kept", -1), 1);
}
