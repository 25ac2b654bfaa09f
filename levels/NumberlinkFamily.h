// The Numberlink rules: one path through every tile whose numbers follow the cycle 1, 2, 3 (or 1
// to 4), stepping to any of the eight neighbours without crossing a diagonal already drawn; the
// one-link variant hides the tiles behind the head, the hidden variant the even numbers.
#pragma once

#include "levels/PuzzleFamily.h"

class NumberlinkFamily : public PuzzleFamily {
  public:
    static const NumberlinkFamily& get();

    const char* getName() const override;
    bool hasPatternType(int patternType) const override;
    int getSlotNumber(int patternType, int slotType, int previous) const override;
    int getNextNumber(int patternType, int n) const override;
    bool isHiddenNumber(int patternType, int number) const override;
    std::vector<int> getStart(const LevelBoard& board) const override;
    bool canBegin(const LevelBoard& board, int tile) const override;
    bool canJoin(const LevelPath& path, int head, int tile) const override;
    bool isStartShown(bool recordShowBegin) const override;
    HitShape getHitShape() const override;
    bool isTrailShrinking(int patternType) const override;
    int getHelpPage() const override;
    Steps getSteps() const override;
    Deductions getDeductions() const override;

    // The variants: the tiles behind the head shrink away (one-link); the even numbers are hidden.
    static bool isOneLink(int patternType);
    static bool isHiddenLink(int patternType);
    // The length of the pattern type's number cycle (3 or 4).
    static int getCycleLength(int patternType);
};
