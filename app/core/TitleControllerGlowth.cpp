// The daily growth: the day's play time adds up on every return from a game, and the character
// on the game select grows one stage each time the total has passed the next threshold.
#include <algorithm>
#include <cmath>

#include "app/core/GameManager.h"
#include "app/core/SoundManager.h"
#include "app/core/TitleController.h"
#include "app/ui/UguiCanvasGlowth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace Tamsel::Quillo14 {

namespace {

engine::PrefsStore& prefs() {
    return engine::PrefsStore::shared();
}

constexpr int kLastLevel = static_cast<int>(GameManager::glowthTimes.size());

// The stored total; a negative, non-finite or absurd value (or text) counts as absent.
float StoredTotal() {
    const float total = prefs().getFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, 0.f);
    if (!std::isfinite(total) || total < 0 || total > TitleController::kMaxPlayTime) return 0;
    return total;
}

}  // namespace

int TitleController::StoredGlowthLevel() {
    return std::clamp(prefs().getInt(GameManager::prefKeyGlowthLevel, 0), 0, kLastLevel);
}

int TitleController::GlowthStageAfter(float playTime) {
    auto* gm = GameManager::Instance();
    if (!gm) return 0;
    const bool today = gm->IsToday(prefs().getString(GameManager::prefKeyGlowthDate));
    const int stage = today ? StoredGlowthLevel() : 0;
    if (!std::isfinite(playTime) || playTime < 0 || playTime > kMaxPlayTime) playTime = 0;
    const float total = std::min((today ? StoredTotal() : 0.f) + playTime, kMaxPlayTime);
    if (stage < kLastLevel && total >= GameManager::glowthTimes[static_cast<size_t>(stage)])
        return stage + 1;
    return 0;
}

int TitleController::GameSelectStageAfter(float playTime) {
    if (const int grown = GlowthStageAfter(playTime)) return grown;
    auto* gm = GameManager::Instance();
    if (!gm || !gm->IsToday(prefs().getString(GameManager::prefKeyGlowthDate))) return 0;
    return StoredGlowthLevel();
}

void TitleController::WireGlowthCanvas() {
    auto* glowth = dynamic_cast<UguiCanvasGlowth*>(canvasGlowth.get());
    if (!glowth) return;
    engine::Ref<TitleController> self(this);
    glowth->OnClose.add([self] {
        if (self) self->CanvasGlowthOnClose();
    });
}

void TitleController::CheckAndSetGlowthesPrefs() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    // A day that does not parse, or any other day (also a later one after the clock was set
    // back), starts the counters again.
    if (gm->IsToday(prefs().getString(GameManager::prefKeyGlowthDate))) return;
    engine::Log::info("Not Today. Delete Glowthdes Prefs.");
    prefs().setString(GameManager::prefKeyGlowthDate, gm->GetTodayStr());
    prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, 0.f);
    prefs().setInt(GameManager::prefKeyGlowthLevel, 0);
    prefs().save();
}

bool TitleController::JudgeGlowth(float playTime) {
    int stage = StoredGlowthLevel();
    // A hand-over no game can have produced adds nothing; a step already due still follows.
    if (!std::isfinite(playTime) || playTime < 0 || playTime > kMaxPlayTime) {
        engine::Log::warn("JudgeGlowth: play time {} ignored", playTime);
        playTime = 0;
    }
    const float total = std::min(StoredTotal() + playTime, kMaxPlayTime);
    prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, total);
    engine::Log::info("totalPlayTime:{}", total);

    bool result = false;
    if (stage < kLastLevel && total >= GameManager::glowthTimes[static_cast<size_t>(stage)]) {
        ++stage;
        engine::Log::info("Glowth! Level:{}", stage);
        // Without its layer the step is still taken, and the title goes on as if none was.
        if (auto* glowth = dynamic_cast<UguiCanvasGlowth*>(canvasGlowth.get())) {
            glowthShowing_ = true;
            glowth->Show();
            glowth->ShowGlowthAnimation(stage);
            result = true;
        }
    }
    prefs().setInt(GameManager::prefKeyGlowthLevel, stage);
    prefs().save();
    return result;
}

void TitleController::SetGameSelectGlowthes() {
    if (GameSelectGlowthes.empty()) return;
    const size_t stage =
        std::min(static_cast<size_t>(StoredGlowthLevel()), GameSelectGlowthes.size() - 1);
    for (auto& picture : GameSelectGlowthes)
        if (picture) picture->setActive(false);
    if (auto& picture = GameSelectGlowthes[stage]) picture->setActive(true);
}

void TitleController::CanvasGlowthOnClose() {
    glowthShowing_ = false;
    if (auto* gm = GameManager::Instance()) gm->playBGM("title", 0.5f);
    ReviewDialog();
    TrackingPermissionHook();
}

}  // namespace Tamsel::Quillo14
