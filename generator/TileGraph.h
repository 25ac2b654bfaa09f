// A board as the puzzle it poses rather than the drawing it is: the graph of its tiles (what a path
// step may join), each tile with what it shows, in a canonical form, so that two boards whose tiles
// are laid out differently but join the same way with the same clues give the same text.
#pragma once

#include "levels/LevelBoard.h"

#include <string>
#include <vector>

class TileGraph {
  public:
    explicit TileGraph(const LevelBoard& board);

    // The same text for every board whose graph is this one's under some renumbering of its tiles.
    std::string canonical() const;
    // canonical() of a board in one call.
    static std::string canonical(const LevelBoard& board);

    int getVertexCount() const { return static_cast<int>(labels_.size()); }

  private:
    // Splits colour classes by what each vertex joins until no class splits further.
    void refine(std::vector<int>* colours) const;
    // The smallest leaf text below a colouring (every class split by individualising one vertex).
    void search(const std::vector<int>& colours, std::string* best, int* leaves) const;
    std::string leafText(const std::vector<int>& colours) const;

    std::string header_;
    std::vector<std::string> labels_;
    // How vertex i joins j: 0 not at all, 1 a step, 2 an arrow of i pointing at j, 3 the reverse.
    std::vector<std::vector<int>> joins_;
};
