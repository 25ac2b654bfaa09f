// The level catalogue: one record per level, built once from the compiled-in table, plus the records
// that the help screen's demonstration board plays.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "levels/PatternData.h"

class PatternManager {
  public:
    // The level that marks a help demonstration record.
    static constexpr int kHelpLevel = 10000;
    static constexpr int kFirstHelpPage = 1;
    static constexpr int kLastHelpPage = 9;
    // The level number of a board named by a puzzle code: played like a level, counted as none.
    static constexpr int kPuzzleLevel = 20000;
    // The level number of the day's puzzle: played like a level, counted as none.
    static constexpr int kDailyLevel = 20001;

    // The game's one catalogue, empty until onCreatePatterns() fills it.
    static PatternManager* getInstance();

    // A catalogue of its own (tools and tests build one to look at without touching the game's).
    PatternManager() = default;
    PatternManager(const PatternManager&) = delete;
    PatternManager& operator=(const PatternManager&) = delete;
    virtual ~PatternManager() = default;

    // Adds the 250 rows of the compiled-in level table in level order.
    void onCreatePatterns();

    // Adds one level: the four values, then its slot codes in path order ended by a 0 (the 0 is no slot).
    // A level already in the catalogue is logged and the row is skipped.
    void onAddPatternData(int level, int type, int hintCount, bool showBegin, int code, ...);

    // The same record for the help board, neither looked up nor kept: the caller owns it.
    engine::RefPtr<PatternData> onAddHelpPatternData(int level, int type, int hintCount, bool showBegin,
                                                     int code, ...);

    // The demonstration record of a help page (levels/HelpPages), with the page number as its pattern
    // type; null for a page the table does not hold.
    engine::RefPtr<PatternData> onCreateHelpPattern(int page);

    // The first record of the catalogue with this level, or null.
    PatternData* getData(int level) const;
    int getCount() const;
    // The board getData(kPuzzleLevel) gives (null: none); it is not one of the counted levels.
    void setPuzzlePattern(engine::RefPtr<PatternData> record) { puzzle_ = std::move(record); }
    // The board getData(kDailyLevel) gives (null: none).
    void setDailyPattern(engine::RefPtr<PatternData> record) { daily_ = std::move(record); }

  private:
    engine::Vector<PatternData> patterns_;
    engine::RefPtr<PatternData> puzzle_;
    engine::RefPtr<PatternData> daily_;
};
