// A seeded impatient player for the whole game: taps on whatever buttons and tiles are on the
// screen, drags over the board and the level map, a second finger while one is held, the back
// key and trips to the background, at random moments, many of them in the middle of a screen
// change. The game runs in this process
// on the program's own start-up and a headless frame loop like the program's, its input
// written as a play script; after every frame and every event the driver checks what must
// always hold. A failure names the seed and writes the session's script, which the real
// program replays: mirrowend --headless --trace --seed S --script FILE.
#pragma once

#include "TraceInvariants.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class RenderDevice;
struct Vec2;
} // namespace engine
class AppDelegate;
class MainScene;

struct RandomInputOptions {
    uint64_t seed = 1;
    int events = 1000;
    // The headless frame in pixels; its height picks the art resolution set.
    int frameWidth = 540;
    int frameHeight = 960;
    // The level saved before the first session; the map opens there.
    int savedLevel = 1;
    // A shot after every n-th event (0: none), into the work directory.
    int shotEvery = 0;
    // Settings, scripts of failed sessions and shots go here; it must exist.
    std::string workDir;
    // Settings go here instead when it is set: a data directory that another copy of the game
    // plays on at the same time, so it is neither emptied nor seeded with the saved level.
    std::string sharedDataDir;
};

class RandomInputDriver {
  public:
    explicit RandomInputDriver(RandomInputOptions options);
    ~RandomInputDriver();

    // Plays every event; empty when all held, else what broke, with the seed, the event and the
    // way to replay it.
    std::string run();

    // What the run went through, so a test can tell that it reached the deep screens.
    int getSolves() const { return invariants_.getSolves(); }
    int getResults() const { return invariants_.getResults(); }
    int getChanges() const { return invariants_.getChanges(); }
    int getQuits() const { return quits_; }
    int getSavedLevel() const { return invariants_.getSavedLevel(); }
    int getShots() const { return shots_; }
    // One line of the above, with the game time played.
    std::string getSummary() const;
    // The script of the session played last, as the program reads it.
    const std::string& getSessionScript() const { return script_; }
    // Its trace as the program would print it, start-up lines included.
    const std::string& getSessionTrace() const { return sessionTrace_; }
    // The seed the game's random source got at the start of the last session.
    uint64_t getSessionSeed() const { return sessionSeed_; }

  private:
    struct Target;

    std::string dataDir() const;
    void setUp();
    void tearDown();
    void startSession();
    // Plays script lines as the program would; false when a rule broke on the way.
    bool play(const std::string& lines);
    void runFrame();
    // Hands the lines traced since the last call to the rules and to the session's trace.
    void takeLines();
    // The next gesture for what the screen shows now.
    std::string chooseGesture();
    std::string chooseWait();
    std::vector<Target> visibleTargets() const;
    std::string tapAt(const engine::Vec2& world);
    std::string dragThrough(const std::vector<engine::Vec2>& world, bool mayPressBack);
    std::string solveDrag();
    std::string boardWalk();
    std::string mapSwipe();
    std::string randomTap();
    std::string secondFinger(const std::vector<Target>& targets);
    // A touch there would press the store-page button, which opens a browser: never pressed.
    bool opensBrowser(const engine::Vec2& world) const;
    bool isQuitYes(const engine::Vec2& world) const;
    bool isOnScreen(const engine::Vec2& world) const;
    std::string checkScreens() const;
    std::string point(const engine::Vec2& world) const;
    std::string fail(const std::string& what);
    MainScene* mainScene() const;

    RandomInputOptions options_;
    std::mt19937_64 random_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<engine::RenderDevice> device_;
    TraceInvariants invariants_;
    std::vector<std::string> pendingLines_;
    std::string script_;
    std::string sessionTrace_;
    std::string failure_;
    uint64_t sessionSeed_ = 0;
    int event_ = 0;
    int session_ = 0;
    int quits_ = 0;
    int shots_ = 0;
    double playedSeconds_ = 0;
    bool inBackground_ = false;
    bool quitTapped_ = false;
};
