// The "make a puzzle" panel and its code field through the real program: typed codes that are
// damaged or name no board are refused with one line and the panel stays; a good code typed any
// way plays the board the command line plays for it; the back key closes the panel; and a fresh
// board of the panel's choices plays to its result, its code in the shared text.
#include "BoardLayout.h"
#include "ProgramRun.h"

#include "generator/LevelRow.h"
#include "generator/PuzzleCode.h"
#include "generator/PuzzleMaker.h"

#include <regex>

namespace {

using PuzzlePanelProgramTest = ProgramRun;

// In the default 540 x 960 frame (270 x 480 units): the map's menu button, the options' last row
// ("make a puzzle", once it has popped in), and the panel's "new puzzle" button and code field.
const char* const kOpenPanel = "wait 1\ntap 245 456\nwait 1.2\ntap 135 135.5\nwait 0.6\n";
const char* const kNewPuzzle = "tap 135 194\n";
// Over a board, the options' share row.
const char* const kShareOverBoard = "tap 245 456\nwait 1\ntap 135 208\nwait 0.3\nkey back\nwait 0.6\n";

std::vector<std::string> logLines(const ProgramResult& r)
{
    std::vector<std::string> v;
    for (const std::string& l : r.lines())
        if (l.find(" log ") != std::string::npos) v.push_back(l.substr(l.find(" log ") + 5));
    return v;
}

// The row a run's made puzzle was logged with, and its code.
bool puzzleRow(const ProgramResult& r, std::string* code, LevelRow* row)
{
    static const std::regex line(R"(^Puzzle ([0-9A-Z]+): (.*)$)");
    for (const std::string& l : logLines(r)) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        *code = m[1];
        std::istringstream fields(m[2].str());
        fields >> row->level >> row->type;
        for (int c = 0; fields >> c;)
            row->codes.push_back(c);
        return true;
    }
    return false;
}

// A code whose check character is right but whose first character names no offered board.
std::string unknownCode()
{
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (char check : alphabet) {
        const std::string code = std::string("Z1") + check;
        PuzzleRequest request;
        std::string error;
        if (!PuzzleCode::decode(code, &request, &error) &&
            error.find("does not check out") == std::string::npos)
            return code;
    }
    return "";
}

TEST_F(PuzzlePanelProgramTest, ATypedCodeThatNamesNoBoardGetsOneLineAndThePanelStays)
{
    const std::string unknown = unknownCode();
    ASSERT_FALSE(unknown.empty());
    struct Case {
        std::string typed;
        std::string says; // the one log line, or "" for none
    } cases[] = {
        {"8c1-sd", "puzzle code '8C1-SD' does not check out: a character is mistyped"},
        {"8C1S", "puzzle code '8C1S' does not check out: a character is mistyped"},
        {"8CU1SC", "puzzle code '8CU1SC' has 'U', which no code holds"},
        {"1234567890ABCDEF", "puzzle code '1234567890ABCDEF' is too long"},
        {unknown, "puzzle code '" + unknown + "'"},
        // Nothing typed (only what no code holds): Enter does nothing at all.
        {"!?", ""},
    };
    for (const Case& c : cases) {
        ProgramResult r = play(std::string(kOpenPanel) + "text " + c.typed + "\nkey enter\nwait 0.5\n");
        ASSERT_EQ(r.exitCode, 0) << c.typed << "\n" << r.err;
        std::vector<std::string> said;
        for (const std::string& l : logLines(r))
            if (l.find("puzzle") != std::string::npos || l.find("Puzzle") != std::string::npos)
                said.push_back(l);
        if (c.says.empty()) {
            EXPECT_TRUE(said.empty()) << c.typed << ": " << r.out;
        } else {
            ASSERT_EQ(said.size(), 1u) << c.typed << ": " << r.out;
            EXPECT_EQ(said[0].rfind(c.says, 0), 0u) << said[0];
            if (c.typed == unknown) {
                EXPECT_EQ(said[0].find("does not check out"), std::string::npos) << said[0];
            }
        }
        // The screen reader hears the refusal the panel shows.
        const std::vector<std::string> all = r.lines();
        const auto refused = std::count_if(all.begin(), all.end(), [](const std::string& l) {
            return l.find(" announce No puzzle has the code ") != std::string::npos;
        });
        EXPECT_EQ(refused, c.says.empty() ? 0 : 1) << c.typed << ": " << r.out;
        EXPECT_TRUE(r.linesWith("event PLAY_PUZZLE").empty()) << c.typed << ": " << r.out;
        EXPECT_TRUE(r.linesWith("event REMOVE_PUZZLE").empty()) << "the panel stays: " << r.out;
    }
}

