#include "app/core/SoundManager.h"

#include <mutex>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"

namespace Tamsel::Quillo14 {
namespace {

// Empty: the assets folder's, looked up when asked (--assets may move it before).
std::filesystem::path& soundFolder() {
    static std::filesystem::path folder;
    return folder;
}

void fill(std::map<std::string, engine::AudioClipPtr>& dic,
          std::map<std::string, std::filesystem::path>& files, const std::vector<Sound>& table,
          const char* what) {
    for (const Sound& s : table) {
        if (!dic.emplace(s.id, s.clip).second) {
            engine::Log::error("SoundManager: {} id '{}' occurs twice; the first is kept", what,
                               s.id);
            continue;
        }
        if (!s.clip && !s.file.empty()) files.emplace(s.id, s.file);
    }
}

// The clip of a file, decoded once while anything holds it (every world of a run shares it).
engine::AudioClipPtr decode(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::weak_ptr<const engine::AudioClip>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[path];
    if (auto clip = slot.lock()) return clip;
    engine::AudioClipPtr clip = engine::AudioClip::loadWav(path);
    if (!clip) engine::Log::warn("SoundManager: the clip at {} could not be read", path.string());
    slot = clip;
    return clip;
}

// The table's clip of `id`: decoded on first need; `keep` stores it in the table for good.
engine::AudioClipPtr lookUp(std::map<std::string, engine::AudioClipPtr>& dic,
                            std::map<std::string, std::filesystem::path>& files,
                            const std::string& id, bool keep) {
    auto it = dic.find(id);
    if (it == dic.end()) return nullptr;
    if (it->second) return it->second;
    auto file = files.find(id);
    if (file == files.end()) return nullptr;
    engine::AudioClipPtr clip = decode(file->second);
    if (!clip) {
        files.erase(file);  // unreadable: silence from now on, and one line
        return nullptr;
    }
    if (keep) {
        it->second = clip;
        files.erase(file);
    }
    return clip;
}

}  // namespace

const std::vector<std::string>& SoundManager::MusicIds() {
    static const std::vector<std::string> ids{"title", "bgm1", "bgm2"};
    return ids;
}

const std::vector<std::string>& SoundManager::EffectIds() {
    static const std::vector<std::string> ids{
        "button",        "button_main", "button_change", "chip_grab",  "chip_correct",
        "shape_correct", "sticker",     "clip_open",     "clip_close", "hanamaru",
        "stamp",         "glowth1",     "glowth2",       "glowth3",    "cheer"};
    return ids;
}

std::filesystem::path SoundManager::SoundFolder() {
    if (soundFolder().empty()) return engine::DataPaths::assetsDir() / "sound";
    return soundFolder();
}
void SoundManager::SetSoundFolder(std::filesystem::path folder) {
    soundFolder() = std::move(folder);
}

std::vector<Sound> SoundManager::LoadTable(const std::vector<std::string>& ids,
                                           const std::filesystem::path& folder) {
    std::vector<Sound> out;
    for (const auto& id : ids) {
        auto path = folder / (id + ".wav");
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            out.push_back({id, nullptr, path});
        } else {
            engine::Log::warn("SoundManager: no clip for '{}' at {}", id, path.string());
            out.push_back({id, nullptr, {}});
        }
    }
    return out;
}

void SoundManager::awake() {
    fill(soundDic, soundFiles_, sounds, "effect");
    fill(bgmDic, bgmFiles_, bgms, "music");
    bgmSource_ = gameObject().getComponent<engine::AudioSource>();
    if (!bgmSource_) engine::Log::error("SoundManager '{}' has no music source", name());
}

void SoundManager::start() {
    initSE();
}

engine::AudioClipPtr SoundManager::GetBgmAudioClip(const std::string& id) {
    // Music is long: only the piece in use stays decoded (the music source holds it).
    return lookUp(bgmDic, bgmFiles_, id, false);
}

engine::AudioClipPtr SoundManager::GetSoundAudioClip(const std::string& id) {
    // Effects are short and come again: kept once played.
    return lookUp(soundDic, soundFiles_, id, true);
}

engine::AudioClipPtr SoundManager::decodedSound(const std::string& id) const {
    auto it = soundDic.find(id);
    return it == soundDic.end() ? nullptr : it->second;
}

void SoundManager::playBGM(const std::string& id, float delay) {
    engine::Log::info("playBGM");
    engine::AudioSource* src = bgmSource_.get();
    if (!src) return;
    // An id without a clip does not leave the current music running: it skips the early return
    // below, clears the source's clip and stops it.
    engine::AudioClipPtr clip = GetBgmAudioClip(id);
    // The piece already playing (or about to) is neither restarted nor delayed.
    if (clip && src->clip() == clip && src->isPlaying()) return;
    src->setClip(clip);
    src->setLoop(true);
    src->setVolume(normalVolume);
    if (!clip) {
        src->stop();
        return;
    }
    auto* audio = world().system<engine::AudioSystem>();
    // Scheduling uses the audio clock, so the delay is added to its current time: at 12.0 with a
    // delay of 0.5, the music starts at 12.5.
    double now = audio ? audio->dspTime() : 0.0;
    src->playScheduled(now + static_cast<double>(delay));
}

void SoundManager::stopBGM() {
    engine::Log::info("stopBGM");
    if (auto* src = bgmSource_.get()) src->stop();
}

void SoundManager::pauseBGM() {
    engine::Log::info("pauseBGM");
    if (auto* src = bgmSource_.get()) src->pause();
}

void SoundManager::unpauseBGM() {
    engine::Log::info("UnPauseBGM");
    if (auto* src = bgmSource_.get()) src->unPause();
}

void SoundManager::muteBGM() {
    if (auto* src = bgmSource_.get()) src->setMute(true);
}

void SoundManager::unmuteBGM() {
    if (auto* src = bgmSource_.get()) src->setMute(false);
}

void SoundManager::initSE() {
    // playSE() may get here before start() does; the check keeps the later call from adding a
    // second effect source.
    if (seAudioSource) return;
    auto* src = gameObject().addComponent<engine::AudioSource>();
    src->setPlayOnAwake(false);
    src->setSpatialBlend(0);
    seAudioSource = src;
}

void SoundManager::playSE(const std::string& id, float volume) {
    if (!seAudioSource) initSE();
    engine::AudioSource* src = seAudioSource.get();
    // The requested volume goes on the shared effect source, and the one-shot's own scale stays at
    // 1.
    src->setVolume(volume);
    if (engine::AudioClipPtr clip = GetSoundAudioClip(id)) src->playOneShot(clip, 1);
}

void SoundManager::playSEDelay(const std::string& id, float delaySec, float volume) {
    startRoutine(_playSEDelay(id, delaySec, volume));
}

// `id` is taken by value because the routine outlives the call that started it; a reference could
// point to a string that is gone after the wait.
engine::Routine SoundManager::_playSEDelay(std::string id, float delaySec, float volume) {
    co_await engine::WaitForSeconds(delaySec);
    playSE(id, volume);
}

}  // namespace Tamsel::Quillo14
