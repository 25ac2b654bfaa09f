// Sound effects and the one background music, on SDL2_mixer (silent when headless). Paths are
// resource names such as "res/sounds/button.wav", found through FileUtils; a missing or
// undecodable file is logged once and skipped. A silent run opens no sound, but still looks at
// each file the game asks for once, so that a missing or damaged one is named there too.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
  public:
    static AudioEngine* getInstance();

    // Plays the effect once (or looped); pitch 1 is the recorded pitch, pan -1 left to 1 right,
    // gain 0 to 1. Returns a channel id, or -1 when nothing plays.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Sound files have arrived since start-up (a page loads them after its first frame): the
    // ones not found before are looked for again, and the music asked for starts if it was one
    // of them. Untraced.
    void filesArrived();
    // The sound files are still on their way: until the first filesArrived, one that is not
    // found is skipped without a word rather than reported missing.
    void expectFiles();

    // Opens the audio device; with silent set (headless) nothing is opened and every call only
    // traces. Called by the platform glue before the delegate starts.
    bool open(bool silent);
    void close();

  private:
    AudioEngine() = default;
    void startMusic();
    // A silent run's one look at a file it is asked to play ("sound" or "music").
    void lookAt(const std::string& path, const char* kind);
    struct State;
    State* s_ = nullptr;
};

} // namespace engine
