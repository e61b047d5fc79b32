#include "app/games/art/Game0301Pictures.h"

#include <array>
#include <cmath>
#include <string>

#include "app/scenes/art/ArtLibrary.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14 {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kHalf = Game0301Pictures::sizePixels / 2.f;
constexpr float kPixelsPerUnit = 100.f;
// The spot mark's ring, in design pixels: about a sticker's size.
constexpr float kSpotRadius = 58.f;

// Where a sticker belongs on each picture, in the picture's own pixels. Each drawing leaves
// room there (sky for a sun or a star, a garden for a flower, a cake top for candles, ...).
const std::array<std::vector<Vec2>, Game0301Pictures::count> kSpots{{
    {{150, 150}, {500, 340}, {860, 450}, {180, 850}, {650, 880}},  // house
    {{230, 440}, {720, 700}, {250, 870}, {560, 140}, {880, 160}},  // park
    {{820, 160}, {610, 600}, {210, 650}, {720, 880}},              // sea
    {{150, 210}, {850, 210}, {400, 240}, {600, 240}},              // birthday cake
    {{200, 160}, {750, 800}, {230, 820}, {430, 560}},              // farm
    {{500, 280}, {170, 170}, {840, 180}, {200, 870}, {820, 870}},  // snowy day
    {{360, 630}, {570, 630}, {850, 130}, {880, 930}},              // town
    {{180, 160}, {450, 230}, {640, 110}, {140, 880}, {850, 620}},  // night in a tent
}};

int Clamp(int id) {
    return id < 1 || id > Game0301Pictures::count ? 1 : id;
}

}  // namespace

const std::vector<Vec2>& Game0301Pictures::SpotPixels(int id) {
    return kSpots[static_cast<size_t>(Clamp(id) - 1)];
}

std::vector<Vec2> Game0301Pictures::Spots(int id) {
    std::vector<Vec2> out;
    for (Vec2 p : SpotPixels(id))
        out.push_back({(p.x - kHalf) / kPixelsPerUnit, (kHalf - p.y) / kPixelsPerUnit});
    return out;
}

std::string Game0301Pictures::Name(int id, bool japanese) {
    static const std::array<const char*, count> en{"house", "park",      "sea",  "birthday cake",
                                                   "farm",  "snowy day", "town", "night camp"};
    static const std::array<const char*, count> ja{"おうち",     "こうえん", "うみ", "ケーキ",
                                                   "ぼくじょう", "ゆきのひ", "まち", "キャンプ"};
    const size_t i = static_cast<size_t>(Clamp(id) - 1);
    return japanese ? ja[i] : en[i];
}

void Game0301Pictures::DrawSpot(art::Painter& p, const art::DesignFrame& f, Vec2 at) {
    p.fill(f.circle(at.x, at.y, kSpotRadius), Color{1, 1, 1, 0.28f}, 2);
    // Dashes around the ring: the ring where a sine across the angle is low.
    const float cx = f.X(at.x), cy = f.Y(at.y), r = f.L(kSpotRadius), w = f.L(4.f);
    art::Shape dashes{[cx, cy, r, w](float x, float y) {
                          const float dx = x - cx, dy = y - cy;
                          const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - r) - w;
                          const float gap = std::sin(std::atan2(dy, dx) * 10) * r * 0.2f;
                          return std::max(ring, gap);
                      },
                      {cx - r - w - 2, cy - r - w - 2, 2 * (r + w + 2), 2 * (r + w + 2)}};
    // A faint dark halo keeps the white mark visible on snow and sand.
    const Color halo{0.2f, 0.25f, 0.45f, 0.3f};
    p.fill(art::grow(dashes, f.L(2.5f)), halo, 2);
    p.fill(dashes, Color{1, 1, 1, 0.95f});
    p.fill(art::grow(f.star(at.x, at.y, 22, 7, 4, 0), f.L(2.5f)), halo, 2);
    p.fill(f.star(at.x, at.y, 22, 7, 4, 0), Color{1, 1, 1, 0.95f});
}

void Game0301Pictures::Draw(art::Painter& p, const art::DesignFrame& f, int id) {
    switch (Clamp(id)) {
        case 1:
            DrawHouse(p, f);
            break;
        case 2:
            DrawPark(p, f);
            break;
        case 3:
            DrawSea(p, f);
            break;
        case 4:
            DrawCake(p, f);
            break;
        case 5:
            DrawFarm(p, f);
            break;
        case 6:
            DrawSnow(p, f);
            break;
        case 7:
            DrawTown(p, f);
            break;
        default:
            DrawNight(p, f);
            break;
    }
    for (Vec2 at : SpotPixels(id)) DrawSpot(p, f, at);
}

engine::Image Game0301Pictures::Paint(int id) {
    art::Painter p(sizePixels, sizePixels);
    Draw(p, {}, id);
    return p.image();
}

std::shared_ptr<engine::Sprite> Game0301Pictures::Thumbnail(int id, int pixels) {
    id = Clamp(id);
    return art::cachedSprite("game0301-thumb-" + std::to_string(id) + "-" + std::to_string(pixels),
                             [id, pixels] {
                                 art::Painter p(pixels, pixels);
                                 Draw(p, {0, 0, static_cast<float>(pixels) / sizePixels}, id);
                                 auto tex = p.texture();
                                 tex->setName("Game0301Thumbnail");
                                 return engine::Sprite::create(tex, 100.f, "Game0301Thumbnail");
                             });
}

}  // namespace Tamsel::Quillo14
