// The board on a running stage, made as the main scene makes it (sized to the visible area, placed
// at its origin, set up, then added), with the level catalogue built, levels of the tests' own
// added to it, and touches fed to the board the way the main scene hands them on.
#pragma once

#include "board/PlayLayer.h"
#include "tests/board/BoardStage.h"

#include "app/GameManager.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Touch.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace boardstage {

class PlayStage : public BoardStage {
  protected:
    // Seconds the tiles take to pop up; a touch before that may miss a tile still growing.
    static constexpr double kPopUp = 0.25;
    // The catalogue's levels; the tests' own levels are numbered from 9000 on.
    static constexpr int kCatalogueLevels = 250;

    void SetUp() override
    {
        BoardStage::SetUp();
        if (catalogue()->getCount() == 0) catalogue()->onCreatePatterns();
        ASSERT_NE(catalogue()->getData(kCatalogueLevels), nullptr) << "the level catalogue did not build";
        GameManager::getInstance()->setGameMode(1);
    }
    void TearDown() override
    {
        releaseBoard();
        BoardStage::TearDown();
    }

    static PatternManager* catalogue() { return PatternManager::getInstance(); }

    // A level of the test's own, numbered above the catalogue; the codes are in path order.
    template <class... Codes> static void defineLevel(int level, int type, Codes... codes)
    {
        if (!catalogue()->getData(level)) catalogue()->onAddPatternData(level, type, 0, false, codes..., 0);
    }
    // The same from a list of up to 40 codes.
    static void defineLevel(int level, int type, const std::vector<int>& codes)
    {
        std::array<int, 41> padded{}; // the catalogue reads codes up to the first 0
        ASSERT_LT(codes.size(), padded.size());
        std::copy(codes.begin(), codes.end(), padded.begin());
        if (!catalogue()->getData(level)) addPadded(level, type, padded, std::make_index_sequence<41>());
    }

    // The board for a level, with its tiles popped up unless asked not to wait.
    PlayLayer* makeBoard(int level, bool waitForTiles = true)
    {
        releaseBoard();
        // Each board starts afresh, not with the path an earlier one kept.
        auto* store = engine::UserDefault::getInstance();
        if (!store->getStringForKey("PLAY_PATH").empty()) store->setStringForKey("PLAY_PATH", "");
        GameManager::getInstance()->setSelectLevel(level);
        auto layer = PlayLayer::create();
        EXPECT_TRUE(layer);
        if (!layer) return nullptr;
        layer->setAnchorPoint({0, 0});
        layer->setContentSize(director()->getVisibleSize());
        layer->setPosition(director()->getVisibleOrigin());
        layer->onInitialize(LayerType::Play);
        scene->addChild(layer);
        board = layer.get();
        if (waitForTiles) advance(kPopUp);
        return board;
    }
    // What the main scene does before it removes the board.
    void releaseBoard()
    {
        if (!board) return;
        board->onReleaseGame();
        scene->removeChild(board, true);
        board = nullptr;
    }

    TileNode* tileAt(int x, int y) const { return board->getTilebySlot(x, y); }
    // The cell's centre in world coordinates, where a finger touches it.
    engine::Vec2 cellInWorld(int x, int y) const
    {
        return board->getPosition() + engine::Vec2(board->getTilePosX(x), board->getTilePosY(y));
    }

    // Touches as the main scene hands them on: drags and the end only for a claimed touch.
    bool touchBegin(engine::Vec2 world)
    {
        touch_ = engine::makeRef<engine::Touch>();
        touch_->setTouchInfo(0, world);
        claimed_ = board->onTouchBegin(touch_);
        return claimed_;
    }
    bool touchBegin(int x, int y) { return touchBegin(cellInWorld(x, y)); }
    void drag(engine::Vec2 world)
    {
        touch_->setTouchInfo(0, world);
        if (claimed_) board->onTouchDrag(touch_);
    }
    void drag(int x, int y) { drag(cellInWorld(x, y)); }
    // A drag report that lands on the cell as if the finger had been there already: the board tries
    // only that cell, none of the tiles between two reports.
    void dragStraight(int x, int y)
    {
        if (touch_) touch_->setTouchInfo(0, cellInWorld(x, y));
        drag(x, y);
    }
    void touchEnd()
    {
        if (claimed_) board->onTouchEnd(touch_);
        claimed_ = false;
    }
    // The board's own handlers, whether or not the touch was claimed.
    void dragAnyway(int x, int y)
    {
        if (!touch_) touch_ = engine::makeRef<engine::Touch>();
        touch_->setTouchInfo(0, cellInWorld(x, y));
        board->onTouchDrag(touch_);
    }

    // The path as cells, start first.
    std::vector<std::pair<int, int>> path() const
    {
        std::vector<std::pair<int, int>> out;
        for (TileNode* t : board->getConnectList())
            out.emplace_back(t->getSlotX(), t->getSlotY());
        return out;
    }
    // The percent each "UPDATE_PROCESS" carried, in order.
    std::vector<std::string> progressEvents() const
    {
        std::vector<std::string> out;
        for (const auto& line : tracedTexts("event UPDATE_PROCESS float "))
            out.push_back(line.substr(27));
        return out;
    }
    std::string lastProgress() const
    {
        auto all = progressEvents();
        return all.empty() ? "" : all.back();
    }
    // The joining tones (sound ids 6 to 13) played, as ids.
    std::vector<int> joinTones() const
    {
        std::vector<int> out;
        for (const auto& line : tracedTexts("sound res/sounds/grade_0"))
            out.push_back(5 + (line[line.size() - 5] - '0'));
        return out;
    }

    PlayLayer* board = nullptr;

  private:
    template <size_t... I>
    static void addPadded(int level, int type, const std::array<int, 41>& codes, std::index_sequence<I...>)
    {
        catalogue()->onAddPatternData(level, type, 0, false, codes[I]...);
    }

    engine::RefPtr<engine::Touch> touch_;
    bool claimed_ = false;
};

} // namespace boardstage
