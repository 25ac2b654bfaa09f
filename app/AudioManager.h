// The game's sound effects and its one background music, with the two switches of the options
// screen. A music the player paused stays paused across the application going to the
// background and coming back.
#pragma once

class AudioManager {
  public:
    static AudioManager* getInstance();

    void setEnableSound(bool on);
    bool isEnableSound();
    // Only stores the switch; the options screen starts or stops the music itself.
    void setEnableMusic(bool on);
    bool isEnableMusic();

    // Plays sound `id` once: 1 button, 2 message box, 3 blind, 4 level clear, 5 board complete,
    // 6 to 13 the rising joining tones, 14 the soft refusal of a step; any other id is the silent
    // sound.
    void playSound(int id);
    // The file of a sound id, under "res/sounds/".
    static const char* getSoundFile(int id);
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
