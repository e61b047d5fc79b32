// q14_pictures paints pictures with the app's own drawing code:
//   q14_pictures OUTPUT_DIR                  the sticker game's pictures, OUTPUT_DIR/pictNN.png
//   q14_pictures --icons DIR SIZE...         the app's icon, DIR/SIZExSIZE/apps/quillo14.png
//   q14_pictures --screenshot IN OUT WIDTH   a store screenshot reduced from a headless capture
//   q14_pictures --rewards DIR               every reward picture (the mark's frames, stamps,
//                                            captions, burst pieces) as DIR/*.png, to look at
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/games/art/Game0301Pictures.h"
#include "app/ui/RewardArt.h"
#include "engine/image/PngCodec.h"
#include "tools/pictures/StorePictures.h"

namespace {

constexpr int kMaxIconSize = 1024;

bool makeDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        std::fprintf(stderr, "q14_pictures: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
    return !ec;
}

// A whole number in [1, max], or 0.
int size(const char* text, int max) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (end && *end == 0 && v >= 1 && v <= max) ? static_cast<int>(v) : 0;
}

int stickerPictures(const std::filesystem::path& dir) {
    using Tamsel::Quillo14::Game0301Pictures;
    if (!makeDir(dir)) return 1;
    // Near the smallest files (they ship with the app) at a fraction of level 9's time.
    const engine::PngEncodeOptions options{6, engine::PngFilter::Default, engine::PngLayout::Rgb};
    for (int id = 1; id <= Game0301Pictures::count; ++id) {
        const auto path = dir / fmt::format("pict{:02d}.png", id);
        if (!engine::PngCodec::writeFile(Game0301Pictures::Paint(id), path, options)) {
            std::fprintf(stderr, "q14_pictures: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

int icons(const std::filesystem::path& dir, int count, char** sizes) {
    const engine::PngEncodeOptions options{9, engine::PngFilter::Default, engine::PngLayout::Rgba};
    for (int i = 0; i < count; ++i) {
        const int px = size(sizes[i], kMaxIconSize);
        if (px == 0) {
            std::fprintf(stderr, "q14_pictures: icon size '%s' is not 1 to %d\n", sizes[i],
                         kMaxIconSize);
            return 2;
        }
        const auto folder = dir / fmt::format("{0}x{0}", px) / "apps";
        if (!makeDir(folder)) return 1;
        if (!engine::PngCodec::writeFile(StorePictures::Icon(px), folder / "quillo14.png",
                                         options)) {
            std::fprintf(stderr, "q14_pictures: cannot write the %d pixel icon\n", px);
            return 1;
        }
    }
    return 0;
}

int screenshot(const char* in, const char* out, const char* widthText) {
    const int width = size(widthText, 8192);
    auto capture = engine::PngCodec::decodeFile(in);
    if (!capture || width == 0) {
        std::fprintf(stderr, "q14_pictures: %s is no capture, or '%s' no width\n", in, widthText);
        return 2;
    }
    auto shot = StorePictures::Screenshot(*capture, width);
    if (!shot) {
        std::fprintf(stderr, "q14_pictures: %s is narrower than %d\n", in, width);
        return 2;
    }
    const std::filesystem::path target(out);
    if (target.has_parent_path() && !makeDir(target.parent_path())) return 1;
    if (!engine::PngCodec::writeFile(*shot, target,
                                     {9, engine::PngFilter::Default, engine::PngLayout::Rgb})) {
        std::fprintf(stderr, "q14_pictures: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int rewards(const std::filesystem::path& dir) {
    using Tamsel::Quillo14::RewardArt;
    if (!makeDir(dir)) return 1;
    auto write = [&](const engine::Image& img, const std::string& name) {
        if (engine::PngCodec::writeFile(img, dir / name)) return true;
        std::fprintf(stderr, "q14_pictures: cannot write %s\n", (dir / name).string().c_str());
        return false;
    };
    for (int i = 0; i < RewardArt::kMarkFrames; ++i)
        if (!write(RewardArt::HanamaruFrame(i), fmt::format("mark{:02d}.png", i))) return 1;
    for (bool japanese : {false, true}) {
        const char* lang = japanese ? "ja" : "en";
        if (!write(RewardArt::StampPicture(false, japanese), fmt::format("stamp_{}.png", lang)) ||
            !write(RewardArt::StampPicture(true, japanese), fmt::format("great_{}.png", lang)) ||
            !write(RewardArt::CaptionPicture(japanese), fmt::format("caption_{}.png", lang)))
            return 1;
    }
    for (int kind = 0; kind < RewardArt::kBurstKinds; ++kind)
        if (!write(RewardArt::BurstPiece(kind), fmt::format("burst{}.png", kind))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 2 && mode.rfind("--", 0) != 0) return stickerPictures(argv[1]);
    if (mode == "--icons" && argc >= 4) return icons(argv[2], argc - 3, argv + 3);
    if (mode == "--screenshot" && argc == 5) return screenshot(argv[2], argv[3], argv[4]);
    if (mode == "--rewards" && argc == 3) return rewards(argv[2]);
    std::fprintf(stderr,
                 "usage: q14_pictures OUTPUT_DIR\n"
                 "       q14_pictures --icons DIR SIZE...\n"
                 "       q14_pictures --screenshot CAPTURE.png OUT.png WIDTH\n"
                 "       q14_pictures --rewards DIR\n");
    return 2;
}
