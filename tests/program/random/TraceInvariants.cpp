// The rules read from the trace. Times are the game clock of the line's stamp; a screen change
// takes 0.3 s from its request until the blind has closed and 1.1 s until it has opened again.
#include "TraceInvariants.h"

#include <cstdlib>
#include <map>

namespace {

// A frame's worth of slack on top of each duration the game runs.
constexpr double kSlack = 0.05;
constexpr double kBlindCloses = 0.3;
constexpr double kBlindCycle = 1.1;
// The longest clearing play-out: 0.25 + 35 x 0.05 + 0.7 + 0.3 s for a 6 x 6 board.
constexpr double kLongestPlayOut = 3.0;
constexpr size_t kRecentLines = 40;

// A board opens from the map, from the puzzle panel and from the day's calendar alike.
const std::map<std::string, std::string> kProcessOf = {
    {"SELECT_LEVEL", "SHOW_GAME"},    {"PLAY_PUZZLE", "SHOW_GAME"},        {"PLAY_DAILY", "SHOW_GAME"},
    {"CLEAR_LEVEL", "PROCESS_CLEAR"}, {"NEXT_LEVEL", "PROCESS_NEXTLEVEL"}, {"RETRY_LEVEL", "PROCESS_RETRY"},
    {"EXIT_GAME", "PROCESS_EXITGAME"}};

bool isProcessEvent(const std::string& name)
{
    for (const auto& [request, process] : kProcessOf)
        if (process == name) return true;
    return false;
}

} // namespace

void TraceInvariants::onSessionStart(int savedLevel)
{
    pendingRequest_.clear();
    expectedProcess_.clear();
    solvePending_ = false;
    resultPending_ = false;
    madeBoard_ = false;
    lastProcessAt_ = -100;
    now_ = 0;
    if (savedLevel < savedLevel_ && broken_.empty())
        broken_ = "the saved level went down from " + std::to_string(savedLevel_) + " to " +
                  std::to_string(savedLevel) + " across a restart";
    savedLevel_ = savedLevel;
    recent_.clear();
}

std::string TraceInvariants::fail(const std::string& what) const
{
    std::string report = what + "\nthe last trace lines:";
    for (const auto& line : recent_)
        report += "\n  " + line;
    return report;
}

void TraceInvariants::onLine(const std::string& line)
{
    recent_.push_back(line);
    if (recent_.size() > kRecentLines) recent_.erase(recent_.begin());
    if (!broken_.empty()) return;
    const size_t space = line.find(' ');
    if (space == std::string::npos) return;
    const double t = std::atof(line.c_str());
    const std::string what = line.substr(space + 1);
    now_ = t;

    if (what.rfind("setting IMAGECACHE_STD ", 0) == 0) {
        const int level = std::atoi(what.c_str() + 23);
        if (level < savedLevel_)
            broken_ = "the saved level went down from " + std::to_string(savedLevel_) + " to " +
                      std::to_string(level);
        savedLevel_ = level;
        return;
    }
    if (what.rfind("platform submitScore", 0) == 0) {
        if (solvePending_) broken_ = "a second solve before the first one's result screen";
        solvePending_ = true;
        solvedAt_ = t;
        ++solves_;
        return;
    }
    // A board made on the device logs its code (a code's, the panel's, the day's) as it opens; a
    // level opens from the map or follows the one before.
    if (what.rfind("log Puzzle ", 0) == 0) madeBoard_ = true;
    if (what.rfind("event ", 0) != 0) return;
    std::string name = what.substr(6);
    name = name.substr(0, name.find(' '));
    if (name == "SELECT_LEVEL" || name == "PROCESS_NEXTLEVEL") madeBoard_ = false;

    if (auto request = kProcessOf.find(name); request != kProcessOf.end()) {
        if (!pendingRequest_.empty()) {
            broken_ = name + " while " + pendingRequest_ + " still waits for " + expectedProcess_ +
                      ": two screen changes for one blind";
            return;
        }
        if (name == "CLEAR_LEVEL") {
            if (!solvePending_) {
                broken_ = "CLEAR_LEVEL without a solve";
                return;
            }
            solvePending_ = false;
        }
        pendingRequest_ = name;
        expectedProcess_ = name == "NEXT_LEVEL" && madeBoard_ ? "PROCESS_EXITGAME" : request->second;
        requestedAt_ = t;
        return;
    }
    if (!isProcessEvent(name)) return;
    if (t - lastProcessAt_ < kBlindCycle - kSlack) {
        broken_ = name + " only " + std::to_string(t - lastProcessAt_) +
                  " s after the previous process event: one blind, two changes";
        return;
    }
    lastProcessAt_ = t;
    ++changes_;
    if (name == expectedProcess_) {
        pendingRequest_.clear();
        expectedProcess_.clear();
    } else if (!expectedProcess_.empty()) {
        broken_ = name + " where " + pendingRequest_ + " asked for " + expectedProcess_;
        return;
    } else if (name != "PROCESS_EXITGAME") {
        // Only leaving for the map has requests without an event of their own (the back key on the
        // result screen, the yes of the exit box, the ok of the all-clear box).
        broken_ = name + " that nobody asked for";
        return;
    }
    if (name == "PROCESS_EXITGAME") solvePending_ = false; // the player left the level
    if (name == "PROCESS_CLEAR") {
        resultPending_ = true;
        ++results_;
    } else {
        resultPending_ = false;
    }
}

std::string TraceInvariants::check(double now, const Screens& screens)
{
    if (!broken_.empty()) return fail(broken_);
    if (!pendingRequest_.empty()) {
        if (pendingRequest_ == "NEXT_LEVEL" && screens.allClearBoxUp) {
            pendingRequest_.clear(); // the last level: the all-clear box instead of a blind
            expectedProcess_.clear();
        } else if (now - requestedAt_ > kBlindCloses + kSlack) {
            return fail(pendingRequest_ + " at " + std::to_string(requestedAt_) + " has had no " +
                        expectedProcess_);
        }
    }
    if (solvePending_ && now - solvedAt_ > kLongestPlayOut + kSlack)
        return fail("the level solved at " + std::to_string(solvedAt_) + " never reached CLEAR_LEVEL");
    if (resultPending_) {
        if (!screens.resultScreen) return fail("PROCESS_CLEAR made no result screen");
        resultPending_ = false;
    }
    return {};
}

std::string TraceInvariants::onSessionEnd()
{
    if (!broken_.empty()) return fail(broken_);
    if (!pendingRequest_.empty())
        return fail("the game ended while " + pendingRequest_ + " waited for " + expectedProcess_);
    if (solvePending_) return fail("the game ended while a solved level waited for its result");
    return {};
}
