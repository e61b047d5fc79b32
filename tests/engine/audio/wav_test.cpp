// WAV reading and writing, and clips loaded from files: every supported sample format, damaged
// files rejected with a reason, missing and broken files giving a null clip and a log line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Little-endian, as WAV requires: 0x1234 becomes 0x34, 0x12. Bits above the low 16 are dropped, so
// callers can pass a wider value.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator; t must hold at least four.
void tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// The test tables fill this by position, so {1, 1, 8000, 8} means format 1, one channel, 8000 Hz,
// 8 bits. Reordering the fields would silently change the cases.
struct Fmt {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: consistent
    bool extensible = false;
};

// A WAV file with an optional odd-sized chunk before the data.
std::vector<uint8_t> wav(const Fmt& f, const std::vector<uint8_t>& data, bool oddChunk = false) {
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    // A placeholder for the RIFF size, patched once the whole file has been built.
    put32(b, 0);
    tag(b, "WAVE");
    tag(b, "fmt ");
    // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, then the 22
    // bytes that it announces.
    put32(b, f.extensible ? 40 : 16);
    put16(b, f.extensible ? 0xFFFE : f.format);
    put16(b, f.channels);
    put32(b, f.rate);
    // One frame's size in bytes, such as 2 * 16 / 8 = 4 for 16-bit stereo. A case that gives its
    // own value can contradict the other fields, or keep this one plausible while another is
    // wrong.
    const uint16_t align = f.blockAlign >= 0 ? static_cast<uint16_t>(f.blockAlign)
                                             : static_cast<uint16_t>(f.channels * f.bits / 8);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    if (f.extensible) {
        put16(b, 22);
        put16(b, f.bits);
        put32(b, 0);
        put16(b, f.format);  // sub-format GUID, first two bytes
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    if (oddChunk) {
        tag(b, "LIST");
        // The size says 3 although 4 bytes follow, since RIFF doesn't count the pad byte. A reader
        // that skips only 3 lands on the pad and misses the data tag after it.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    tag(b, "data");
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field itself, hence the 8. Two 16-bit mono
    // samples give a 48-byte file and a size of 40.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(WavCodec, Encode16RoundTripsWithinOneStep) {
    // The last two values lie out of range and must come back clamped to 1 and -1, not wrapped.
    // Full scale is 32768, but the largest 16-bit sample is 32767, so even 1.0 returns one step
    // short; the tolerance leaves room for that.
    const std::vector<float> in = {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f, 2.f, -3.f};
    const auto bytes = WavCodec::encode16(in, 2, 22050);
    auto pcm = WavCodec::decode(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    ASSERT_EQ(pcm->samples.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(pcm->samples[i], std::clamp(in[i], -1.f, 1.f), 1.5 / 32768) << i;
}

TEST(WavCodec, DecodesEverySupportedSampleFormat) {
    float f32 = -0.75f;
    uint8_t fb[4];
    std::memcpy(fb, &f32, 4);
    struct Case {
        const char* what;
        Fmt fmt;
        std::vector<uint8_t> data;
        std::vector<float> expect;
        bool oddChunk;
    };
    // The expected values are exact binary fractions, so they are compared without a tolerance. In
    // 16 bits, the bytes 0x00 0x40 are 0x4000 = 16384, and 16384 / 32768 = 0.5. Unsigned 8-bit
    // samples are centred on 128, so 192 gives (192 - 128) / 128 = 0.5. The 8-bit case also ends
    // in a 3-byte data chunk without padding, which must still decode.
    const Case cases[] = {
        {"8-bit unsigned", {1, 1, 8000, 8}, {0, 128, 192}, {-1.f, 0.f, 0.5f}, false},
        {"16-bit", {1, 1, 8000, 16}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}, false},
        {"24-bit", {1, 1, 8000, 24}, {0, 0, 0x40, 0, 0, 0xC0}, {0.5f, -0.5f}, false},
        {"32-bit", {1, 1, 8000, 32}, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, {0.5f, -0.5f}, false},
        {"float", {3, 1, 8000, 32}, {fb[0], fb[1], fb[2], fb[3]}, {-0.75f}, false},
        {"extensible 16-bit stereo",
         {1, 2, 8000, 16, -1, true},
         {0x00, 0x40, 0x00, 0xC0},
         {0.5f, -0.5f},
         false},
        {"after an odd chunk", {1, 1, 8000, 16}, {0x00, 0x20}, {0.25f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto pcm = WavCodec::decode(wav(c.fmt, c.data, c.oddChunk), &why);
        ASSERT_TRUE(pcm) << why;
        EXPECT_EQ(pcm->channels, c.fmt.channels);
        EXPECT_EQ(pcm->samples, c.expect);
    }
}

TEST(WavCodec, RejectsDamagedFilesWithAReason) {
    const std::vector<uint8_t> two = {0, 0x40, 0, 0x40};
    auto truncated = wav({}, two);
    // The data chunk still announces 4 bytes, but only 3 are left.
    truncated.resize(truncated.size() - 1);
    auto chunkPastEnd = wav({}, two);
    // With 4 bytes of data at the end, the size field begins 8 bytes from the end. Its low byte
    // changes from 4 to 255.
    chunkPastEnd[chunkPastEnd.size() - 8] = 0xFF;  // data size far beyond the file
    std::vector<uint8_t> dataFirst = {'R', 'I', 'F', 'F', 12,  0, 0, 0, 'W', 'A', 'V',
                                      'E', 'd', 'a', 't', 'a', 2, 0, 0, 0,   1,   2};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case should fail for the reason it names. The 12-bit and zero-channel cases therefore
    // set the block size to 2, because the computed one would be 12 / 8 = 1 or 0 and could be
    // rejected first.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<uint8_t>(64, 'x')},
        {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"data before format", dataFirst},
        {"truncated data", truncated},
        {"chunk past the end", chunkPastEnd},
        {"compressed format", wav({2, 1, 8000, 4}, two)},
        {"12 bits", wav({1, 1, 8000, 12, 2}, two)},
        {"no channels", wav({1, 0, 8000, 16, 2}, two)},
        {"rate zero", wav({1, 1, 0, 16}, two)},
        {"block size lies", wav({1, 1, 8000, 16, 64}, two)},
        {"no samples", wav({}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(WavCodec::decode(c.bytes, &why));
        EXPECT_FALSE(why.empty());
    }
}

class WavFiles : public ::testing::Test {
protected:
    // One folder per test and process: CTest runs tests of this binary in parallel.
    q14test::TempDir tmp{"wav"};
    std::filesystem::path dir = tmp.path();
};

TEST_F(WavFiles, ClipLoadsFromAWrittenFile) {
    std::vector<float> pcm(2 * 4410);
    // Samples are interleaved: even indexes are the left channel at 0.5, odd ones the right at
    // -0.25. Swapped channels would show in the checks below.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i % 2 ? -0.25f : 0.5f);
    ASSERT_TRUE(WavCodec::writeFile16(dir / "chime.wav", pcm, 2, 44100));
    auto clip = AudioClip::loadWav(dir / "chime.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "chime");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    // Counts frames, not floats: 8820 values in two channels are 4410 frames, and 4410 / 44100
    // gives 0.1 s.
    EXPECT_EQ(clip->samples(), 4410);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_NEAR(clip->sample(100, 0), 0.5f, 1e-4);
    EXPECT_NEAR(clip->sample(100, 1), -0.25f, 1e-4);
}

TEST_F(WavFiles, MissingOrBrokenFileGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(AudioClip::loadWav(dir / "absent.wav"), nullptr);
    EXPECT_TRUE(log.contains("absent.wav"));
    {
        // A sound header whose data was cut short.
        auto bytes = WavCodec::encode16(std::vector<float>(100, 0.5f), 1, 44100);
        // The 100 samples take 200 bytes, and the header still says so after 51 of them are gone.
        bytes.resize(bytes.size() - 51);
        // The stream lives in this inner block so that it is flushed and closed before the file is
        // loaded.
        std::ofstream f(dir / "broken.wav", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    log.clear();
    EXPECT_EQ(AudioClip::loadWav(dir / "broken.wav"), nullptr);
    EXPECT_TRUE(log.contains("broken.wav"));
    // The decoder's reason must reach the log, not just the file name.
    EXPECT_TRUE(log.contains("past the end"));
    // Three samples can't be split into whole stereo frames, and a rate of zero gives no usable
    // length. Both yield null instead of a clip.
    EXPECT_EQ(AudioClip::fromFloat("odd", {0.1f, 0.2f, 0.3f}, 2, 44100), nullptr);
    EXPECT_EQ(AudioClip::fromFloat("rate", {0.1f}, 1, 0), nullptr);
}

}  // namespace
}  // namespace engine
