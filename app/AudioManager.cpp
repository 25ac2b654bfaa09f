// Sound effects and music through the engine's player, switched by the stored options.
#include "app/AudioManager.h"

#include "app/TouchFeedback.h"

#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"

#include <string>

namespace {
// Plays effects and looping music through the engine's player, with the two switches held in the
// settings store and read again on every play, so a change applies from the next call. The single
// state kept here is the pause flag: pauseMusic and resumeMusic write it, while the system pair
// just reads it, which keeps the two kinds of pause apart.
constexpr const char* kSoundKey = "OPTION_SOUND";
constexpr const char* kMusicKey = "OPTION_MUSIC";
constexpr const char* kSoundDir = "res/sounds/";
constexpr const char* kMusicFile = "bgm.mp3";
} // namespace

AudioManager* AudioManager::getInstance()
{
    static AudioManager* instance = new AudioManager();
    return instance;
}

void AudioManager::setEnableSound(bool on)
{
    engine::UserDefault::getInstance()->setBoolForKey(kSoundKey, on);
}
bool AudioManager::isEnableSound()
{
    // The second argument is the default: with nothing stored yet, sound counts as on.
    return engine::UserDefault::getInstance()->getBoolForKey(kSoundKey, true);
}
void AudioManager::setEnableMusic(bool on)
{
    engine::UserDefault::getInstance()->setBoolForKey(kMusicKey, on);
}
bool AudioManager::isEnableMusic()
{
    return engine::UserDefault::getInstance()->getBoolForKey(kMusicKey, true);
}

const char* AudioManager::getSoundFile(SoundId sound)
{
    const int id = static_cast<int>(sound);
    // The order must follow the ids, which count from 1: id 6 reads kFiles[5], "grade_01.wav". A
    // new sound needs its file at the matching place.
    static const char* const kFiles[] = {
        "button.wav",   "openwindow.wav", "blind.wav",    "game_clear.wav", "linked.wav",
        "grade_01.wav", "grade_02.wav",   "grade_03.wav", "grade_04.wav",   "grade_05.wav",
        "grade_06.wav", "grade_07.wav",   "grade_08.wav", "refused.wav",
    };
    if (id >= static_cast<int>(SoundId::Button) && id <= static_cast<int>(SoundId::Refused))
        return kFiles[id - 1];
    return "muted.wav";
}

void AudioManager::playSound(SoundId id)
{
    if (!isEnableSound()) return;
    engine::AudioEngine::getInstance()->playEffect(std::string(kSoundDir) + getSoundFile(id), false, 1.0f,
                                                   0.0f, 1.0f);
    // The phone's vibration follows the sound switch, as the sound it goes with does.
    TouchFeedback::onSound(id);
}

void AudioManager::playMusic(int /*id: there is one music*/)
{
    if (!isEnableMusic()) return;
    engine::AudioEngine::getInstance()->playBackgroundMusic(std::string(kSoundDir) + kMusicFile, true);
}

void AudioManager::pauseMusic()
{
    musicPaused_ = true;
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AudioManager::resumeMusic()
{
    // Cleared even with music switched off; otherwise resumeMusicSystem would go on returning
    // early after music is switched on again.
    musicPaused_ = false;
    if (isEnableMusic()) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AudioManager::pauseMusicSystem()
{
    // The flag is left untouched here, so resumeMusicSystem can tell this pause from the player's.
    if (musicPaused_) return;
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AudioManager::resumeMusicSystem()
{
    if (musicPaused_) return;
    if (isEnableMusic()) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
