// Boards made on the device through the real program: a puzzle code opens the board it names (the
// same row on every run), a damaged code is refused with one line naming it, and an unlocked endless
// level past the catalogue opens with --level, and the map at the furthest one, with the stored
// progress kept as it is.
#include "BoardLayout.h"
#include "ProgramRun.h"

namespace {

using PuzzleCodeProgramTest = ProgramRun;

// A 6 x 6 Black board of the hardest band, seed 12345: pinned, since the fixed random source must
// make it on every build.
const char* const kCode = "8C1SC";
const char* const kRow =
    "20000 1 21114 22104 11105 11115 11125 11135 11145 41155 11154 11144 11134 11124 11123 "
    "11113 11103 52102 11112 11111 11101 11100 11110 24120 11121 11122 53132 11133 11143 "
    "52142 11152 11151 41150 11140 11130 52131 26141 15053";

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> errorLines(const ProgramResult& r)
{
    std::vector<std::string> v;
    std::istringstream in(r.err);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) v.push_back(l);
    return v;
}

TEST_F(PuzzleCodeProgramTest, ACodeOpensTheBoardItNamesTypedAnyWay)
{
    for (const char* typed : {"8C1SC", "8c1-sc"}) {
        ProgramResult r = play("wait 2\n", std::string("--puzzle ") + typed);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("Puzzle ") + kCode + ": " + kRow + "\n"), std::string::npos)
            << typed << "\n"
            << r.err;
        EXPECT_FALSE(r.linesWith("event SHOW_GAME").empty()) << r.out;
        EXPECT_TRUE(r.linesWith("setting IMAGECACHE_STD").empty()) << "a code's board stores no progress";
    }
}

TEST_F(PuzzleCodeProgramTest, ADamagedOrUnknownCodeIsRefusedWithOneLine)
{
    struct Case {
        const char* code;
        const char* says;
    } cases[] = {
        {"8C1SD", "puzzle code '8C1SD' does not check out: a character is mistyped"},
        {"8C1S", "puzzle code '8C1S' does not check out: a character is mistyped"},
        {"8U1SC", "puzzle code '8U1SC' has 'U', which no code holds"},
        {"12345678901234", "puzzle code '12345678901234' is too long (codes have 3 to 12 characters)"},
    };
    for (const Case& c : cases) {
        ProgramResult r = run(std::string("--headless --puzzle ") + c.code);
        EXPECT_EQ(r.exitCode, 2) << c.code;
        const std::vector<std::string> lines = errorLines(r);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

TEST_F(PuzzleCodeProgramTest, AnUnlockedEndlessLevelOpensAndTheProgressStays)
{
    std::filesystem::create_directories(dir_ / "data");
    write("data/settings.plist", settingsUnlocking(253));
    ProgramResult r = play("wait 2\n", "--level 253");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(r.linesWith("event SHOW_GAME").empty()) << r.out;
    EXPECT_EQ(r.err.find("is not a level"), std::string::npos) << "253 is a level: " << r.err;
    EXPECT_TRUE(r.linesWith("setting IMAGECACHE_STD").empty()) << "nothing to store: " << r.out;

    // Started again without --level, the map opens at the furthest level, past the catalogue (its
    // window of buttons stops at the last level made: 253).
    ProgramResult map = play("wait 1\n");
    ASSERT_EQ(map.exitCode, 0) << map.err;
    EXPECT_NE(map.err.find("lager than last level (253)"), std::string::npos) << map.err;

    // The levels made are kept beside the settings, one row a line; a damaged line is said once and
    // that level and those after it are made again, the same as before.
    const std::string kept = readFile(dir_ / "data" / "endless.txt");
    ASSERT_EQ(std::count(kept.begin(), kept.end(), '\n'), 3) << kept;
    EXPECT_EQ(kept.rfind("251 ", 0), 0u) << kept;
    const size_t second = kept.find('\n') + 1;
    write("data/endless.txt",
          kept.substr(0, second) + "252 1 11100 x\n" + kept.substr(kept.find('\n', second) + 1));
    ProgramResult damaged = play("wait 1\n");
    ASSERT_EQ(damaged.exitCode, 0) << damaged.err;
    EXPECT_NE(damaged.err.find("endless.txt line 2: not a row of numbers; level 252 is made again\n"),
              std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.err.find("lager than last level (253)"), std::string::npos) << damaged.err;
    EXPECT_EQ(readFile(dir_ / "data" / "endless.txt"), kept);

    ProgramResult locked = run("--headless --level 254");
    EXPECT_EQ(locked.exitCode, 2);
    EXPECT_NE(locked.err.find("--level needs a level from 1 to 253 (the furthest unlocked), not 254"),
              std::string::npos)
        << locked.err;
}

} // namespace
