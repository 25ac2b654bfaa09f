// The Varavave rules: one path between edge neighbours that enters every tile as often as its
// collapse count says and never steps straight back; the player picks the start unless the record
// places it.
#pragma once

#include "levels/PuzzleFamily.h"

class VaravaveFamily : public PuzzleFamily {
  public:
    static const VaravaveFamily& get();

    const char* getName() const override;
    bool hasPatternType(int patternType) const override;
    std::vector<int> getStart(const LevelBoard& board) const override;
    bool canBegin(const LevelBoard& board, int tile) const override;
    bool canJoin(const LevelPath& path, int head, int tile) const override;
    bool isStartPicked(bool startShown) const override;
    bool isColouredByVisits() const override;
    int getHintSteps() const override;
    int getHelpPage() const override;
    Deductions getDeductions() const override;
    bool isReversible(const LevelBoard& board) const override;
};
