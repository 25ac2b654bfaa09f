// The board as text under the eight symmetries of the square.
#include "generator/BoardShape.h"

#include "levels/BlackFamily.h"
#include "levels/LevelPath.h"
#include "levels/NumberlinkFamily.h"

#include <vector>

namespace {

// An arrow's direction as a step, and back.
void arrowStep(int type, int* dx, int* dy)
{
    int x = 0;
    int y = 0;
    // Measured from the origin, the target's coordinates are the step itself.
    LevelBoard::getArrowTarget(type, 0, 0, &x, &y);
    *dx = x;
    *dy = y;
}

char arrowName(int dx, int dy)
{
    if (dx < 0) return '<';
    if (dx > 0) return '>';
    // Rows count upwards here, so a positive dy points up.
    return dy > 0 ? '^' : 'v';
}

} // namespace

std::string BoardShape::describe(const LevelBoard& board, bool transpose, bool flipX, bool flipY)
{
    const int w = transpose ? board.getHeight() : board.getWidth();
    const int h = transpose ? board.getWidth() : board.getHeight();
    // Cells without a tile keep "_", so gaps in the board count as part of its shape.
    std::vector<std::string> cells(static_cast<size_t>(w * h), "_");
    LevelPath start(board);
    for (int i = 0; i < board.getTileCount(); ++i) {
        const LevelBoard::Tile& t = board.getTile(i);
        int x = transpose ? t.y : t.x;
        int y = transpose ? t.x : t.y;
        // The mirrors use the sides after the swap: with w = 4, column 0 becomes 3.
        if (flipX) x = w - 1 - x;
        if (flipY) y = h - 1 - y;
        std::string text;
        if (&board.getFamily() == &BlackFamily::get()) {
            if (board.isObstacle(i)) {
                text = "#";
            } else if (LevelBoard::isBlackHidden(t.type)) {
                text = "?";
            } else if (LevelBoard::isBlackArrow(t.type)) {
                int dx = 0;
                int dy = 0;
                arrowStep(t.type, &dx, &dy);
                // The step must go through the same changes in the same order as the cell: '>' is
                // (1, 0), transposed (0, 1), then with flipY (0, -1), which is 'v'.
                if (transpose) std::swap(dx, dy);
                if (flipX) dx = -dx;
                if (flipY) dy = -dy;
                text = arrowName(dx, dy);
            } else {
                text = t.number > 0 ? std::to_string(t.number) : ".";
            }
        } else if (&board.getFamily() == &NumberlinkFamily::get()) {
            text = t.hiddenNumber ? "?" : std::to_string(t.number);
        } else {
            text = std::to_string(t.collapseCount);
        }
        // The path is freshly made from the board, so the star marks starting tiles only.
        if (start.isOnPath(i)) text += "*";
        cells[static_cast<size_t>(y * w + x)] = text;
    }
    // The size tells apart boards whose cell lists match, such as 2x3 and 3x2.
    std::string out =
        std::string(board.getFamily().getName()) + ":" + std::to_string(w) + "x" + std::to_string(h);
    for (const std::string& c : cells)
        out += " " + c;
    return out;
}

std::string BoardShape::canonical(const LevelBoard& board)
{
    std::string best;
    // The bits of s pick the symmetry: 5 is transpose plus flipY, a quarter turn.
    for (int s = 0; s < 8; ++s) {
        const std::string text = describe(board, (s & 4) != 0, (s & 2) != 0, (s & 1) != 0);
        // Plain string order is enough, since any fixed order picks the same text from the same
        // eight.
        if (best.empty() || text < best) best = text;
    }
    return best;
}
