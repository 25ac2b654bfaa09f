// The game's sound effects and its one background music, with the two switches of the options
// screen. A music the player paused stays paused across the application going to the
// background and coming back.
#pragma once

#include "app/SoundId.h"

class AudioManager {
  public:
    static AudioManager* getInstance();

    void setEnableSound(bool on);
    bool isEnableSound();
    // Only stores the switch; the options screen starts or stops the music itself.
    void setEnableMusic(bool on);
    bool isEnableMusic();

    // Plays the sound once; an id outside the list plays the silent sound.
    void playSound(SoundId id);
    // By number, for a tone counted through the ids (the board's rising joining tones).
    void playSound(int id) { playSound(static_cast<SoundId>(id)); }
    // The file of a sound, under "res/sounds/".
    static const char* getSoundFile(SoundId id);
    // Starts the looping background music (0 is the only one) when music is switched on.
    void playMusic(int id);
    // The player's pause and resume (options screen).
    void pauseMusic();
    void resumeMusic();
    // The application going to the background and coming back; a player's pause is left alone.
    void pauseMusicSystem();
    void resumeMusicSystem();
    bool isPausedMusic() const { return musicPaused_; }

  private:
    AudioManager() = default;
    bool musicPaused_ = false;
};
