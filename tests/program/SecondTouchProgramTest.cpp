// A second finger on the screen, played through the real program: while one finger holds a
// button, another finger's touch (or the same finger down again, its lift lost) neither presses
// nor releases anything, and only the held finger's own lift fires what it pressed.
#include "ProgramRun.h"

namespace {

using SecondTouchProgramTest = ProgramRun;

// The quit box's yes and no, help's start button on level 1's board, and a corner of nothing.
const char* const kQuitBox = "wait 1\nkey back\nwait 1\n";
const char* const kLevelOneHelp = "wait 1\ntap 135 240\nwait 2.5\n";

struct Case {
    const char* name;
    std::string script;
    // Lines that must appear, and lines that must not, in the trace without its time stamps.
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

bool traced(const ProgramResult& r, const std::string& what)
{
    return !r.linesWith(" " + what).empty();
}

TEST_F(SecondTouchProgramTest, OnlyTheHeldFingersOwnLiftFiresWhatItPressed)
{
    const Case cases[] = {
        // The lift of the tap, seen as the held finger's lost one, ends it off the button.
        {"a tap on no while yes is held, no finger named",
         std::string(kQuitBox) + "down 93 182\ntap 177 182\nwait 1\n",
         {},
         {"platform quit", "event REMOVE_MESSAGEBOX"}},
        {"a second finger taps no while yes is held",
         std::string(kQuitBox) + "down 93 182\ntap 177 182 finger 2\nwait 1\n",
         {},
         {"platform quit", "event REMOVE_MESSAGEBOX"}},
        {"yes still held, then lifted after the second finger",
         std::string(kQuitBox) + "down 93 182\ntap 177 182 finger 2\nwait 0.2\nup 93 182\nwait 0.5\n",
         {"platform quit"},
         {}},
        {"a second finger taps yes while no is held",
         std::string(kQuitBox) + "down 177 182\ntap 93 182 finger 2\nwait 1\n",
         {},
         {"platform quit", "event REMOVE_MESSAGEBOX"}},
        {"no still held, then lifted",
         std::string(kQuitBox) + "down 177 182\ntap 93 182 finger 3\nwait 0.2\nup 177 182\nwait 0.5\n",
         {"event REMOVE_MESSAGEBOX"},
         {"platform quit"}},
        {"a second finger lifts beside help's start while it is held",
         std::string(kLevelOneHelp) + "down 135 132\ntap 10 10 finger 2\nwait 1\n",
         {"event SHOW_HELP"},
         {"event HIDE_HELP"}},
        {"the second finger's lift on start, the first held elsewhere",
         std::string(kLevelOneHelp) +
             "down 10 10\ndown 135 132 finger 2\nwait 0.1\nup 135 132 finger 2\nwait 1\n",
         {"event SHOW_HELP"},
         {"event HIDE_HELP"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(path("data"));
        ProgramResult r = play(c.script);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        for (const auto& line : c.present)
            EXPECT_TRUE(traced(r, line)) << c.name << ": no " << line << " in\n" << r.out;
        for (const auto& line : c.absent)
            EXPECT_FALSE(traced(r, line)) << c.name << ": " << line << " in\n" << r.out;
    }
}

} // namespace
