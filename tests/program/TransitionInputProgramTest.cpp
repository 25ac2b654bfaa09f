// Impatient input during screen changes, played through the real program: a back key or a tap
// while a level clears, while the blind runs, as the HUD pops in, or in the middle of a drag.
// Each row replays one case with its expected trace, then sends the same key or tap at every
// frame from the moment the change starts until 0.1 s after it has ended (an animation's end
// and the next frame are moments of their own), and checks that every run ends where the player
// can see the screen and go on.
#include "ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

namespace {

// On the default 540 x 960 headless frame the visible area is 270 x 480 design units.
// The map's current level stands in the middle; the help page's start button lies at (135, 132).
const char* const kTapCurrentLevel = "tap 135 240\n";
const char* const kTapHelpStart = "tap 135 132\n";
// The HUD's restart and menu buttons, the level-menu button of the map, and the result screen's
// next and retry buttons.
const char* const kTapRestart = "tap 105.5 440\n";
const char* const kTapHint = "tap 155 440\n";
const char* const kTapMenu = "tap 243 439.5\n";
const char* const kTapLevelMenu = "tap 245.7 455.7\n";
const char* const kTapNext = "tap 135 192.75\n";
const char* const kTapRetry = "tap 68.2 220.4\n";
// Yes and no of a message box.
const char* const kTapYes = "tap 93 182\n";
const char* const kTapNo = "tap 177 182\n";

// The path of level 1 (2 x 2) and of level 2 (3 x 2), tile centre to tile centre, in the order of
// the levels' own rows.
const std::vector<std::pair<float, float>> kLevelOnePath = {{77, 272}, {193, 272}, {193, 157}, {77, 157}};
const std::vector<std::pair<float, float>> kLevelTwoPath = {
    {57.7f, 253.2f}, {135, 253.2f}, {57.7f, 175.8f}, {135, 175.8f}, {212.3f, 253.2f}, {212.3f, 175.8f}};

// From start-up to a level's board with its help page closed.
std::string openLevel()
{
    return std::string("wait 1\n") + kTapCurrentLevel + "wait 2.5\n" + kTapHelpStart + "wait 0.6\n";
}

std::string waitFor(float seconds)
{
    std::ostringstream s;
    s << "wait " << seconds << "\n";
    return s.str();
}

// The path as one drag: down on the first tile, a move every frame, `probe` sent once `probeAt`
// seconds have passed since the finger went down (a negative time sends none), up on the last tile.
std::string drawPath(const std::vector<std::pair<float, float>>& path, float probeAt = -1,
                     const std::string& probe = "")
{
    constexpr int kFramesPerStep = 6; // 0.1 s from tile to tile
    std::ostringstream s;
    s << "down " << path[0].first << " " << path[0].second << "\n";
    bool sent = probeAt < 0;
    int frame = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        for (int f = 1; f <= kFramesPerStep; ++f) {
            if (!sent && frame / 60.0f >= probeAt - 1e-4f) {
                s << probe;
                sent = true;
            }
            const float t = static_cast<float>(f) / kFramesPerStep;
            s << "move " << path[i - 1].first + (path[i].first - path[i - 1].first) * t << " "
              << path[i - 1].second + (path[i].second - path[i - 1].second) * t << "\nwait 0.0167\n";
            ++frame;
        }
    }
    if (!sent) s << probe;
    s << "up " << path.back().first << " " << path.back().second << "\n";
    return s.str();
}

// What a run says about screens: the named events but the progress, tile and background ones,
// stored settings, scores, the end of the program and each message box that opened.
std::vector<std::string> flowOf(const ProgramResult& r)
{
    std::vector<std::string> flow;
    for (const auto& line : r.lines()) {
        const std::string what = line.substr(line.find(' ') + 1);
        // The progress and the kept path follow every step of the path, and the records the clock,
        // not the screens.
        if (what.rfind("event UPDATE_PROCESS", 0) == 0 || what.rfind("event CLEAR_TILE_EVENT", 0) == 0 ||
            what.rfind("event UPDATE_BACKGROUND", 0) == 0 || what.rfind("setting PLAY_PATH", 0) == 0 ||
            what.rfind("setting RECORD_", 0) == 0 || what.rfind("setting TIME_PLAYED", 0) == 0)
            continue;
        if (what.rfind("event ", 0) == 0 || what.rfind("setting ", 0) == 0 ||
            what.rfind("platform submitScore", 0) == 0 || what == "platform quit")
            flow.push_back(what);
        else if (what == "sound res/sounds/openwindow.wav")
            flow.push_back("message box");
    }
    return flow;
}

int count(const std::vector<std::string>& flow, const std::string& what)
{
    return static_cast<int>(std::count(flow.begin(), flow.end(), what));
}

struct Case {
    const char* name;
    int savedLevel; // written to the settings first; 0 keeps a fresh store
    // The whole script with the probe sent `offset` seconds after the change began.
    std::function<std::string(float offset)> script;
    float tracedAt;   // the offset the expected trace belongs to
    float lastOffset; // 0.1 s after the change has ended
    std::vector<std::string> expected;
    // At every offset: how often each of these lines appears.
    std::vector<std::pair<std::string, int>> counts;
    // At every offset, beyond the counts; empty when there is nothing more to say.
    std::function<void(const std::vector<std::string>& flow)> check;
};

