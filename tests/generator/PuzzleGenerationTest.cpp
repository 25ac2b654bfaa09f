// The boards made on the device: puzzle codes both ways and their errors, the fixed random source,
// endless levels (unique, never a catalogue board in any turn or mirror image, a pure function of
// their number) and the worker thread that makes them ahead.
#include "generator/BoardShape.h"
#include "generator/EndlessLevels.h"
#include "generator/GenRandom.h"
#include "generator/PuzzleCode.h"
#include "generator/PuzzleMaker.h"
#include "generator/PuzzleWorker.h"
#include "generator/TileGraph.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

std::string shapeOf(const LevelRow& row)
{
    auto record = row.makePattern();
    return BoardShape::canonical(LevelBoard(*record));
}

} // namespace

TEST(PuzzleCode, EveryOfferAndSeedRoundTripsWithinTwelveCharacters)
{
    for (int offer = 0; offer < PuzzleMaker::getOfferCount(); ++offer)
        for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{31}, uint64_t{32}, uint64_t{123456789},
                              PuzzleRequest::kSeedMask}) {
            PuzzleRequest request;
            ASSERT_TRUE(PuzzleMaker::getOffer(offer, &request));
            request.seed = seed;
            const std::string code = PuzzleCode::encode(request);
            ASSERT_FALSE(code.empty());
            EXPECT_LE(code.size(), 12u) << code;
            PuzzleRequest back;
            std::string error;
            ASSERT_TRUE(PuzzleCode::decode(code, &back, &error)) << code << ": " << error;
            EXPECT_EQ(back, request) << code;
            // Typed loosely: lower case, a dash, O for 0.
            std::string loose = code;
            for (char& c : loose)
                c = c == '0' ? 'o' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            loose.insert(1, "-");
            ASSERT_TRUE(PuzzleCode::decode(loose, &back, &error)) << loose << ": " << error;
            EXPECT_EQ(back, request) << loose;
        }
    PuzzleRequest unknown;
    unknown.family = PuzzleRequest::kNumberlink;
    unknown.size = 6;
    EXPECT_EQ(PuzzleCode::encode(unknown), "") << "no 6 x 6 Numberlink";
}

