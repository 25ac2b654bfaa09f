// The path kept across runs: written to the settings store whenever it changes, as the level
// number and the slots of its entries ("25 4,0 4,1 4,2"), cleared by a restart and by clearing
// the level, and drawn again through the touch handlers when that level's board next opens.
#include "board/PlayLayer.h"

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Touch.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPathKey = "PLAY_PATH";
constexpr const char* kSaveKey = "save_path";

void storePath(const std::string& text)
{
    auto* store = engine::UserDefault::getInstance();
    if (store->getStringForKey(kPathKey) != text) store->setStringForKey(kPathKey, text);
}

} // namespace

void PlayLayer::onSavePath()
{
    if (restoring_ || !pattern_ || isClearing() || savePending_) return;
    // A flick joins several tiles in one frame: one write for them all.
    savePending_ = true;
    scheduleOnce(
        [this](float) {
            savePending_ = false;
            onWritePath();
        },
        0, kSaveKey);
}

void PlayLayer::onWritePath()
{
    if (savePending_) unschedule(kSaveKey);
    savePending_ = false;
    if (!pattern_ || isClearing()) return;
    // A placed start alone is what the board begins with: nothing to keep. A start the player
    // picked (Varavave) and cut the path back to stays on the board, so it is kept too.
    if (getDrawnLength() < (isStartPicked() ? 1 : 2)) {
        storePath("");
        return;
    }
    std::string text = std::to_string(GameManager::getInstance()->getSelectLevel());
    for (int i = 0; i < getDrawnLength(); ++i)
        if (TileNode* entry = getDrawnEntry(i))
            text += " " + std::to_string(entry->getSlotX()) + "," + std::to_string(entry->getSlotY());
    storePath(text);
}

void PlayLayer::onClearSavedPath()
{
    if (savePending_) unschedule(kSaveKey);
    savePending_ = false;
    storePath("");
}

void PlayLayer::onExit()
{
    if (savePending_) onWritePath();
    BaseLayer::onExit();
}

void PlayLayer::onRestorePath()
{
    if (!pattern_ || isClearing()) return;
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kPathKey);
    if (text.empty()) return;
    std::istringstream in(text);
    int level = 0;
    if (!(in >> level)) {
        engine::log("The kept path is damaged and is not restored: %s", text.c_str());
        return;
    }
    if (level != GameManager::getInstance()->getSelectLevel()) return;
    std::vector<TileNode*> tiles;
    for (std::string word; in >> word;) {
        int x = 0, y = 0;
        char comma = 0, rest = 0;
        TileNode* tile = nullptr;
        if (std::sscanf(word.c_str(), "%d%c%d%c", &x, &comma, &y, &rest) == 3 && comma == ',')
            tile = getTilebySlot(x, y);
        if (!tile) {
            engine::log("The kept path of level %d does not fit its board and is not restored: %s", level,
                        text.c_str());
            return;
        }
        tiles.push_back(tile);
    }
    if (tiles.empty() || (tiles.size() < 2 && !isStartPicked())) return;

    // Through the touch handlers, as a finger would draw it, so every step meets the rules again
    // and joins with its sound and progress.
    engine::RefPtr<PlayLayer> keep(this);
    restoring_ = true;
    auto touch = engine::makeRef<engine::Touch>();
    touch->setTouchInfo(0, tiles.front()->getPosition() + getPosition());
    if (onTouchBegin(touch)) {
        for (size_t i = 1; i < tiles.size() && !isClearing(); ++i) {
            touch->setTouchInfo(0, tiles[i]->getPosition() + getPosition());
            onTouchDrag(touch);
        }
    }
    if (tiles.size() > 1 || getDrawnLength() != 1) {
        onTouchEnd(touch);
    } else {
        // A lone picked start was left by cutting the path back to it, a touch that the board
        // does not claim; the lift that drops a start just placed never came, so neither does
        // its drop. The rest of a lift still holds.
        soundStep_ = kFirstJoinSound;
        refusedTile_ = nullptr;
        onUpdateKeyCursor();
    }
    restoring_ = false;
    onWritePath();
}
