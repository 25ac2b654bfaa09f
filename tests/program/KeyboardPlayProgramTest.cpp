// Keyboard play from outside: every key stands for a touch, so a run played with keys traces the
// same happenings, in the same order, as the run played with the touches they stand for: a whole
// level of each family drawn with the arrows (and the diagonal keys), the board's other keys, the
// level map and a message box.
#include "BoardLayout.h"
#include "ProgramRun.h"

#include <algorithm>

namespace {

// The trace without its time stamps (the key runs need no time to draw), without log lines and
// without the times kept as records, which follow the clock; the steps kept must agree.
std::vector<std::string> happenings(const ProgramResult& r)
{
    std::vector<std::string> v;
    for (const auto& l : r.lines()) {
        const std::string what = l.substr(l.find(' ') + 1);
        if (what.rfind("setting RECORD_TIME_", 0) == 0 || what.rfind("setting TIME_PLAYED", 0) == 0) continue;
        if (what.rfind("log ", 0) != 0) v.push_back(what);
    }
    return v;
}

bool contains(const std::vector<std::string>& lines, const std::string& start)
{
    for (const auto& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

// The key for a step between neighbours: the arrows, and Home, Page Up, End and Page Down for
// the diagonals up-left, up-right, down-left and down-right.
std::string keyFor(const Cell& from, const Cell& to)
{
    const int dx = to.first - from.first, dy = to.second - from.second;
    static const char* const names[3][3] = {
        {"end", "left", "home"}, {"down", "", "up"}, {"pagedown", "right", "pageup"}};
    return names[dx + 1][dy + 1];
}

// The help page's start button, and the HUD's restart, hint and help buttons, on the default
// 270 x 480 visible area (the HUD's buttons share the width right of its badge evenly).
const char* const kHelpStart = "135 132";
std::string hudButton(int index)
{
    const float b = 0.25f * 270, s = 0.5f * b, right = 1.1f * b, gap = (270 - right - 4 * s) / 4;
    const float x = right + gap + s / 2 + static_cast<float>(index) * (gap + s);
    return std::to_string(x) + " " + std::to_string(480 - 0.6f * b);
}

class KeyboardPlayProgramTest : public ProgramRun {
  protected:
    // Runs both scripts, each with its own settings unlocking `unlocked`, and returns their
    // happenings.
    std::pair<std::vector<std::string>, std::vector<std::string>>
    both(const std::string& keys, const std::string& touches, int unlocked, const std::string& args = "")
    {
        std::filesystem::create_directories(path("keys"));
        std::filesystem::create_directories(path("touches"));
        write("keys/settings.plist", settingsUnlocking(unlocked));
        write("touches/settings.plist", settingsUnlocking(unlocked));
        write("keys.txt", keys);
        write("touches.txt", touches);
        ProgramResult k = run("--headless --trace --script " + path("keys.txt") + " --data-dir " +
                              path("keys") + " " + args);
        ProgramResult t = run("--headless --trace --script " + path("touches.txt") + " --data-dir " +
                              path("touches") + " " + args);
        EXPECT_EQ(k.exitCode, 0) << k.err;
        EXPECT_EQ(t.exitCode, 0) << t.err;
        return {happenings(k), happenings(t)};
    }
};

TEST_F(KeyboardPlayProgramTest, EachFamilysLevelDrawnWithKeysTracesAsDrawnWithTouches)
{
    // Black with hidden tiles and an obstacle, Numberlink with diagonals, Varavave with a tile
    // crossed twice and a start the player picks (Enter on the key cursor, which starts on the
    // first tile of the row).
    for (int level : {25, 2, 6}) {
        const BoardLayout board(level);
        const auto cells = board.path();
        ASSERT_GE(cells.size(), 3u) << level;
        std::string keys = "wait 1.5\nkey enter\nwait 0.6\n";
        std::string touches = "wait 1.5\ntap " + std::string(kHelpStart) + "\nwait 0.6\n";
        if (board.type() == 2) keys += "key enter\n";
        for (size_t i = 1; i < cells.size(); ++i) {
            keys += "key " + keyFor(cells[i - 1], cells[i]) + "\nwait 0.2\n";
            touches += "drag " + board.at(cells[i - 1]) + " " + board.at(cells[i]) + " over 0.1\nwait 0.1\n";
        }
        keys += "wait 4\n";
        touches += "wait 4\n";
        const auto [byKeys, byTouches] = both(keys, touches, 25, "--level " + std::to_string(level));
        EXPECT_TRUE(contains(byKeys, "event HIDE_HELP")) << "level " << level << ": the help did not close";
        EXPECT_TRUE(contains(byKeys, "event CLEAR_LEVEL")) << "level " << level << ": not solved by keys";
        EXPECT_EQ(byKeys, byTouches) << "level " << level;
    }
}

TEST_F(KeyboardPlayProgramTest, TheBoardsOtherKeysTraceAsTheTapsTheyStandFor)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    ASSERT_GE(cells.size(), 4u);
    const std::string start = "wait 1.5\nkey enter\nwait 0.6\nkey " + keyFor(cells[0], cells[1]) + "\nkey " +
                              keyFor(cells[1], cells[2]) + "\nkey " + keyFor(cells[2], cells[3]) +
                              "\nwait 0.2\n";
    // Backspace cuts back to the entry before the head; H shows and hides the hint; R restarts;
    // F1 opens the help page, and Enter closes it.
    const std::string keys = start +
                             "key backspace\nwait 0.2\nkey h\nwait 1\nkey h\nwait 0.3\nkey r\nwait 0.3\n"
                             "key f1\nwait 1\nkey enter\nwait 1\n";
    const std::string touches = start + "tap " + board.at(cells[2]) + "\nwait 0.2\ntap " + hudButton(1) +
                                "\nwait 1\ntap " + hudButton(1) + "\nwait 0.3\ntap " + hudButton(0) +
                                "\nwait 0.3\ntap " + hudButton(2) + "\nwait 1\ntap " + kHelpStart +
                                "\nwait 1\n";
    const auto [byKeys, byTouches] = both(keys, touches, 25, "--level 25");
    for (const char* event :
         {"event RESET_GAME", "event SHOW_HINT", "event SHOW_HELP text 1", "event HIDE_HELP"})
        EXPECT_TRUE(contains(byKeys, event)) << event;
    EXPECT_EQ(byKeys, byTouches);
}

TEST_F(KeyboardPlayProgramTest, OnTheMapArrowsFlickTheChainEnterOpensTheCurrentLevelAndAnswersAMessageBox)
{
    // The map opens on the current level, 3, in the middle (135, 240). Up brings higher levels in
    // from above: the chain moves down, as under a finger drawn a little downwards.
    const auto [scrolled, dragged] = both(
        "wait 1\nkey up\nwait 2\nkey down\nwait 2\nkey back\nwait 0.5\nkey enter\n",
        "wait 1\ndown 135 240\nmove 135 232\nup 135 232\nwait 2\ndown 135 240\nmove 135 248\nup 135 248\n"
        "wait 2\nkey back\nwait 0.5\ntap 93 182\n",
        3);
    EXPECT_EQ(std::count(scrolled.begin(), scrolled.end(), "event UPDATE_BACKGROUND int 4"), 1);
    EXPECT_EQ(std::count(scrolled.begin(), scrolled.end(), "event UPDATE_BACKGROUND int 3"), 1);
    EXPECT_TRUE(contains(scrolled, "platform quit")) << "Enter is the message box's first button";
    EXPECT_EQ(scrolled, dragged);
    // Space, pressed on the map to open a level, does not answer the box: the box stays.
    const auto [spaced, waited] =
        both("wait 1\nkey back\nwait 0.5\nkey space\nwait 1\n", "wait 1\nkey back\nwait 0.5\nwait 1\n", 3);
    EXPECT_FALSE(contains(spaced, "platform quit"));
    EXPECT_EQ(spaced, waited);

    const auto [opened, tapped] = both("wait 1\nkey enter\nwait 2\n", "wait 1\ntap 135 240\nwait 2\n", 3);
    EXPECT_TRUE(contains(opened, "event SELECT_LEVEL"));
    EXPECT_TRUE(contains(opened, "event SHOW_GAME"));
    EXPECT_EQ(opened, tapped);
}

TEST_F(KeyboardPlayProgramTest, EnterOpensTheMapsCurrentLevelAsATapOnItsButtonWhereverTheChainHasCarriedIt)
{
    // Each run moves the chain (or comes back to the map from an earlier level), then presses
    // Enter; it traces as the same start with a tap on the current level's button in the middle,
    // but for the background drifts the moving posts before the level opens.
    struct Case {
        const char* what;
        int unlocked;
        const char* args;
        const char* keys;    // up to the Enter
        const char* touches; // up to the tap
        const char* tap;
        int drifts;
    } cases[] = {
        {"a short flick leaves the button under the return arrow", 120, "--window 320x480",
         "wait 1\ndrag 160 240 160 222 over 0.05\nwait 3\n", "wait 1\n", "160 240", 1},
        // The chain runs on a set share of the flick a frame, so how far a wheel step carries it
        // depends on the frame rate: at 60 it overshoots the arrow, at 30 three quick steps stop under it.
        {"three quick wheel steps at 30 frames a second leave it there too", 120, "--window 320x480 --fps 30",
         "wait 1\nwheel -1\nwait 0.1\nwheel -1\nwait 0.1\nwheel -1\nwait 4\n", "wait 1\n", "160 240", 3},
        {"a long flick carries it out of the window", 120, "--window 320x480",
         "wait 1\ndrag 160 30 160 470 over 0.05\nwait 5\n", "wait 1\n", "160 240", 1},
        {"back from level 2 with 5 unlocked, the map's current level is 2", 5, "--level 2",
         "wait 1.5\nkey enter\nwait 1\nkey back\nwait 0.5\nkey enter\nwait 2\n",
         "wait 1.5\nkey enter\nwait 1\nkey back\nwait 0.5\nkey enter\nwait 2\n", "135 240", 0},
    };
    for (const auto& c : cases) {
        auto [byKey, byTap] =
            both(std::string(c.keys) + "key enter\nwait 2\n",
                 std::string(c.touches) + "tap " + c.tap + "\nwait 2\n", c.unlocked, c.args);
        const auto opened = std::find(byKey.begin(), byKey.end(), "event SELECT_LEVEL");
        if (opened == byKey.end()) {
            ADD_FAILURE() << c.what << ": Enter opened no level";
            continue;
        }
        const auto drift = [](const std::string& l) { return l.rfind("event UPDATE_BACKGROUND", 0) == 0; };
        EXPECT_EQ(std::count_if(byKey.begin(), opened, drift), c.drifts) << c.what;
        byKey.erase(std::remove_if(byKey.begin(), opened, drift), opened);
        EXPECT_EQ(byKey, byTap) << c.what;
    }
}

TEST_F(KeyboardPlayProgramTest, TheWheelFlicksTheLevelMapAsTheUpAndDownKeysDo)
{
    // A step away from the user is Up, towards the user Down: the same drifts, and the chain
    // stands where the keys leave it.
    const std::string wheelShot = path("wheel.png"), keyShot = path("keys.png");
    const auto [wheeled, keyed] =
        both("wait 1\nwheel 1\nwait 2\nwheel -1\nwait 0.5\nwheel -1\nwait 2\nshot " + wheelShot + "\n",
             "wait 1\nkey up\nwait 2\nkey down\nwait 0.5\nkey down\nwait 2\nshot " + keyShot + "\n", 30,
             "--seed 7");
    EXPECT_EQ(std::count(wheeled.begin(), wheeled.end(), "event UPDATE_BACKGROUND int 3"), 1);
    EXPECT_EQ(std::count(wheeled.begin(), wheeled.end(), "event UPDATE_BACKGROUND int 4"), 2);
    EXPECT_EQ(wheeled, keyed);
    std::ifstream a(wheelShot, std::ios::binary), b(keyShot, std::ios::binary);
    const std::string wheelBytes(std::istreambuf_iterator<char>(a), {}),
        keyBytes(std::istreambuf_iterator<char>(b), {});
    ASSERT_FALSE(wheelBytes.empty());
    EXPECT_EQ(wheelBytes, keyBytes);
}

} // namespace
