// Effects and music on SDL2_mixer. Every request is traced first, so a silent (headless) run
// and a run with a missing file still show what the game asked for.
#include "engine/platform/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

struct AudioEngine::State {
    bool open = false;                        // the device is open and sound is heard
    std::map<std::string, Mix_Chunk*> chunks; // by full path
    std::set<std::string> reported;           // files already logged as broken
    std::set<std::string> missing;            // names already logged as not found
    std::set<std::string> looked;             // names a silent run has looked at
    bool filesExpected = false;               // the files are still to come: say nothing yet
    Mix_Music* music = nullptr;
    std::string musicPath;
    // What the game believes of its music, kept in silent runs as well.
    bool musicStarted = false;
    bool musicPaused = false;
    // The music last asked for, so that it can start once its file is there.
    std::string musicAsked;
    bool musicLoop = true;
};

namespace {
constexpr int kChannels = 16;
// Samples a mixing buffer (11.6 ms at 44.1 kHz). Closing the device waits for the buffer being
// played and for two more to drain, so the buffer's length is what quitting costs; a short one
// also starts effects sooner.
constexpr int kBufferSamples = 512;
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine engine;
    if (!engine.s_) engine.s_ = new State;
    return &engine;
}

bool AudioEngine::open(bool silent)
{
    close();
    s_->reported.clear();
    s_->missing.clear();
    s_->looked.clear();
    s_->filesExpected = false;
    s_->musicStarted = s_->musicPaused = false;
    if (silent) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Sound is off: no audio device (%s)", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        log("Sound is off: the mixer did not open (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s_->open = true;
    return true;
}

void AudioEngine::close()
{
    if (!s_->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (s_->music) Mix_FreeMusic(s_->music);
    s_->music = nullptr;
    s_->musicPath.clear();
    for (auto& [path, chunk] : s_->chunks)
        Mix_FreeChunk(chunk);
    s_->chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_->open = false;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    trace::emit("sound " + path);
    // SDL_mixer has no pitch shift; the game only ever asks for the recorded pitch.
    (void)pitch;
    if (!s_->open) {
        lookAt(path, "sound");
        return -1;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        if (!s_->filesExpected && s_->missing.insert(path).second)
            log("Could not find sound file %s", path.c_str());
        return -1;
    }
    Mix_Chunk* chunk = nullptr;
    auto it = s_->chunks.find(full);
    if (it != s_->chunks.end()) {
        chunk = it->second;
    } else {
        if (s_->reported.count(full)) return -1;
        // The mixer plays a WAV cut short as far as it goes, without a word: the file says so.
        const std::string damage = SoundFileCheck::check(full);
        chunk = Mix_LoadWAV(full.c_str());
        if (!damage.empty())
            log("Sound file %s is damaged: %s%s", full.c_str(), damage.c_str(),
                chunk ? "; what is there is played" : "");
        else if (!chunk)
            log("Could not decode sound file %s: %s", full.c_str(), Mix_GetError());
        if (!chunk) {
            s_->reported.insert(full);
            return -1;
        }
        s_->chunks[full] = chunk;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("No free channel for %s: %s", path.c_str(), Mix_GetError());
        return -1;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full level on both sides at the centre, the far side fading out towards a hard pan.
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void AudioEngine::stopAllEffects()
{
    if (s_->open) Mix_HaltChannel(-1);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    trace::emit("music play " + path);
    s_->musicStarted = true;
    s_->musicPaused = false;
    s_->musicAsked = path;
    s_->musicLoop = loop;
    startMusic();
}

void AudioEngine::expectFiles()
{
    s_->filesExpected = true;
}

void AudioEngine::filesArrived()
{
    s_->filesExpected = false;
    s_->missing.clear();
    if (!s_->open || !s_->musicStarted || s_->music || s_->musicAsked.empty()) return;
    // Still not there (only the effects came): it was reported once already.
    if (FileUtils::getInstance()->fullPathForFilename(s_->musicAsked).empty()) {
        s_->missing.insert(s_->musicAsked);
        return;
    }
    startMusic();
    if (s_->musicPaused) Mix_PauseMusic();
}

void AudioEngine::lookAt(const std::string& path, const char* kind)
{
    if (!s_->looked.insert(path).second) return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Could not find %s file %s", kind, path.c_str());
        return;
    }
    if (std::string damage = SoundFileCheck::check(full); !damage.empty())
        log("%s file %s is damaged: %s", kind[0] == 's' ? "Sound" : "Music", full.c_str(), damage.c_str());
}

void AudioEngine::startMusic()
{
    if (!s_->open) {
        if (!s_->musicAsked.empty()) lookAt(s_->musicAsked, "music");
        return;
    }
    const std::string& path = s_->musicAsked;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        if (!s_->filesExpected && s_->missing.insert(path).second)
            log("Could not find music file %s", path.c_str());
        return;
    }
    if (full != s_->musicPath) {
        Mix_HaltMusic();
        if (s_->music) Mix_FreeMusic(s_->music);
        s_->music = nullptr;
        s_->musicPath.clear();
        if (s_->reported.count(full)) return;
        s_->music = Mix_LoadMUS(full.c_str());
        if (!s_->music) {
            s_->reported.insert(full);
            log("Could not decode music file %s: %s", full.c_str(), Mix_GetError());
            return;
        }
        s_->musicPath = full;
    }
    if (Mix_PlayMusic(s_->music, s_->musicLoop ? -1 : 1) != 0)
        log("Could not play music %s: %s", full.c_str(), Mix_GetError());
}

void AudioEngine::pauseBackgroundMusic()
{
    trace::emit("music pause");
    if (s_->musicStarted) s_->musicPaused = true;
    if (s_->open) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    trace::emit("music resume");
    s_->musicPaused = false;
    if (s_->open) Mix_ResumeMusic();
}

void AudioEngine::stopBackgroundMusic()
{
    s_->musicStarted = false;
    s_->musicPaused = false;
    if (s_->open) Mix_HaltMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (s_->open) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    return s_->musicStarted && !s_->musicPaused;
}

} // namespace engine
