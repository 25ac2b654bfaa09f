// The registered puzzle families: the one list the board, the help board, the solver and the tools
// look a pattern type up in.
#pragma once

#include "levels/PuzzleFamily.h"

#include <vector>

class PuzzleFamilies {
  public:
    // The family that plays this pattern type; an inert one, taking no touch, for an unknown type.
    static const PuzzleFamily& find(int patternType);
    static const std::vector<const PuzzleFamily*>& getAll();
    // Registers a family beside the built-in ones (a tool's or a test's own); it must outlive its
    // registration. Removing it again leaves the built-in ones alone.
    static void add(const PuzzleFamily& family);
    static void remove(const PuzzleFamily& family);

  private:
    static std::vector<const PuzzleFamily*>& list();
};