size_t indexOf(const std::vector<std::string>& flow, const std::string& what)
{
    return static_cast<size_t>(std::find(flow.begin(), flow.end(), what) - flow.begin());
}

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<std::string> kOpenLevelTwo = {"event SELECT_LEVEL",       "event SHOW_GAME",
                                                "event REMOVE_LEVELSELECT", "event SHOW_HELP",
                                                "event HIDE_HELP",          "event REMOVE_HELP"};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kLevelTwoCleared = {
    "setting IMAGECACHE_STD 3", "platform submitScore mirrowend.levels_cleared 2", "event CLEAR_LEVEL",
    "event PROCESS_CLEAR", "event REMOVE_PLAY"};

const Case kCases[] = {
    {"RestartWhileTheSolvedLevelClears",
     2,
     [](float t) { return openLevel() + drawPath(kLevelTwoPath) + waitFor(t) + kTapRestart + "wait 4\n"; },
     0.3f,
     // 0.25 + 5 x 0.05 + 1.0 s of play-out, 0.3 s closing and 0.5 s opening of the blind
     2.4f,
     join(kOpenLevelTwo, kLevelTwoCleared),
     {{"event CLEAR_LEVEL", 1}, {"event PROCESS_CLEAR", 1}, {"event RESET_GAME", 0}}},
    {"MenuWhileTheSolvedLevelClears",
     2,
     [](float t) { return openLevel() + drawPath(kLevelTwoPath) + waitFor(t) + kTapMenu + "wait 4\n"; },
     0.3f,
     2.4f,
     join(kOpenLevelTwo, kLevelTwoCleared),
     {{"event CLEAR_LEVEL", 1}, {"event PROCESS_CLEAR", 1}, {"event SHOW_OPTION", 0}}},
    // The box takes the finger off the board: the level is not solved under it, and its no
    // button gives the board back, where the level is solved as usual.
    {"BackKeyInTheMiddleOfADrag",
     2,
     [](float t) {
         // A touch on the start tile cuts back whatever the first drag left of the path.
         return openLevel() + drawPath(kLevelTwoPath, t, "key back\n") + "wait 0.5\n" + kTapNo +
                "wait 0.5\n" + "tap 57.7 253.2\nwait 0.2\n" + drawPath(kLevelTwoPath) + "wait 4\n";
     },
     0.1f,
     0.6f,
     join(join(kOpenLevelTwo, {"message box", "event REMOVE_MESSAGEBOX"}), kLevelTwoCleared),
     {{"event CLEAR_LEVEL", 1}, {"event PROCESS_CLEAR", 1}},
     // A key after the solving step finds the result final and opens nothing; a key before it
     // opens the box, and the level is solved only after the box has gone.
     [](const std::vector<std::string>& flow) {
         if (count(flow, "message box") == 0) return;
         EXPECT_EQ(count(flow, "message box"), 1);
         EXPECT_LT(indexOf(flow, "event REMOVE_MESSAGEBOX"),
                   indexOf(flow, "platform submitScore mirrowend.levels_cleared 2"));
     }},
    // Level 1's help opens over the new board as usual, its start button works, and only then
    // does the back key ask to leave; yes leads back to the map.
    {"BackKeySoonAfterTappingALevel",
     0,
     [](float t) {
         return std::string("wait 1\n") + kTapCurrentLevel + waitFor(t) + "key back\nwait 3\n" +
                kTapHelpStart + "wait 0.6\nkey back\nwait 0.5\n" + kTapYes + "wait 1.5\n";
     },
     0.4f,
     1.2f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP",
      "event HIDE_HELP", "event REMOVE_HELP", "message box", "event PROCESS_EXITGAME",
      "event REMOVE_MESSAGEBOX"},
     {{"message box", 1}, {"event HIDE_HELP", 1}, {"event PROCESS_EXITGAME", 1}, {"platform quit", 0}}},
    // The box slides out after yes and the blind closes: a second yes acts no more.
    {"YesTwiceOnTheExitBox",
     0,
     [](float t) {
         return openLevel() + "key back\nwait 0.4\n" + kTapYes + waitFor(t) + kTapYes + "wait 2\n";
     },
     0.1f,
     0.4f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP",
      "event HIDE_HELP", "event REMOVE_HELP", "message box", "event PROCESS_EXITGAME",
      "event REMOVE_MESSAGEBOX"},
     {{"event PROCESS_EXITGAME", 1}, {"platform quit", 0}}},
    // Leaving the level the moment its HUD has popped in: the HUD's buttons stay hidden on the
    // level map, and a tap where the hint button stood does nothing there.
    {"LeaveAsTheHudPopsIn",
     5,
     [](float t) {
         return std::string("key enter\n") + waitFor(t) + "key back\nkey enter\nwait 3\n" + kTapHint +
                "wait 1\n";
     },
     1.1f,
     1.7f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP", "message box",
      "event PROCESS_EXITGAME", "event REMOVE_MESSAGEBOX"},
     {},
     // Before the blind has opened the back key is not taken and the tap shows the hint on the
     // board; once the box has led back to the map, nothing of the HUD answers there.
     [](const std::vector<std::string>& flow) {
         const size_t exit = indexOf(flow, "event PROCESS_EXITGAME");
         for (size_t i = exit; i < flow.size(); ++i)
             EXPECT_TRUE(flow[i].rfind("event REMOVE_", 0) == 0 || flow[i] == "event PROCESS_EXITGAME")
                 << flow[i] << " after leaving the level";
         if (exit == flow.size()) {
             EXPECT_EQ(count(flow, "event SHOW_HINT"), 1);
         }
     }},
    {"LevelMenuDuringTheBlind",
     0,
     [](float t) {
         return std::string("wait 1\n") + kTapCurrentLevel + waitFor(t) + kTapLevelMenu + "wait 3\n" +
                kTapHelpStart + "wait 1\n";
     },
     0.1f,
     1.2f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP",
      "event HIDE_HELP", "event REMOVE_HELP"},
     {{"event SHOW_OPTION", 0}, {"event HIDE_HELP", 1}}},
    {"BackKeyAfterNext",
     0,
     [](float t) {
         return openLevel() + drawPath(kLevelOnePath) + "wait 4\n" + kTapNext + waitFor(t) +
                "key back\nwait 3\n" + kTapHelpStart + "wait 1\n";
     },
     0.1f,
     1.2f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP",
      "event HIDE_HELP", "event REMOVE_HELP", "setting IMAGECACHE_STD 2",
      "platform submitScore mirrowend.levels_cleared 1", "event CLEAR_LEVEL", "event PROCESS_CLEAR",
      "event REMOVE_PLAY", "event NEXT_LEVEL", "event PROCESS_NEXTLEVEL", "event REMOVE_CLEAR",
      "event SHOW_HELP", "event HIDE_HELP", "event REMOVE_HELP"},
     {{"event PROCESS_NEXTLEVEL", 1}, {"event PROCESS_EXITGAME", 0}, {"event HIDE_HELP", 2}}},
    {"RetryAfterNext",
     0,
     [](float t) {
         return openLevel() + drawPath(kLevelOnePath) + "wait 4\n" + kTapNext + waitFor(t) + kTapRetry +
                "wait 3\n" + kTapHelpStart + "wait 1\n";
     },
     0.1f,
     1.2f,
     {"event SELECT_LEVEL", "event SHOW_GAME", "event REMOVE_LEVELSELECT", "event SHOW_HELP",
      "event HIDE_HELP", "event REMOVE_HELP", "setting IMAGECACHE_STD 2",
      "platform submitScore mirrowend.levels_cleared 1", "event CLEAR_LEVEL", "event PROCESS_CLEAR",
      "event REMOVE_PLAY", "event NEXT_LEVEL", "event PROCESS_NEXTLEVEL", "event REMOVE_CLEAR",
      "event SHOW_HELP", "event HIDE_HELP", "event REMOVE_HELP"},
     {{"event PROCESS_NEXTLEVEL", 1},
      {"event RETRY_LEVEL", 0},
      {"event PROCESS_RETRY", 0},
      {"event HIDE_HELP", 2}}},
};

