// The boards made on the device: puzzle codes both ways and their errors, the fixed random source,
// endless levels (unique, never a catalogue board in any turn or mirror image, a pure function of
// their number) and the worker that makes them ahead, on its thread or through a copy elsewhere.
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

// A job whose copy runs elsewhere (the browser's generator worker): asks go there, its answers are
// taken as made and the job here learns them; a board needed before its answer is made here, and
// the late answer is dropped.
TEST(PuzzleWorker, HandsAsksToARemoteCopyAndMakesHereOnlyWhenItCannotWait)
{
    std::vector<int> asked, madeHere, learnt;
    std::vector<std::string> told;
    PuzzleWorker::Remote remote;
    remote.name = "test-job";
    remote.ask = [&](int key) { asked.push_back(key); };
    remote.tell = [&](const LevelRow& row) { told.push_back(row.toLine()); };
    remote.learn = [&](int key, const LevelRow&) { learnt.push_back(key); };
    PuzzleWorker worker(
        [&](int key, LevelRow* row, std::string*) {
            madeHere.push_back(key);
            row->level = key;
            return true;
        },
        remote);
    worker.ask(5);
    worker.ask(5);
    worker.ask(6);
    worker.ask(7);
    EXPECT_EQ(asked, (std::vector<int>{5, 6, 7})) << "each key asked once";
    LevelRow row;
    std::string error;
    EXPECT_FALSE(worker.take(5, false, &row, &error)) << "not answered yet";

    LevelRow sent;
    ASSERT_TRUE(LevelRow::fromLine("5 2 1100 1101", &sent));
    worker.deliver(5, true, sent, "");
    ASSERT_TRUE(worker.take(5, false, &row, &error));
    EXPECT_EQ(row.toLine(), "5 2 1100 1101");
    EXPECT_EQ(learnt, std::vector<int>{5});

    // Needed now: made here; the copy's answer that follows is dropped.
    ASSERT_TRUE(worker.take(6, true, &row, &error));
    EXPECT_EQ(madeHere, std::vector<int>{6});
    worker.deliver(6, true, sent, "");
    EXPECT_FALSE(worker.take(6, false, &row, &error)) << "a late answer is dropped";
    EXPECT_EQ(learnt, std::vector<int>{5}) << "a board made here is not learnt again";

    // Failures and damaged answers from the page come back as reasons, once.
    PuzzleWorker::deliverTo("test-job", 7, false, "no board could be made for this puzzle");
    EXPECT_FALSE(worker.take(7, false, &row, &error));
    EXPECT_EQ(error, "no board could be made for this puzzle");
    worker.ask(8);
    PuzzleWorker::deliverTo("test-job", 8, true, "8 2 11x0");
    error.clear();
    EXPECT_FALSE(worker.take(8, false, &row, &error));
    EXPECT_EQ(error, "the generator worker sent no row for test-job 8: \"8 2 11x0\"");
    // Never asked, and another job's: dropped.
    PuzzleWorker::deliverTo("test-job", 9, true, "9 2 1100");
    EXPECT_FALSE(worker.take(9, false, &row, &error));
    PuzzleWorker::deliverTo("another-job", 5, true, "5 2 1100");

    worker.tell(sent);
    EXPECT_EQ(told, std::vector<std::string>{"5 2 1100 1101"});
    EXPECT_EQ(madeHere, std::vector<int>{6}) << "nothing else was made here";
}

// A row's line keeps the seed its board was made from, and nothing else may follow its codes.
TEST(LevelRow, ALineKeepsItsSeedAndRefusesAnythingElseAfterTheCodes)
{
    const struct {
        const char* line;
        bool read;
        int64_t seed;
    } cases[] = {
        {"5 2 1100 1101", true, -1}, {"5 2 1100 seed 42", true, 42},  {"5 2 1100 seed 42 ", true, 42},
        {"5 2 1100 seed", false, 0}, {"5 2 1100 seed -3", false, 0},  {"5 2 1100 x", false, 0},
        {"5 2 seed 4", false, 0},    {"5 2 1100 seed 4 7", false, 0}, {"5 2 1100 sead 4", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LevelRow row;
        ASSERT_EQ(LevelRow::fromLine(c.line, &row), c.read);
        if (!c.read) continue;
        EXPECT_EQ(row.seed, c.seed);
        LevelRow again;
        ASSERT_TRUE(LevelRow::fromLine(row.toLine(), &again));
        EXPECT_EQ(again.toLine(), row.toLine());
    }
}

// A kept row is taken only with a seed its level tries, so that its code is known; the request is
// then the maker's own, which remakes the board alone.
TEST(EndlessLevels, TakesAKeptRowOnlyWithASeedOfItsLevel)
{
    EndlessLevels elsewhere;
    LevelRow row;
    std::string error;
    ASSERT_TRUE(elsewhere.make(EndlessLevels::kFirstLevel, &row, &error)) << error;
    PuzzleRequest made;
    ASSERT_TRUE(elsewhere.getMadeRequest(EndlessLevels::kFirstLevel, &made));
    EXPECT_EQ(row.seed, static_cast<int64_t>(made.seed));

    EndlessLevels here;
    LevelRow unseeded = row;
    unseeded.seed = -1;
    EXPECT_FALSE(here.adopt(unseeded, &error));
    EXPECT_EQ(error, "it names no seed of its level");
    EXPECT_FALSE(here.follow(unseeded));
    LevelRow otherSeed = row;
    otherSeed.seed = static_cast<int64_t>(EndlessLevels::getRequest(EndlessLevels::kFirstLevel + 1).seed);
    EXPECT_FALSE(here.adopt(otherSeed, &error));
    PuzzleRequest request;
    EXPECT_FALSE(here.getMadeRequest(EndlessLevels::kFirstLevel, &request)) << "nothing taken yet";
    ASSERT_TRUE(here.adopt(row, &error)) << error;
    ASSERT_TRUE(here.getMadeRequest(EndlessLevels::kFirstLevel, &request));
    EXPECT_EQ(request, made);
    LevelRow remade;
    ASSERT_TRUE(PuzzleMaker::make(request, row.level, &remade, &error)) << error;
    EXPECT_EQ(remade.type, row.type);
    EXPECT_EQ(remade.codes, row.codes);
}

// The game's copy of the endless levels follows the rows the worker's copy made, so that a level it
// must make itself is the one the worker would have made.
TEST(EndlessLevels, FollowsRowsMadeElsewhereInOrder)
{
    EndlessLevels elsewhere;
    LevelRow first, second, third;
    std::string error;
    ASSERT_TRUE(elsewhere.make(EndlessLevels::kFirstLevel, &first, &error)) << error;
    ASSERT_TRUE(elsewhere.make(EndlessLevels::kFirstLevel + 1, &second, &error)) << error;
    ASSERT_TRUE(elsewhere.make(EndlessLevels::kFirstLevel + 2, &third, &error)) << error;

    EndlessLevels here;
    EXPECT_FALSE(here.follow(second)) << "not the next level";
    EXPECT_TRUE(here.follow(first));
    EXPECT_FALSE(here.follow(first)) << "already there";
    EXPECT_TRUE(here.follow(second));
    EXPECT_EQ(here.getNextLevel(), EndlessLevels::kFirstLevel + 2);
    LevelRow made;
    ASSERT_TRUE(here.make(EndlessLevels::kFirstLevel + 2, &made, &error)) << error;
    EXPECT_EQ(made.toLine(), third.toLine());
}
