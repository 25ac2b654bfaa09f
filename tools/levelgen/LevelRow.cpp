// A table row made into a record, solved, and printed.
#include "tools/levelgen/LevelRow.h"

#include "levels/LevelBoard.h"

// Turns table rows into records and back, solves them and prints them. fromPattern rebuilds the
// slot codes from a record, and makePattern feeds such codes into a new record on each call. solve
// goes through makePattern, so it works on the same board that other users of the row get.
LevelRow LevelRow::fromPattern(const PatternData& record)
{
    LevelRow row;
    row.level = record.getLevel();
    row.type = record.getPatternType();
    row.hintCount = record.getHintCount();
    row.showBegin = record.getShowBegin();
    const int count = record.getCount() < PatternData::kMaxSlots ? record.getCount() : PatternData::kMaxSlots;
    for (int i = 0; i < count; ++i) {
        // Counts the slot itself, so it is at least 1. In a type 2 row a position held by three
        // slots gives three codes, each with 3 as its hundreds; other types get 1, and obstacles 0
        // in any type.
        int appearances = 0;
        for (int j = 0; j < count; ++j)
            if (record.getSlotX(j) == record.getSlotX(i) && record.getSlotY(j) == record.getSlotY(i))
                ++appearances;
        const int type = record.getSlotType(i);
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

LevelSolver::Result LevelRow::solve(int64_t solutionLimit, int64_t nodeLimit, int keep,
                                    std::vector<std::vector<int>>* solutions) const
{
    // Held in a local so that the record outlives the board and solver built from it.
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

// hintCount and showBegin are not printed, so the line alone does not restore a whole row.
std::string LevelRow::toLine() const
{
    std::string line = std::to_string(level) + " " + std::to_string(type);
    for (int code : codes) {
        line += ' ';
        line += std::to_string(code);
    }
    return line;
}
