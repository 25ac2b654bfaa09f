// The level tool run as it is: the check of the compiled-in catalogue, the printed rows (the given ones
// verbatim) and rows made again from the seed recorded in the table.
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The status stays -1 when the tool could not be started or did not exit normally, so it cannot be
// mistaken for one of the exit codes tested here: 0 for success, 1 for a failed check, 2 for a
// refused command.
struct ToolRun {
    int status = -1;
    std::string out;
};

// The tool's output, with its messages too when `withMessages`, run in `where` when one is given.
ToolRun run(const std::string& arguments, bool withMessages = false, const std::string& where = "")
{
    ToolRun r;
    // With `where` the shell changes directory first and runs the tool only if that worked, so
    // relative paths in the arguments are resolved there. Messages on standard error are either
    // mixed into the output or thrown away.
    const std::string command = (where.empty() ? "" : "cd '" + where + "' && ") + std::string(LEVELGEN_EXE) +
                                " " + arguments + (withMessages ? " 2>&1" : " 2>/dev/null");
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n = 0;
    // Reading goes on to the end of the stream before the pipe is closed, so output longer than
    // the buffer is kept whole and the tool is not cut off while still writing.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked. A
    // process ended by a signal has no exit code and gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A newline at the end adds no empty last line, and empty text gives an empty list, so the size
// can be compared directly with the number of rows.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST(LevelgenTool, CheckPassesOnTheCompiledInCatalogue)
{
    const ToolRun r = run("check --table " + std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("239 of 239 generated levels have exactly one solution"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("OK: 0 broken rules"), std::string::npos);
    // One line per level: level, type, size, tiles, slots, solutions, dead ends, search nodes.
    const std::regex row(
        R"(^\s*(\d+)\s+(\d+)\s+(\d)x(\d)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)( +given)?$)");
    // Counts the level lines and serves as the expected level of the next one, so a missing,
    // repeated or misplaced level fails at once. Summary lines do not match the pattern and are
    // passed over.
    int rows = 0;
    for (const std::string& line : lines(r.out)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        ++rows;
        EXPECT_EQ(std::stoi(m[1]), rows);
        // Group 10 is the "given" mark and group 7 the number of solutions. Only unmarked rows
        // must have exactly one: 239 generated rows and 11 given ones make the 250.
        if (!m[10].matched) {
            EXPECT_EQ(m[7], "1") << line;
        }
    }
    EXPECT_EQ(rows, 250);
    // Both measures' rise, per family, in the summary.
    for (const char* family : {"Black", "Numberlink", "Varavave"})
        for (const char* measure : {"dead ends", "search nodes"})
            EXPECT_NE(r.out.find(std::string(family) + " " + measure + ": Spearman "), std::string::npos)
                << family << " " << measure;
}

std::string readTable()
{
    std::ifstream in(std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The call of one level in a table source: "onAddPatternData(LEVEL, ...);".
std::pair<size_t, size_t> findRow(const std::string& source, int level)
{
    // The comma belongs to the search text: without it, looking for level 1 could also find level
    // 10 or 100. The result is a position and a length, the length including the closing bracket
    // and semicolon so that a whole call can be replaced.
    const size_t at = source.find("onAddPatternData(" + std::to_string(level) + ",");
    if (at == std::string::npos) return {at, 0};
    return {at, source.find(");", at) + 2 - at};
}

// Returns the slot codes of a level in the order of its row. The level must be in the source: for
// a missing row findRow gives npos, and substr throws on that.
std::vector<int> rowCodes(const std::string& source, int level)
{
    const auto [at, length] = findRow(source, level);
    std::string call = source.substr(at, length);
    for (char& c : call)
        if (c == ',' || c == '(' || c == ')' || c == ';') c = ' ';
    // The first blank is the one put in place of the opening bracket, so reading starts right
    // after the function name.
    std::istringstream in(call.substr(call.find(' ')));
    std::vector<int> codes;
    std::string word;
    // Fields 0 to 3 are level, type, hint count and begin flag. Reading words instead of numbers
    // gets past "false", where reading an int would fail and end the loop. The closing 0 is
    // dropped because it is no code.
    for (int field = 0; in >> word; ++field)
        if (field >= 4 && word != "0") codes.push_back(std::stoi(word));
    return codes;
}

TEST(LevelgenTool, CheckFindsRepeatedBoardsWrongSizesAndWalls)
{
    std::string source = readTable();
    // The row is looked up anew on each call, since an earlier replacement of another length
    // shifts the rows behind it. A failing ASSERT in here leaves only the lambda; the test itself
    // goes on.
    auto replace = [&](int level, const std::string& call) {
        const auto [at, length] = findRow(source, level);
        ASSERT_NE(at, std::string::npos) << level;
        source.replace(at, length, call);
    };
    // A row mirrored left to right, so that arrows left and right change places, as another level.
    auto mirror = [&](int from, int to, int type) {
        const std::vector<int> codes = rowCodes(source, from);
        ASSERT_FALSE(codes.empty()) << from;
        // The tens digit is x, so the width is the largest one plus 1.
        int width = 0;
        for (int c : codes)
            width = std::max(width, c / 10 % 10 + 1);
        std::string call =
            "onAddPatternData(" + std::to_string(to) + ", " + std::to_string(type) + ", 0, false";
        for (int c : codes) {
            int slot = c / 1000;
            // Swaps the two sideways arrows: 103 - 51 = 52 and 103 - 52 = 51. Other slot types
            // look the same after a left-to-right flip and keep their number.
            if (slot == 51 || slot == 52) slot = 103 - slot;
            const int x = c / 10 % 10;
            // Puts the code together again with only x changed. On a board 5 wide, 52113 has slot
            // type 52, x = 1 and y = 3; it becomes type 51 at x = 5 - 1 - 1 = 3, so 51133.
            call += ", " + std::to_string(slot * 1000 + c / 100 % 10 * 100 + (width - 1 - x) * 10 + c % 10);
        }
        replace(to, call + ", 0);");
    };
    mirror(9, 12, 2);
    // A 6x6 Black board with a sideways arrow, as the next Black level.
    int arrowLevel = 0;
    // Steps of three stay on the Black levels, so the next Black level is three further on. A
    // source level whose target would be 160 is passed over, as 160 is one of the given rows. The
    // outer loop stops at the first level found.
    for (int level = 40; level < 240 && arrowLevel == 0; level += 3)
        for (int c : rowCodes(source, level))
            if ((c / 1000 == 51 || c / 1000 == 52) && level + 3 != 160) arrowLevel = level;
    ASSERT_NE(arrowLevel, 0);
    mirror(arrowLevel, arrowLevel + 3, 1);
    // A 5x5 Black board at 31, where the first 6x6 board belongs.
    replace(31, "onAddPatternData(31, 1, 0, false, 21144, 22143, 51142, 23132, 24133, 11134, 11124, 11123, "
                "25122, 11112, 11111, 11121, 11131, 11141, 11140, 11130, 11120, 11110, 11100, 53101, 11102, "
                "11103, 11104, 54114, 26113, 0);");
    // A Varavave level with one solution but ten times the dead ends of its neighbours.
    replace(237, "onAddPatternData(237, 2, 0, false, 11341, 11340, 11330, 11231, 11341, 11340, 11330, 11231, "
                 "11341, 11340, 11330, 11120, 11221, 11211, 11212, 11202, 11203, 11104, 11114, 11124, 11334, "
                 "11333, 11243, 11244, 11334, 11333, 11243, 11244, 11334, 11333, 11132, 11122, 11221, 11211, "
                 "11212, 11202, 11203, 0);");
    const std::string path = std::string(MIRROWEND_BINARY_DIR) + "/levels_test_faults.cpp";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the tool opens it.
    std::ofstream(path) << source;
    // The faults are in this file and not in the compiled-in catalogue, so the tool is told to
    // judge the rows of the source.
    const ToolRun r = run("check --from-source --table " + path);
    std::remove(path.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("level 12: the board of level 9 again, turned or mirrored"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("level " + std::to_string(arrowLevel + 3) + ": the board of level " +
                         std::to_string(arrowLevel) + " again, turned or mirrored"),
              std::string::npos);
    EXPECT_NE(r.out.find("level 31: the board must be 6x6"), std::string::npos);
    EXPECT_NE(r.out.find("level 237: dead ends 1453 outside its band"), std::string::npos);
    // The table as committed passes the same way.
    const ToolRun committed =
        run("check --from-source --table " + std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    EXPECT_EQ(committed.status, 0) << committed.out;
}

TEST(LevelgenTool, CheckFailsATableWhoseCurveFalls)
{
    // The 6x6 Black rows of the committed table in reverse order: every board, size and rule as before,
    // only the hardest boards come first.
    std::string source = readTable();
    std::vector<int> levels;
    // Runs from 31 to 247 in steps of three, 73 levels, of which 37 and 160 keep their own rows.
    // That leaves 71 to be reversed.
    for (int level = 31; level < 250; level += 3)
        if (level != 37 && level != 160) levels.push_back(level);
    // All rows are read before the first one is written. Reading them inside the next loop would,
    // from the middle on, pick up rows that had already been replaced.
    std::vector<std::vector<int>> rows;
    for (int level : levels)
        rows.push_back(rowCodes(source, level));
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string call = "onAddPatternData(" + std::to_string(levels[i]) + ", 1, 0, false";
        // The row from the opposite end: level 31 receives the codes of level 247, and level 247
        // those of level 31.
        for (int c : rows[rows.size() - 1 - i])
            call += ", " + std::to_string(c);
        const auto [at, length] = findRow(source, levels[i]);
        ASSERT_NE(at, std::string::npos) << levels[i];
        source.replace(at, length, call + ", 0);");
    }
    const std::string path = std::string(MIRROWEND_BINARY_DIR) + "/levels_test_falling.cpp";
    std::ofstream(path) << source;
    const ToolRun r = run("check --from-source --table " + path);
    std::remove(path.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Black gets easier: part 2 of its levels"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Black dead ends does not rise with the level"), std::string::npos);
    EXPECT_NE(r.out.find("Black search nodes: the last levels are no harder than the first"),
              std::string::npos);
    // Nothing else is wrong with it.
    EXPECT_NE(r.out.find("239 of 239 generated levels have exactly one solution"), std::string::npos);
    // Here npos is the wanted result: moving boards between levels makes no duplicates, and the
    // curve of another family must not be blamed.
    EXPECT_EQ(r.out.find("again, turned or mirrored"), std::string::npos);
    EXPECT_EQ(r.out.find("Numberlink dead ends does not rise"), std::string::npos);
}

TEST(LevelgenTool, GenerateRefusesAtOnceWhereTheTableCannotBeWritten)
{
    // Checked before minutes of generating, and nothing is created on the way.
    char dirTemplate[] = "/tmp/levelgen-out-XXXXXX";
    const char* made = mkdtemp(dirTemplate);
    ASSERT_NE(made, nullptr);
    const std::string dir = made;
    // A directory with the name of a source file, for the case where the output path exists but
    // cannot be written as a file.
    std::filesystem::create_directory(dir + "/afile.cpp");
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        // Run outside a checkout: there is no levels/ to overwrite.
        {"",
         "cannot write the table to levels/LevelTable.cpp (there is no directory levels/); run it from the "
         "checkout, or give --out FILE"},
        {" --out missing/table.cpp",
         "cannot write the table to missing/table.cpp (there is no directory missing/)"},
        {" --out afile.cpp", "cannot write the table to afile.cpp (it is a directory)"},
        {" --out ./", "cannot write the table to ./ (that names no file)"},
    };
    for (const auto& c : cases) {
        // A seed is given because generate without one also ends with status 2. The messages are
        // captured and compared whole, so nothing else may be printed before the refusal.
        const ToolRun r = run(std::string("generate --seed 1") + c.arguments, true, dir);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, std::string("levelgen generate: ") + c.message + "\n") << c.arguments;
    }
    // The one entry left must be the directory made above. A stray missing/ or levels/ would mean
    // the tool had created folders before refusing.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"afile.cpp"});
    std::filesystem::remove_all(dir);
}

TEST(LevelgenTool, HardestPlanEntriesAreMadeOnOtherSeeds)
{
    // Each call succeeds only with a row of one solution inside both bands of its level: the first
    // count-4 Varavave tile, the longest row, a late Varavave board, the last Black and Numberlink ones.
#ifdef MIRROWEND_SANITIZED
    const std::vector<const char*> seeds = {"2"};
    const std::vector<int> levels = {45, 247, 248};
#else
    const std::vector<const char*> seeds = {"2", "7", "13"};
    const std::vector<int> levels = {45, 213, 231, 247, 248};
#endif
    for (const char* seed : seeds)
        for (int level : levels) {
            const ToolRun r =
                run(std::string("generate --alone --seed ") + seed + " --level " + std::to_string(level));
            ASSERT_EQ(r.status, 0) << "seed " << seed << " level " << level;
            // A search backwards from position 0 can match only at the very start, so this asks
            // whether the output begins with the level. The blank after the number keeps a longer
            // number from matching.
            EXPECT_EQ(r.out.rfind(std::to_string(level) + " ", 0), 0u) << r.out;
            // The newline in front requires the measures to stand on a line of their own after the
            // row.
            EXPECT_NE(r.out.find("\ndead ends "), std::string::npos) << r.out;
        }
}

TEST(LevelgenTool, CheckFailsOnATableSourceThatDiffers)
{
    // The same table with one hundreds digit changed: the record cannot see it, the source check can.
    std::ifstream in(std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    // Includes the first code of the row, so the replacement below hits exactly that code.
    const std::string row = "onAddPatternData(2, 11, 0, false, 11101,";
    const size_t at = source.find(row);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, row.size(), "onAddPatternData(2, 11, 0, false, 11201,");
    const std::string path = std::string(MIRROWEND_BINARY_DIR) + "/levels_test_table.cpp";
    std::ofstream(path) << source;
    const ToolRun r = run("check --table " + path);
    EXPECT_EQ(r.status, 1);
    // In level 2 the tile at (0,1) occurs once, so its hundreds digit should be 1. The message
    // names the level, the code found and the code expected.
    EXPECT_NE(r.out.find("level 2: code 11201 should be written 11101"), std::string::npos) << r.out;
    std::remove(path.c_str());

    // A table that cannot be read counts as a failed check, status 1, and not as a wrongly used
    // command, status 2.
    const ToolRun missing = run("check --table " + std::string(MIRROWEND_BINARY_DIR) + "/no_such_table.cpp");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("cannot read the table source"), std::string::npos);
}

TEST(LevelgenTool, PrintShowsEveryRowAndTheGivenRowsVerbatim)
{
    const ToolRun r = run("print");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> printed = lines(r.out);
    ASSERT_EQ(printed.size(), 250u);
    const std::vector<std::string> given = {
        "1 1 21101 22111 23110 24100",
        "2 11 11101 11111 11100 11110 11121 11120",
        "3 2 11101 11102 11112 11111 11110 11120 11121 11122",
        "6 2 11101 11211 11121 11120 11110 11211 11112",
        "11 21 11111 11121 11122 11123 11113 11112 11101 11100 11110 11120 11130 11131",
        "14 31 11110 11100 11101 11111 11120 11121 11132 11133 11123 11113 11112 11122",
        "22 1 21131 11121 11111 11112 52113 11123 11122 11132 11142 11141 11140 22130 11120 11110 11100 "
        "11101 "
        "23102 11103 11104 11114 11124 11134 11144 11143 24133",
        "25 1 21130 11140 11141 11142 11143 41144 11134 11133 11132 11131 11121 11120 11110 23100 11101 "
        "11111 "
        "11112 11113 11103 41104 11114 11124 11123 25122 15002",
        "80 12 11142 11132 11131 11141 11140 11130 11120 11121 11122 11133 11143 11144 11134 11124 11114 "
        "11104 11103 11113 11123 11112 11101 11100 11110 11111",
        "160 1 21131 11130 11140 11150 11151 11152 11153 11154 11155 11145 11135 11134 22133 11143 23142 "
        "11132 11122 11121 11120 11110 11100 11101 24102 11103 11104 11105 11115 11125 25124 11123 11113 "
        "26112 15011 15014 15041 15044",
        "250 1 21132 11122 11112 11113 41114 11124 11123 11133 11143 11142 23141 11131 11121 11111 41101 "
        "11100 11110 11120 11130 11140 25150 11151 11152 11153 11154 11155 11145 11144 41134 11135 11125 "
        "11115 11105 11104 11103 27102",
    };
    for (const std::string& line : given) {
        const int level = std::stoi(line);
        // Levels count from 1 and the printed lines from 0. The whole line is compared, so the
        // order of the codes matters too.
        EXPECT_EQ(printed[static_cast<size_t>(level - 1)], line);
    }
    // Every row starts with its level in order and holds 4 to 41 codes.
    for (size_t i = 0; i < printed.size(); ++i) {
        std::istringstream in(printed[i]);
        int level = 0;
        int type = 0;
        in >> level >> type;
        EXPECT_EQ(level, static_cast<int>(i) + 1);
        int codes = 0;
        // Printed rows hold level, type and codes without the closing 0, so after the first two
        // numbers each one read is a code, and the end of the line stops the count.
        for (int code = 0; in >> code;)
            ++codes;
        EXPECT_GE(codes, 4) << printed[i];
        EXPECT_LE(codes, 41) << printed[i];
    }
}

TEST(LevelgenTool, RecordedSeedMakesTheCommittedRowsAgain)
{
    std::ifstream in(std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string source = text.str();
    // The match keeps iterators into the searched text, so `source` has to be a named string that
    // lives as long as `m` is read.
    ASSERT_TRUE(std::regex_search(source, m, std::regex(R"(levelgen generate --seed (\d+))")));
    const std::string seed = m[1];
    const std::vector<std::string> printed = lines(run("print").out);
    ASSERT_EQ(printed.size(), 250u);
    // A few quick levels of each family.
    for (int level : {4, 5, 9, 17, 19, 27}) {
        const ToolRun r = run("generate --seed " + seed + " --level " + std::to_string(level));
        ASSERT_EQ(r.status, 0) << level;
        // With --level the row comes first in the output. If nothing was printed, at(0) throws
        // instead of reading past the end.
        EXPECT_EQ(lines(r.out).at(0), printed[static_cast<size_t>(level - 1)]) << level;
    }
}

// Wrong use gives status 2, apart from the 1 of a failed check: no command, an unknown command, no
// seed, and a seed that is not a number.
TEST(LevelgenTool, UnknownCommandsAndMissingSeedAreRefused)
{
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
    EXPECT_EQ(run("generate").status, 2);
    EXPECT_EQ(run("generate --seed x1").status, 2);
}

} // namespace
