// What must hold of a game's trace however the player taps: every request for a screen change
// is answered by exactly one process event, a solved level always reaches its result screen
// unless the player leaves it, and the saved level never goes down.
#pragma once

#include <string>
#include <vector>

class TraceInvariants {
  public:
    // What the trace cannot tell, read from the game between two events.
    struct Screens {
        bool allClearBoxUp = false; // "NEXT_LEVEL" on the last level shows it instead of a blind
        bool resultScreen = false;
    };

    // A new run of the game starts (its clock at 0) with this level saved.
    void onSessionStart(int savedLevel);
    // One stamped trace line, "T TEXT".
    void onLine(const std::string& line);
    // Checks everything up to the clock `now`; the first broken rule, or an empty string.
    std::string check(double now, const Screens& screens);
    // The session ends (the program quit): nothing may be left waiting.
    std::string onSessionEnd();

    int getSolves() const { return solves_; }
    int getResults() const { return results_; }
    int getChanges() const { return changes_; }
    int getSavedLevel() const { return savedLevel_; }

  private:
    std::string fail(const std::string& what) const;

    // A request waiting for its process event.
    std::string pendingRequest_;
    std::string expectedProcess_;
    double requestedAt_ = 0;
    // A solve waiting for "CLEAR_LEVEL", and a "PROCESS_CLEAR" waiting for the result screen.
    bool solvePending_ = false;
    double solvedAt_ = 0;
    bool resultPending_ = false;
    // The board in play was made on the device (a code's, the panel's or the day's): it has no next
    // level, and its result's Next leads to the map.
    bool madeBoard_ = false;
    double lastProcessAt_ = -100;
    double now_ = 0;
    int savedLevel_ = 1;
    int solves_ = 0, results_ = 0, changes_ = 0;
    std::vector<std::string> recent_; // the last lines, for the report
    std::string broken_;
};
