#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/core/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

namespace Tamsel::Quillo14 {

// Plays the app's music (looping on the object's first audio source, restarted only for a
// different piece) and its sound effects (one-shots on a second source, now or after a delay).
// Clips are addressed by id; an unknown id is silence, never an error.
class SoundManager : public engine::Component {
public:
    static inline float normalVolume = 1;

    engine::Ref<engine::AudioSource> seAudioSource;
    std::vector<Sound> bgms;
    std::map<std::string, engine::AudioClipPtr> bgmDic;
    std::vector<Sound> sounds;
    std::map<std::string, engine::AudioClipPtr> soundDic;

    // The ids of the app's tables.
    static const std::vector<std::string>& MusicIds();
    static const std::vector<std::string>& EffectIds();
    // Entries for `ids` naming the files "<id>.wav" of `folder` (none when a file is missing).
    // Nothing is decoded here: an effect is decoded when first played and kept, a piece of music
    // while it is the one playing (a clip in use is shared by every world of the process).
    static std::vector<Sound> LoadTable(const std::vector<std::string>& ids,
                                        const std::filesystem::path& folder);
    // Where the generated clips are: the assets folder's sound/ (DataPaths) unless set.
    static std::filesystem::path SoundFolder();
    static void SetSoundFolder(std::filesystem::path folder);

    void awake() override;
    void start() override;

    // The clip of `id`, decoded now if it is not yet (null: unknown id or unreadable file).
    engine::AudioClipPtr GetBgmAudioClip(const std::string& id);
    engine::AudioClipPtr GetSoundAudioClip(const std::string& id);
    // The clip of `id` if it is decoded already (nothing is decoded).
    engine::AudioClipPtr decodedSound(const std::string& id) const;

    void playBGM(const std::string& id, float delay);
    void stopBGM();
    void pauseBGM();
    void unpauseBGM();
    void muteBGM();
    void unmuteBGM();

    void initSE();
    void playSE(const std::string& id, float volume);
    void playSEDelay(const std::string& id, float delaySec, float volume);
    engine::Routine _playSEDelay(std::string id, float delaySec, float volume);

    // The music source: the first audio source of the object.
    engine::AudioSource* bgmAudioSource() const { return bgmSource_.get(); }

private:
    engine::Ref<engine::AudioSource> bgmSource_;
    std::map<std::string, std::filesystem::path> bgmFiles_, soundFiles_;
};

}  // namespace Tamsel::Quillo14
