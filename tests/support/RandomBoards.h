// Random small boards of every family with every kind of tile, for tests that compare two ways of
// playing or solving the same rules on boards nobody chose.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace testsupport {

struct RandomBoard {
    int type = 0;
    std::vector<int> codes; // empty when every cell of the grid came out empty
};

// A board of up to 4 x 3 cells, some left empty. Black (family 0): a 1 first, then numbers, hidden
// tiles, arrows and obstacles among plain tiles; Numberlink (1): plain tiles, of the cycle of 3 or of
// 4, and with `variants` of the one-link and hidden kinds too; Varavave (2): one to three visits a
// tile, listed in random order.
inline RandomBoard randomBoard(std::mt19937& random, int family, bool variants = false)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int w = pick(2, 4);
    const int h = pick(2, 3);
    std::vector<int> cells;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pick(0, 5) > 0) cells.push_back(x * 10 + y);
    std::shuffle(cells.begin(), cells.end(), random);
    RandomBoard board;
    if (family == 0) {
        board.type = 1;
        int number = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            int slot = 11;
            const int roll = pick(0, 9);
            if (i == 0)
                slot = 21 + number++;
            else if (roll < 2)
                slot = 21 + number++;
            else if (roll < 3)
                slot = 41, ++number;
            else if (roll < 5)
                slot = 51 + pick(0, 3);
            else if (roll < 6)
                slot = 15;
            board.codes.push_back(slot * 1000 + 100 + cells[i]);
        }
    } else if (family == 1) {
        const int cycle = pick(0, 1) ? 1 : 2;
        board.type = (variants ? 10 * pick(1, 3) : 10) + cycle;
        for (int c : cells)
            board.codes.push_back(11100 + c);
    } else {
        board.type = 2;
        for (int c : cells) {
            const int visits = pick(1, 3);
            for (int v = 0; v < visits; ++v)
                board.codes.push_back(11000 + visits * 100 + c);
        }
        std::shuffle(board.codes.begin(), board.codes.end(), random);
    }
    return board;
}

} // namespace testsupport