class TransitionInputProgramTest : public ProgramRun, public ::testing::WithParamInterface<Case> {
  protected:
    ProgramResult playAt(float offset)
    {
        std::filesystem::remove_all(path("data"));
        std::filesystem::create_directories(path("data"));
        if (GetParam().savedLevel > 0)
            write("data/settings.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>IMAGECACHE_STD</key><integer>" +
                      std::to_string(GetParam().savedLevel) + "</integer></dict></plist>\n");
        return play(GetParam().script(offset));
    }
};

TEST_P(TransitionInputProgramTest, EndsWhereThePlayerCanGoOnAtEveryMomentOfTheChange)
{
    const Case& c = GetParam();
    ProgramResult r = playAt(c.tracedAt);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(flowOf(r), c.expected) << r.out;

    // Every frame of the change, at the program's 60 frames a second.
    constexpr float kFrame = 1.0f / 60;
    const int steps = static_cast<int>(c.lastOffset / kFrame + 0.5f);
    for (int i = 0; i <= steps; ++i) {
        const float offset = kFrame * static_cast<float>(i);
        r = playAt(offset);
        ASSERT_EQ(r.exitCode, 0) << "at " << offset << " s: " << r.err;
        const auto flow = flowOf(r);
        for (const auto& [line, n] : c.counts)
            EXPECT_EQ(count(flow, line), n) << line << ", with the probe " << offset << " s in:\n" << r.out;
        if (c.check) {
            SCOPED_TRACE(testing::Message() << "with the probe " << offset << " s in:\n" << r.out);
            c.check(flow);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Impatient, TransitionInputProgramTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