TEST_F(PuzzlePanelProgramTest, AGoodCodeTypedAnyWayPlaysTheCommandLinesBoardAndBackCloses)
{
    ProgramResult named = run("--headless --puzzle 8C1SC");
    ASSERT_EQ(named.exitCode, 0) << named.err;
    const size_t at = named.err.find("Puzzle 8C1SC: ");
    ASSERT_NE(at, std::string::npos) << named.err;
    const std::string row = named.err.substr(at, named.err.find('\n', at) - at);

    // Stray characters are never taken; Backspace mends a mistake.
    ProgramResult typed =
        play(std::string(kOpenPanel) + "text 8c1!-s\ntext x\nkey backspace\ntext c\nkey enter\nwait 2\n");
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    const std::vector<std::string> logged = logLines(typed);
    EXPECT_NE(std::find(logged.begin(), logged.end(), row), logged.end()) << typed.out;
    for (const char* event :
         {"event PLAY_PUZZLE", "event SHOW_GAME", "event REMOVE_PUZZLE", "event REMOVE_OPTION"})
        EXPECT_EQ(typed.linesWith(event).size(), 1u) << event << "\n" << typed.out;
    EXPECT_TRUE(typed.linesWith("setting IMAGECACHE_STD").empty()) << "a code's board stores no progress";
    // A screen reader hears the panel, and the board by its code.
    EXPECT_EQ(
        typed
            .linesWith("announce Make a puzzle. Pick a family, a size and a difficulty, or type a code and "
                       "press Enter.")
            .size(),
        1u)
        << typed.out;
    EXPECT_EQ(typed.linesWith("announce Puzzle 8C1SC: numbers in order.").size(), 1u) << typed.out;

    // The back key (Escape) closes the panel and then the options, and nothing is played.
    ProgramResult back =
        play(std::string(kOpenPanel) + "text 8c1sc\nkey back\nwait 0.6\nkey back\nwait 0.6\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    std::vector<std::string> flow;
    for (const auto& l : back.lines())
        if (l.find(" event ") != std::string::npos) flow.push_back(l.substr(l.find(" event ") + 7));
    EXPECT_EQ(flow,
              (std::vector<std::string>{"SHOW_OPTION", "SHOW_PUZZLE", "REMOVE_PUZZLE", "REMOVE_OPTION"}))
        << back.out;
}

TEST_F(PuzzlePanelProgramTest, AFreshPuzzlePlaysToItsResultAndItsCodeIsShared)
{
    // The first run makes the board (the run's seed picks its seed) and tells its row.
    const std::string start = std::string(kOpenPanel) + kNewPuzzle + "wait 2\n";
    ProgramResult first = play(start, "--seed 4");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string code;
    LevelRow row;
    ASSERT_TRUE(puzzleRow(first, &code, &row)) << first.out;
    // The panel's first choices: a medium 5 x 5 board of the first family, at the code's seed.
    PuzzleRequest request;
    std::string error;
    ASSERT_TRUE(PuzzleCode::decode(code, &request, &error)) << error;
    EXPECT_EQ(request.family, PuzzleRequest::kBlack);
    EXPECT_EQ(request.size, 5);
    EXPECT_EQ(request.band, 1);
    LevelRow again;
    ASSERT_TRUE(PuzzleMaker::make(request, row.level, &again, &error)) << error;
    EXPECT_EQ(again.toLine(), row.toLine()) << "the code names the board that was played";

    // The same run again shares from the board, then draws the solution.
    engine::RefPtr<PatternData> record = row.makePattern();
    const BoardLayout board(record.get());
    std::string path;
    for (const Cell& c : board.path())
        path += " " + board.at(c);
    ProgramResult r = play(start + kShareOverBoard + "drag" + path + " over 2\nwait 5\n", "--seed 4");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    bool sharedCode = false;
    for (const std::string& l : r.lines())
        sharedCode = sharedCode || (l.find("platform shareText") != std::string::npos &&
                                    l.find("Code " + code + " ") != std::string::npos);
    EXPECT_TRUE(sharedCode) << "the shared text names the board's code " << code << "\n" << r.out;
    EXPECT_EQ(r.linesWith("event CLEAR_LEVEL").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("event PROCESS_CLEAR").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("announce Puzzle " + code + " cleared!").size(), 1u) << r.out;
    EXPECT_TRUE(r.linesWith("setting IMAGECACHE_STD").empty()) << "a made puzzle stores no progress";
}

} // namespace
