// Play scripts: what each command turns into on the frame timeline, how drags are cut into
// moves, and the messages for malformed lines.
#include "engine/platform/Script.h"
#include "engine/platform/ScriptCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Script;
using engine::ScriptStep;
using engine::Vec2;
using Kind = ScriptStep::Kind;

namespace {

// Parses a script that must be well formed and walks it to its end, so the tests see expanded
// steps and not commands. A failed parse is reported but does not stop the test; callers that
// index the steps must check their number first.
std::vector<ScriptStep> parse(const std::string& text, int fps = 60)
{
    Script s;
    std::string error;
    EXPECT_TRUE(s.parse(text, fps, error)) << error;
    std::vector<ScriptStep> steps;
    engine::ScriptCursor cursor(s);
    // The cursor refills the same step each time and returns false at the end; push_back keeps a
    // copy.
    for (ScriptStep step; cursor.next(step);)
        steps.push_back(step);
    return steps;
}

// Adds up the frames of the Frames steps alone. A wait of no frames counts 0 whether it gives a
// step of zero frames or no step.
long long frameCount(const std::vector<ScriptStep>& steps)
{
    long long n = 0;
    for (const auto& s : steps)
        if (s.kind == Kind::Frames) n += s.frames;
    return n;
}

} // namespace

TEST(ScriptTest, WaitRoundsToWholeFramesAtTheFrameRate)
{
    // Durations go to the nearest frame: 0.01 s at 60 fps is 0.6 and gives 1, 0.008 s is 0.48 and
    // gives 0. The two waits at 24 fps give 60 + 12 = 72.
    struct Case {
        const char* text;
        int fps;
        long long frames;
    } cases[] = {
        {"wait 1", 60, 60},    {"wait 1", 30, 30}, {"wait 0.5", 60, 30},           {"wait 0.01", 60, 1},
        {"wait 0.008", 60, 0}, {"wait 0", 60, 0},  {"wait 2.5\nwait 0.5", 24, 72},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frameCount(parse(c.text, c.fps)), c.frames) << c.text << " @" << c.fps;
}