TEST(PuzzleCode, DamagedCodesGetOneLineNamingThem)
{
    PuzzleRequest request;
    request.seed = 987654321;
    const std::string good = PuzzleCode::encode(request);
    std::string swapped = good;
    std::swap(swapped[2], swapped[3]);
    ASSERT_NE(swapped, good);
    std::string typo = good;
    typo[4] = typo[4] == 'A' ? 'B' : 'A';
    struct Case {
        std::string code;
        const char* says;
    } cases[] = {
        {"", "is too short"},
        {"A1", "is too short"},
        {"1234567890ABC", "is too long"},
        {good + "!", "has '!'"},
        {"U" + good.substr(1), "has 'U'"},
        {typo, "does not check out"},
        {swapped, "does not check out"},
        // The offer character past the table, with a matching check character.
        {"Z00", "names a puzzle this version cannot make"},
    };
    // A code with offer Z and seed 0 needs its own check character to reach the offer test.
    for (char check : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        PuzzleRequest r;
        std::string error;
        if (!PuzzleCode::decode(std::string("Z0") + check, &r, &error) &&
            error.find("cannot make") != std::string::npos)
            cases[7].code = std::string("Z0") + check;
    }
    for (const Case& c : cases) {
        PuzzleRequest r;
        std::string error;
        EXPECT_FALSE(PuzzleCode::decode(c.code, &r, &error)) << c.code;
        EXPECT_NE(error.find("puzzle code '" + c.code + "' " + c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(GenRandom, TheFixedSourceGivesTheSameNumbersEverywhere)
{
    // Pinned: a change here changes every board made on the device, every code and every endless level.
    GenRandom random(42);
    // xoshiro256** on splitmix64(42), as its published reference computes it.
    EXPECT_EQ(random.next(), 0x15780b2e0c2ec716ull);
    GenRandom a(7), b(7);
    int counts[3] = {0, 0, 0};
    const double weights[3] = {0.25, 0, 0.75};
    for (int i = 0; i < 4000; ++i) {
        const int x = a.nextInt(-3, 3);
        ASSERT_EQ(x, b.nextInt(-3, 3));
        ASSERT_GE(x, -3);
        ASSERT_LE(x, 3);
        ++counts[a.pickWeighted(weights, 3)];
        b.pickWeighted(weights, 3);
    }
    EXPECT_EQ(counts[1], 0) << "a weight of 0 is never picked";
    EXPECT_NEAR(counts[2], 3000, 150);
    const double none[2] = {0, 0};
    EXPECT_EQ(a.pickWeighted(none, 2), -1);
}

TEST(EndlessLevels, EachIsUniqueNeverACatalogueBoardAndAPureFunctionOfItsNumber)
{
    std::set<std::string> catalogue;
    PatternManager levels;
    levels.onCreatePatterns();
    for (int level = 1; level <= levels.getCount(); ++level) {
        catalogue.insert(BoardShape::canonical(LevelBoard(*levels.getData(level))));
        catalogue.insert(TileGraph::canonical(LevelBoard(*levels.getData(level))));
    }
    std::set<std::string> made;
    const int last = EndlessLevels::kFirstLevel + 11;
    EndlessLevels endless;
    for (int level = EndlessLevels::kFirstLevel; level <= last; ++level) {
        LevelRow row;
        std::string error;
        ASSERT_TRUE(endless.make(level, &row, &error)) << level << ": " << error;
        EXPECT_EQ(row.level, level);
        const LevelSolver::Result solved = row.solve(2, 2000000);
        EXPECT_TRUE(solved.complete);
        EXPECT_EQ(solved.solutions, 1) << level;
        const std::string shape = shapeOf(row);
        EXPECT_EQ(catalogue.count(shape), 0u) << "level " << level << " repeats a catalogue board";
        EXPECT_TRUE(made.insert(shape).second) << "level " << level << " repeats an endless board";
        // Nor the same puzzle drawn otherwise.
        const std::string graph = TileGraph::canonical(LevelBoard(*row.makePattern()));
        EXPECT_EQ(catalogue.count(graph), 0u) << "level " << level << " repeats a catalogue puzzle";
        EXPECT_TRUE(made.insert(graph).second) << "level " << level << " repeats an endless puzzle";
        // The families keep their turns after the catalogue.
        EXPECT_EQ(EndlessLevels::getRequest(level).family, (level - 1) % 3);
    }
    // Made again from nothing, as after a lost cache: the same board, its predecessors made first.
    EndlessLevels again;
    LevelRow row;
    std::string error;
    ASSERT_TRUE(again.make(last - 1, &row, &error)) << error;
    LevelRow first;
    ASSERT_TRUE(endless.make(last - 1, &first, &error));
    EXPECT_EQ(row.toLine(), first.toLine());
    EXPECT_FALSE(again.make(250, &row, &error));
    EXPECT_EQ(error, "level 250 is no endless level");
}

TEST(PuzzleWorker, MakesAheadAndHandsOverInAnyOrder)
{
    PuzzleWorker worker([](int key, LevelRow* row, std::string* error) {
        if (key < 0) {
            *error = "no board for " + std::to_string(key);
            return false;
        }
        row->level = key;
        return true;
    });
    worker.ask(3);
    worker.ask(4);
    LevelRow row;
    std::string error;
    ASSERT_TRUE(worker.take(4, true, &row, &error));
    EXPECT_EQ(row.level, 4);
    ASSERT_TRUE(worker.take(3, true, &row, &error));
    EXPECT_EQ(row.level, 3);
    EXPECT_FALSE(worker.take(3, false, &row, &error)) << "taken once";
    EXPECT_FALSE(worker.take(-1, true, &row, &error));
    EXPECT_EQ(error, "no board for -1");
}

TEST(PuzzleWorker, AKeyWaitedForIsMadeBeforeTheKeysOnlyAskedAhead)
{
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> hold{true};
    PuzzleWorker worker([&](int key, LevelRow* row, std::string*) {
        // The first key holds the thread until the others are queued behind it.
        while (key == 0 && hold)
            std::this_thread::yield();
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(key);
        row->level = key;
        return true;
    });
    for (int key = 0; key < 6; ++key)
        worker.ask(key);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hold = false;
    });
    LevelRow row;
    std::string error;
    ASSERT_TRUE(worker.take(5, true, &row, &error));
    release.join();
    std::lock_guard<std::mutex> lock(mutex);
    // At most the board being made when it was asked for (0) comes before it; none of 1 to 4 does.
    const auto five = std::find(order.begin(), order.end(), 5);
    ASSERT_NE(five, order.end());
    for (auto it = order.begin(); it != five; ++it)
        EXPECT_EQ(*it, 0) << "key " << *it << " was made before the key waited for";
}
