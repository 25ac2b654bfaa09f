// The state every screen shares: the game mode, the selected level, the stored progress and the
// way to the leaderboard; it also loads the resources all screens need at start-up.
#pragma once

#include <string>

class GameManager {
  public:
    static GameManager* getInstance();

    virtual int getGameMode() const { return gameMode_; }
    virtual void setGameMode(int mode) { gameMode_ = mode; }
    virtual int getSelectLevel() const { return selectLevel_; }
    virtual void setSelectLevel(int level) { selectLevel_ = level; }
    // The level whose board opens at start instead of the level map (--level); 0 for the map.
    int getStartLevel() const { return startLevel_; }
    void setStartLevel(int level) { startLevel_ = level; }

    // The sprite-frame atlas, the level catalogue and the localised texts, in that order; false
    // when the atlas, which every screen needs, could not be loaded.
    bool loadResources();
    // Starts the platform sign-in when the player is not signed in; does not wait for it.
    void initHelper();
    // The furthest unlocked level of a mode: one more than the highest level cleared, from 1 to
    // the level count + 1; a stored value outside that is read into it, with one log line (a
    // whole number stored as text is read as that number).
    int getSavedLevel(int mode);
    // Stores the level only when it is larger than the saved one and the mode is 1, so the
    // progress never goes back and other modes never store anything; nor does another copy of
    // the game's larger number on disk go back.
    void setSavedLevel(int mode, int level);
    // Submits the number of cleared levels.
    void submitLeaderboard();
    void showLeaderboard();
    // Visible height divided by visible width.
    float getAspectRatio() const;

  protected:
    GameManager() = default;
    virtual ~GameManager() = default;

  private:
    int gameMode_ = 0;
    int selectLevel_ = 0;
    int startLevel_ = 0;
    std::string reportedSavedLevel_; // the odd stored value last logged
};