TEST(ScriptTest, CommentsBlankLinesAndCarriageReturnsAreSkippedButCounted)
{
    auto steps = parse("# a comment\n\n   \r\nwait 1 # one second\r\nkey back\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Kind::Frames);
    EXPECT_EQ(steps[0].line, 4);
    EXPECT_EQ(steps[1].kind, Kind::KeyBack);
    EXPECT_EQ(steps[1].line, 5);
}

TEST(ScriptTest, KeyNamesBecomeTheirKeyCodes)
{
    // The back key has a step kind of its own; the other two share Kind::Key and differ by their
    // code.
    auto steps = parse("key left\nkey f1\nkey back\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, Kind::Key);
    EXPECT_EQ(steps[0].key, engine::KeyCode::KEY_LEFT_ARROW);
    EXPECT_EQ(steps[1].key, engine::KeyCode::KEY_F1);
    EXPECT_EQ(steps[2].kind, Kind::KeyBack);
}

TEST(ScriptTest, TapIsDownOneFrameThenUpAtThePoint)
{
    // The frame between down and up is what makes the press last: without it both would fall in
    // the same frame.
    auto steps = parse("tap 12.5 -3");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, Kind::Down);
    EXPECT_EQ(steps[0].point, Vec2(12.5f, -3));
    EXPECT_EQ(steps[1].kind, Kind::Frames);
    EXPECT_EQ(steps[1].frames, 1);
    EXPECT_EQ(steps[2].kind, Kind::Up);
    EXPECT_EQ(steps[2].point, Vec2(12.5f, -3));
}

TEST(ScriptTest, SingleCommandsKeepTheirArguments)
{
    // Eleven lines give eleven steps, one each, so the index of a step is that of its line. In the
    // last line the runs of blanks and the tab shrink to single spaces, and the comment is
    // dropped.
    auto steps =
        parse("down 1 2\nmove 3 4\nup 5 6\nbackground\nforeground\nshot out/a.png\nwheel -3\nwheel 1\nquit\n"
              "text 8c1-sc\ntext  a\tb  c # typed");
    ASSERT_EQ(steps.size(), 11u);
    Kind kinds[] = {Kind::Down,  Kind::Move,  Kind::Up,   Kind::Background, Kind::Foreground, Kind::Shot,
                    Kind::Wheel, Kind::Wheel, Kind::Quit, Kind::Text,       Kind::Text};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(steps[1].point, Vec2(3, 4));
    EXPECT_EQ(steps[5].file, "out/a.png");
    EXPECT_EQ(steps[6].steps, -3);
    EXPECT_EQ(steps[7].steps, 1);
    EXPECT_EQ(steps[9].text, "8c1-sc");
    EXPECT_EQ(steps[10].text, "a b c") << "the words, one space between each";
}

// The drag as a finger would give it: its frames, and every point it passes in order.
struct Drag {
    long long frames = 0;
    std::vector<Vec2> points; // down, moves, up
    // Counts the moves since the latest Frames step. At the end it tells whether the last frame of
    // the drag had its move, and just one.
    int movesInLastFrame = 0;
};

// Parses one drag command and gathers its steps into a Drag, checking on the way that it starts
// with a down, ends with an up and holds nothing but touches and frames.
Drag dragOf(const std::string& line, int fps = 60)
{
    Drag d;
    auto steps = parse(line, fps);
    EXPECT_GE(steps.size(), 2u);
    // The expectation above does not stop the test, and front() and back() must not be called on
    // an empty vector.
    if (steps.size() < 2) return d;
    EXPECT_EQ(steps.front().kind, Kind::Down);
    EXPECT_EQ(steps.back().kind, Kind::Up);
    for (const auto& s : steps) {
        if (s.kind == Kind::Frames) {
            d.frames += s.frames;
            // A new frame starts the count again, so moves of earlier frames do not add up.
            d.movesInLastFrame = 0;
        } else {
            EXPECT_TRUE(s.kind == Kind::Down || s.kind == Kind::Move || s.kind == Kind::Up);
            if (s.kind == Kind::Move) ++d.movesInLastFrame;
            d.points.push_back(s.point);
        }
    }
    return d;
}

TEST(ScriptTest, DragMovesOnceAFrameSpreadEvenlyOverItsDuration)
{
    // The step is the whole path's length over its frames: 0.3 s at 60 fps is 18 frames, and 90 /
    // 18 = 5. In the drag with a corner, 200 units over 18 frames put the corner on the ninth
    // move, so no step cuts across it and the straight distances stay equal.
    struct Case {
        const char* line;
        int fps;
        long long frames;
        float step; // the distance between two moves
    } cases[] = {
        {"drag 0 0 90 0", 60, 18, 5},                      // default 0.3 s
        {"drag 0 0 100 0 over 1", 60, 60, 100.0f / 60},    // slow
        {"drag 0 0 300 400 over 0.05", 60, 3, 500.0f / 3}, // fast: a flick
        {"drag 0 0 0 100 100 100 over 0.6", 30, 18, 200.0f / 18},
        {"drag 10 10 10 10", 60, 18, 0},     // no distance at all
        {"drag 0 0 50 0 over 0", 60, 1, 50}, // at least one frame
    };
    for (const auto& c : cases) {
        Drag d = dragOf(c.line, c.fps);
        EXPECT_EQ(d.frames, c.frames) << c.line;
        EXPECT_EQ(d.points.size(), static_cast<size_t>(c.frames) + 2)
            << c.line << ": down, a move a frame, up";
        EXPECT_EQ(d.movesInLastFrame, 1) << c.line;
        // The loop leaves out the last point, the up, which lies where the last move ended and so
        // at distance 0. With 18 frames there are 20 points, and i runs from 1 to 18.
        for (size_t i = 1; i + 1 < d.points.size(); ++i)
            EXPECT_NEAR(d.points[i].distance(d.points[i - 1]), c.step, 1e-3f) << c.line << " #" << i;
    }
}

TEST(ScriptTest, DragReachesEveryCornerOnAFrameOfItsOwn)
{
    // 0.2 s at 60 fps is 12 frames over 113 units: the legs of 33, 47 and 33 get 4, 4 and 4.
    Drag d = dragOf("drag 0 0 0 33 47 33 47 0 over 0.2");
    // One down, twelve moves and one up. At an even pace the corners would come after 3.5 and 8.5
    // frames, just over and just under; the nearest whole frames are 4 and 8, the indices checked
    // below.
    ASSERT_EQ(d.points.size(), 14u);
    EXPECT_EQ(d.points.front(), Vec2(0, 0));
    EXPECT_EQ(d.points[4], Vec2(0, 33));
    EXPECT_EQ(d.points[8], Vec2(47, 33));
    EXPECT_EQ(d.points[12], Vec2(47, 0)) << "the last move is at the end, so the up does not jump";
    EXPECT_EQ(d.points.back(), Vec2(47, 0));
    // More corners than frames: the drag lasts a frame a leg.
    Drag corners = dragOf("drag 0 0 10 0 10 10 0 10 0 0 over 0.02");
    // 0.02 s at 60 fps is 1.2 frames, too few for four legs, so the drag is lengthened to 4. The
    // six points are the down, a move to the end of each leg, and the up.
    EXPECT_EQ(corners.frames, 4);
    EXPECT_EQ(corners.points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}));
}

