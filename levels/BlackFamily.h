// The Black rules: one path between edge neighbours through every tile but the obstacles,
// passing the numbered tiles in rising order; a hidden tile stands for the next number and an arrow
// tile decides where the path leaves it.
#pragma once

#include "levels/PuzzleFamily.h"

class BlackFamily : public PuzzleFamily {
  public:
    static const BlackFamily& get();

    const char* getName() const override;
    bool hasPatternType(int patternType) const override;
    int getSlotNumber(int patternType, int slotType, int previous) const override;
    int getNextNumber(int patternType, int n) const override;
    std::vector<int> getStart(const LevelBoard& board) const override;
    bool canJoin(const LevelPath& path, int head, int tile) const override;
    int getNumberAfterJoin(const LevelBoard& board, int tile, int current) const override;
    bool isStartShown(bool recordShowBegin) const override;
    int getHintSteps() const override;
    int getHelpPage() const override;
    Deductions getDeductions() const override;
    bool endsOnLastTile() const override;
    bool hasSignTiles() const override;
};
