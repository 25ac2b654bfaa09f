// A table row made into a record, solved, and printed.
#include "generator/LevelRow.h"

#include "levels/LevelBoard.h"

#include <sstream>

// Carries a level between its forms: a PatternData record, a catalogue entry and a line of text,
// with the slot codes as the common currency. fromPattern rebuilds the codes from a record and
// makePattern goes the other way, which solve relies on to get a board for the solver. toLine and
// fromLine carry level, type, codes and seed only, so hintCount and showBegin return to their
// defaults after a trip through text.
LevelRow LevelRow::fromPattern(const PatternData& record)
{
    LevelRow row;
    row.level = record.getLevel();
    row.type = record.getPatternType();
    row.hintCount = record.getHintCount();
    row.showBegin = record.getShowBegin();
    const int count = record.getCount() < PatternData::kMaxSlots ? record.getCount() : PatternData::kMaxSlots;
    for (int i = 0; i < count; ++i) {
        int appearances = 0;
        for (int j = 0; j < count; ++j)
            if (record.getSlotX(j) == record.getSlotX(i) && record.getSlotY(j) == record.getSlotY(i))
                ++appearances;
        const int type = record.getSlotType(i);
        // The count includes the slot itself and is the total for the position, not a running
        // number. In a type 2 row, a slot of type 11 at x 3, y 1 that the path visits twice gets
        // 11231 both times.
        const int hundreds = type == LevelBoard::kObstacleType ? 0 : (row.type == 2 ? appearances : 1);
        row.codes.push_back(makeCode(type, hundreds, record.getSlotX(i), record.getSlotY(i)));
    }
    return row;
}

engine::RefPtr<PatternData> LevelRow::makePattern() const
{
    auto record = engine::makeRef<PatternData>();
    record->setLevel(level);
    record->setPatternType(type);
    record->setHintCount(hintCount);
    record->setShowBegin(showBegin);
    for (size_t i = 0; i < codes.size(); ++i)
        record->setSlotData(static_cast<int>(i), codes[i]);
    return record;
}

void LevelRow::addTo(PatternManager& catalogue) const
{
    // The catalogue takes a row as a list ended by 0: the codes, then zeros up to the longest row.
    int c[PatternData::kMaxSlots + 1] = {};
    // Codes beyond kMaxSlots are dropped, and the unused tail stays 0, which is what ends a
    // shorter row.
    for (size_t i = 0; i < codes.size() && i < static_cast<size_t>(PatternData::kMaxSlots); ++i)
        c[i] = codes[i];
    static_assert(PatternData::kMaxSlots == 81, "the call below passes 81 codes and the ending 0");
    catalogue.onAddPatternData(
        level, type, hintCount, showBegin, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
        c[11], c[12], c[13], c[14], c[15], c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23], c[24],
        c[25], c[26], c[27], c[28], c[29], c[30], c[31], c[32], c[33], c[34], c[35], c[36], c[37], c[38],
        c[39], c[40], c[41], c[42], c[43], c[44], c[45], c[46], c[47], c[48], c[49], c[50], c[51], c[52],
        c[53], c[54], c[55], c[56], c[57], c[58], c[59], c[60], c[61], c[62], c[63], c[64], c[65], c[66],
        c[67], c[68], c[69], c[70], c[71], c[72], c[73], c[74], c[75], c[76], c[77], c[78], c[79], c[80], 0);
}

LevelSolver::Result LevelRow::solve(int64_t solutionLimit, int64_t nodeLimit, int keep,
                                    std::vector<std::vector<int>>* solutions) const
{
    // Declared in the order record, board, solver, so they are destroyed in reverse and none
    // outlives what it was built from.
    auto record = makePattern();
    LevelBoard board(*record);
    LevelSolver solver(board);
    solver.setSolutionLimit(solutionLimit);
    solver.setNodeLimit(nodeLimit);
    solver.setKeptSolutions(keep);
    LevelSolver::Result result = solver.solve();
    if (solutions) *solutions = solver.getSolutions();
    return result;
}

std::string LevelRow::toLine() const
{
    std::string line = std::to_string(level) + " " + std::to_string(type);
    for (int code : codes) {
        line += ' ';
        line += std::to_string(code);
    }
    // A negative seed is left out, and fromLine gives such a line -1 again.
    if (seed >= 0) line += " seed " + std::to_string(seed);
    return line;
}

bool LevelRow::fromLine(const std::string& line, LevelRow* row)
{
    std::istringstream fields(line);
    LevelRow read;
    if (!(fields >> read.level >> read.type)) return false;
    // Stops at the end of the line or at the first field that is not a number. The eof test below
    // tells the two apart.
    for (int code = 0; fields >> code;)
        read.codes.push_back(code);
    if (!fields.eof()) {
        // The failed read of a number left the stream in error, and without clearing it the word
        // could not be read. "7 2 11111 seed 42" gets here with one code stored and "seed" still
        // unread.
        fields.clear();
        std::string word;
        if (!(fields >> word) || word != "seed" || !(fields >> read.seed) || read.seed < 0) return false;
        // Skips trailing blanks so that eof is reached when nothing else follows. Any further text
        // leaves eof unset and the line is refused.
        fields >> std::ws;
    }
    if (!fields.eof() || read.codes.empty()) return false;
    *row = read;
    return true;
}