TEST(ScriptTest, AHugeDragIsExpandedOnlyAsItIsWalked)
{
    // A hundred million frames of moves a hundred million units long: nothing is made in advance.
    Script s;
    std::string error;
    // 100000 s at 1000 fps makes 1e8 frames, and the two legs are 2e6 units long, so each move
    // covers 0.02 units.
    ASSERT_TRUE(s.parse("drag 0 0 1000000 0 1000000 1000000 over 100000\nwait 1", 1000, error)) << error;
    // The parsed script holds one command a line, however many steps the cursor will draw from it.
    ASSERT_EQ(s.commands().size(), 2u);
    engine::ScriptCursor cursor(s);
    ScriptStep step;
    ASSERT_TRUE(cursor.next(step));
    EXPECT_EQ(step.kind, Kind::Down);
    // After the down, frames and moves take turns, so 2000 steps are 1000 of each and the last is
    // a move: 1000 * 0.02 = 20.
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(cursor.next(step));
    EXPECT_EQ(step.kind, Kind::Move);
    EXPECT_NEAR(step.point.x, 20.0f, 1e-3f) << "a thousand frames of 2e6 units over 1e8 frames";
}

TEST(ScriptTest, AByteOrderMarkIsSkipped)
{
    // The three bytes are the UTF-8 byte order mark; left in place they would become part of the
    // first word. The last escape ends at the w, which is no hex digit. A command starting with a
    // letter from a to f would need a literal of its own here.
    auto steps = parse("\xEF\xBB\xBFwait 1\nkey back\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].frames, 60);
}

TEST(ScriptTest, MalformedLinesNameTheLineAndWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3 4", "script:2: unknown command 'jump': jump 3 4"},
        {"tap 1", "script:1: tap needs X Y, then optionally 'finger N': tap 1"},
        {"tap 1 2 3", "script:1: tap needs X Y, then optionally 'finger N': tap 1 2 3"},
        {"move one 2", "script:1: 'one' is not a number: move one 2"},
        {"down 1 nan", "script:1: 'nan' is not a number: down 1 nan"},
        {"\n\n  up 4   # lifted\n", "script:3: up needs X Y, then optionally 'finger N': up 4"},
        {"wait", "script:1: wait needs one duration in seconds: wait"},
        {"wait -1", "script:1: wait needs a duration from 0 to 100000 s: wait -1"},
        {"wait 1s", "script:1: '1s' is not a number: wait 1s"},
        {"drag 1 2",
         "script:1: drag needs two or more points X Y, then optionally 'over S' and 'finger N': drag 1 2"},
        {"drag 1 2 3",
         "script:1: drag needs two or more points X Y, then optionally 'over S' and 'finger N': drag 1 2 3"},
        {"drag 1 2 3 4 over", "script:1: drag needs a duration in seconds after 'over': drag 1 2 3 4 over"},
        {"drag 1 2 3 4 over x", "script:1: 'x' is not a number: drag 1 2 3 4 over x"},
        {"drag 1 2 3 4 over -1",
         "script:1: drag needs a duration after 'over' from 0 to 100000 s: drag 1 2 3 4 over -1"},
        {"drag 1 2 3 4 over 100001",
         "script:1: drag needs a duration after 'over' from 0 to 100000 s: drag 1 2 3 4 over 100001"},
        {"move 135 1e30", "script:1: X and Y must lie from -1000000 to 1000000: move 135 1e30"},
        {"drag 0 0 1e20 0", "script:1: X and Y must lie from -1000000 to 1000000: drag 0 0 1e20 0"},
        {"tap -1000001 0", "script:1: X and Y must lie from -1000000 to 1000000: tap -1000001 0"},
        {"shot a.jpg", "script:1: shot needs a file name ending in .png: shot a.jpg"},
        {"shot png", "script:1: shot needs a file name ending in .png: shot png"},
        {"key front", "script:1: 'front' is not a key (back, left, right, up, down, home, end, pageup, "
                      "pagedown, backspace, enter, space, r, h, f1): key front"},
        {"key", "script:1: key needs one key name: key"},
        {"key left right", "script:1: key needs one key name: key left right"},
        {"shot", "script:1: shot needs one file name: shot"},
        {"shot a.png b.png", "script:1: shot needs one file name: shot a.png b.png"},
        {"background now", "script:1: background takes nothing after it: background now"},
        {"quit 0", "script:1: quit takes nothing after it: quit 0"},
        {"wheel", "script:1: wheel needs one number of steps: wheel"},
        {"wheel 1 2", "script:1: wheel needs one number of steps: wheel 1 2"},
        {"wheel up", "script:1: 'up' is not a number: wheel up"},
        {"wheel 0", "script:1: wheel needs a whole number of steps from -100 to 100, not 0: wheel 0"},
        {"wheel 1.5", "script:1: wheel needs a whole number of steps from -100 to 100, not 0: wheel 1.5"},
        {"wheel -101", "script:1: wheel needs a whole number of steps from -100 to 100, not 0: wheel -101"},
        {"text", "script:1: text needs something to type: text"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, 60, error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed parse must leave nothing to play, not even the good lines before the bad one,
        // such as the "wait 1" ahead of the jump.
        EXPECT_TRUE(s.commands().empty()) << c.text;
    }
}

TEST(ScriptTest, AFingerNamesTheTouchOfEveryStepOfItsCommand)
{
    // Scripts count fingers from 1 and touch ids count from 0, so finger 10 is touch 9. A command
    // that names no finger uses touch 0, the same as finger 1.
    struct Case {
        const char* line;
        int finger; // the touch id of every down, move and up
    } cases[] = {
        {"down 1 2", 0},
        {"down 1 2 finger 1", 0},
        {"move 1 2 finger 2", 1},
        {"up 1 2 finger 10", 9},
        {"tap 1 2 finger 3", 2},
        {"drag 0 0 10 0 finger 4", 3},
        {"drag 0 0 10 0 over 0.05 finger 5", 4},
    };
    for (const auto& c : cases) {
        int touches = 0;
        for (const ScriptStep& s : parse(c.line)) {
            // Frames belong to no touch, so their finger is not looked at.
            if (s.kind == Kind::Frames) continue;
            EXPECT_EQ(s.finger, c.finger) << c.line;
            ++touches;
        }
        // Without this count, a line that gave no touches would pass with nothing checked.
        EXPECT_GT(touches, 0) << c.line;
    }
    // No number, one below the range, one above it, a fraction and a word: all get the same
    // message.
    const char* bad[] = {"tap 1 2 finger", "tap 1 2 finger 0", "down 1 2 finger 11", "up 1 2 finger 1.5",
                         "drag 0 0 10 0 finger two"};
    for (const char* line : bad) {
        Script s;
        std::string error;
        EXPECT_FALSE(s.parse(line, 60, error)) << line;
        EXPECT_EQ(error, std::string("script:1: 'finger' needs a number from 1 to 10: ") + line);
    }
}

TEST(ScriptTest, AMessageQuotesAShortPrintableLine)
{
    Script s;
    std::string error;
    // A ten-megabyte word: the message stays one short line.
    EXPECT_FALSE(s.parse("jump" + std::string(10'000'000, 'x'), 60, error));
    // The two quotes have limits of their own. The word is cut to 21 characters and three dots, 24
    // in all; the line to 77 and three dots, 80 in all.
    EXPECT_EQ(error, "script:1: unknown command 'jump" + std::string(17, 'x') + "...': jump" +
                         std::string(73, 'x') + "...");
    // Control bytes and broken UTF-8 are shown as '?'; a character of another script is kept.
    EXPECT_FALSE(s.parse("shot \x01\x1b[2J\xff\xc3(\xe2\x82 \xec\x82\xac\xec\xa7\x84.jpg", 60, error));
    EXPECT_EQ(error, "script:1: shot needs one file name: shot ??[2J?"
                     "?(?? \xec\x82\xac\xec\xa7\x84.jpg");
    EXPECT_EQ(Script::quote(std::string(80, 'a')), std::string(80, 'a')) << "80 characters are quoted whole";
    // One character over the limit costs four: 77 are kept and the dots bring the quote back to
    // 80.
    EXPECT_EQ(Script::quote(std::string(81, 'a')), std::string(77, 'a') + "...");
    // Two, two and three bytes, none of them a printable character, give seven question marks.
    EXPECT_EQ(Script::quote("\xc2\x85\xc0\xaf\xed\xa0\x80"), "???????")
        << "a C1 control, overlong, surrogate";
}
