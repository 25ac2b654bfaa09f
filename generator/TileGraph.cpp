// The canonical form: colour refinement, then every way of singling out one vertex of the first class
// that refinement leaves whole, down to a single order of the vertices; the smallest text of those
// orders names the graph. The boards are small (36 tiles at most) and the grids split at once, so the
// search stays a few dozen leaves.
#include "generator/TileGraph.h"

#include "levels/BlackFamily.h"
#include "levels/NumberlinkFamily.h"

#include <algorithm>
#include <utility>

TileGraph::TileGraph(const LevelBoard& board)
{
    const PuzzleFamily& family = board.getFamily();
    const bool black = &family == &BlackFamily::get();
    const bool numberlink = &family == &NumberlinkFamily::get();
    // Obstacles take no step, so they are no part of the puzzle's graph.
    std::vector<int> vertexOf(static_cast<size_t>(board.getTileCount()), -1);
    std::vector<int> tileOf;
    for (int i = 0; i < board.getTileCount(); ++i)
        if (!board.isObstacle(i)) {
            vertexOf[static_cast<size_t>(i)] = static_cast<int>(tileOf.size());
            tileOf.push_back(i);
        }
    const int n = static_cast<int>(tileOf.size());
    labels_.assign(static_cast<size_t>(n), "");
    joins_.assign(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), 0));
    const std::vector<int> start = family.getStart(board);
    for (int v = 0; v < n; ++v) {
        const int tile = tileOf[static_cast<size_t>(v)];
        const LevelBoard::Tile& t = board.getTile(tile);
        std::string& label = labels_[static_cast<size_t>(v)];
        if (black)
            label = LevelBoard::isBlackHidden(t.type)  ? "?"
                    : LevelBoard::isBlackArrow(t.type) ? ">"
                    : t.number > 0                     ? std::to_string(t.number)
                                                       : ".";
        else if (numberlink)
            label = t.hiddenNumber ? "?" : std::to_string(t.number);
        else
            label = std::to_string(t.collapseCount);
        // Where the placed start lies, in its order, and the tile a path must end on.
        const auto placed = std::find(start.begin(), start.end(), tile);
        if (placed != start.end()) label += "*" + std::to_string(placed - start.begin());
        if (family.endsOnLastTile() && tile == board.getLastCreatedTile()) label += "$";
        const std::vector<int>& near = family.getSteps() == PuzzleFamily::Steps::Any
                                           ? board.getAllNeighbours(tile)
                                           : board.getEdgeNeighbours(tile);
        for (int other : near)
            if (const int u = vertexOf[static_cast<size_t>(other)]; u >= 0)
                joins_[static_cast<size_t>(v)][static_cast<size_t>(u)] = 1;
    }
    for (int v = 0; v < n; ++v) {
        const LevelBoard::Tile& t = board.getTile(tileOf[static_cast<size_t>(v)]);
        int tx = 0;
        int ty = 0;
        if (!black || !LevelBoard::getArrowTarget(t.type, t.x, t.y, &tx, &ty)) continue;
        const int target = board.getTileAt(tx, ty);
        const int u = target >= 0 ? vertexOf[static_cast<size_t>(target)] : -1;
        if (u < 0) {
            // An arrow into nothing: a board no path solves, kept apart from every other.
            labels_[static_cast<size_t>(v)] += "!";
            continue;
        }
        joins_[static_cast<size_t>(v)][static_cast<size_t>(u)] = 2;
        joins_[static_cast<size_t>(u)][static_cast<size_t>(v)] = 3;
    }
    header_ = std::string(family.getName()) + "/" + std::to_string(board.getPatternType()) + "/" +
              std::to_string(n) + ":";
}

void TileGraph::refine(std::vector<int>* colours) const
{
    const size_t n = labels_.size();
    int classes = -1;
    for (;;) {
        // A vertex's colour, then the sorted joins and colours of its neighbours.
        std::vector<std::pair<std::vector<int>, int>> keys(n);
        for (size_t v = 0; v < n; ++v) {
            std::vector<int> around;
            for (size_t u = 0; u < n; ++u)
                if (const int j = joins_[v][u]; j != 0) around.push_back(j * 1024 + (*colours)[u]);
            std::sort(around.begin(), around.end());
            around.insert(around.begin(), (*colours)[v]);
            keys[v] = {std::move(around), static_cast<int>(v)};
        }
        std::sort(keys.begin(), keys.end());
        int rank = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && keys[i].first != keys[i - 1].first) ++rank;
            (*colours)[static_cast<size_t>(keys[i].second)] = rank;
        }
        if (rank + 1 == classes) return;
        classes = rank + 1;
    }
}

std::string TileGraph::leafText(const std::vector<int>& colours) const
{
    const size_t n = labels_.size();
    std::vector<size_t> order(n);
    for (size_t v = 0; v < n; ++v)
        order[static_cast<size_t>(colours[v])] = v;
    std::string text;
    for (size_t v : order)
        text += labels_[v] + ",";
    text += "|";
    for (size_t a : order)
        for (size_t b : order)
            text += static_cast<char>('0' + joins_[a][b]);
    return text;
}

void TileGraph::search(const std::vector<int>& colours, std::string* best, int* leaves) const
{
    const size_t n = labels_.size();
    std::vector<int> size(n, 0);
    for (int c : colours)
        ++size[static_cast<size_t>(c)];
    int cell = -1;
    for (size_t c = 0; c < n && cell < 0; ++c)
        if (size[c] > 1) cell = static_cast<int>(c);
    if (cell < 0) {
        ++*leaves;
        std::string text = leafText(colours);
        if (best->empty() || text < *best) *best = std::move(text);
        return;
    }
    for (size_t v = 0; v < n; ++v) {
        if (colours[v] != cell) continue;
        // The chosen vertex goes first in its class; refinement then carries the choice through.
        std::vector<int> split(n);
        for (size_t w = 0; w < n; ++w)
            split[w] = colours[w] * 2 + (colours[w] == cell && w != v ? 1 : 0);
        refine(&split);
        search(split, best, leaves);
    }
}

std::string TileGraph::canonical() const
{
    const size_t n = labels_.size();
    // The first colours are the labels, ranked as text so that the ranking is the graph's own.
    std::vector<std::string> sorted = labels_;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> colours(n);
    for (size_t v = 0; v < n; ++v)
        colours[v] =
            static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), labels_[v]) - sorted.begin());
    refine(&colours);
    std::string best;
    int leaves = 0;
    search(colours, &best, &leaves);
    return header_ + best;
}

std::string TileGraph::canonical(const LevelBoard& board)
{
    return TileGraph(board).canonical();
}
