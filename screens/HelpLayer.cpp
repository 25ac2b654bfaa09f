// The help page: panel, demonstration board, explanation and start button, and the start
// button's press and release.
#include "screens/HelpLayer.h"

#include "ui/KeyTouch.h"

#include "screens/CentredPanel.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "levels/HelpPages.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
// The panel is three quarters of the screen's width wide and 1.4 times as tall as it is wide.
constexpr float kPanelWidth = 0.75f;
constexpr float kPanelAspect = 1.4f;
// The board's side is 66 % of the panel's width; its centre stands at 45 % of the panel's height.
constexpr float kBoardSide = 0.66f;
constexpr float kBoardCentreY = 0.45f;
// A screen too low for the panel's shape gets a wider panel, of this share of the width.
constexpr float kLowPanelWidth = 0.9f;
// The least the board shrinks to, of the panel's width, where the text needs its room.
constexpr float kSmallestBoardSide = 0.3f;
// The start button is half the panel wide, 0.3 of that high, at 40 % of the strip below the board.
constexpr float kButtonWidth = 0.5f;
constexpr float kButtonAspect = 0.3f;
constexpr float kButtonInStrip = 0.4f;
} // namespace

// Returns null when init fails. A fresh layer is empty: onInitialize adds the panel, onUpdateHelp
// fills it, and onShowDone sets the finger going.
engine::RefPtr<HelpLayer> HelpLayer::create()
{
    auto layer = engine::makeRef<HelpLayer>();
    return layer->init() ? layer : nullptr;
}

bool HelpLayer::init()
{
    return BaseLayer::init();
}

void HelpLayer::onShowDone()
{
    BaseLayer::onShowDone();
    // The board exists only once onUpdateHelp has run; without it the page arrives with no finger.
    if (board_) board_->onBeginCursorEvent();
}

void HelpLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

int HelpLayer::getType() const
{
    return page_;
}
void HelpLayer::setType(int page)
{
    page_ = page;
}

const char* HelpLayer::getMessageKey(int page)
{
    const HelpPage* help = HelpPages::find(page);
    return help ? help->messageKey : "";
}

void HelpLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    onCreateFrame();
}

void HelpLayer::onCreateFrame()
{
    // On a wide screen it loses height and gains width: the text takes fewer lines, and the board
    // gives it the rest of its room.
    panel_ = addCentredPanel(this, getPanelWidthShare(), kPanelAspect, palette::kPanel, false);
}

engine::Rect HelpLayer::getPanelRect() const
{
    if (panel_) return panel_->getBoundingBox();
    return centredPanelRect(getContentSize(), getPanelWidthShare(), kPanelAspect, false);
}

// A panel lower than its shape (a wide screen) sizes its board and button as the panel of its
// height would: they fit under the text there too.
float HelpLayer::getShapeWidth(const engine::Rect& panel)
{
    return std::min(panel.size.width, panel.size.height / kPanelAspect);
}

float HelpLayer::getPanelWidthShare() const
{
    const engine::Size& size = getContentSize();
    const bool low = kPanelWidth * size.width * kPanelAspect > size.height - 2 * panelMargin(size);
    return low ? kLowPanelWidth : kPanelWidth;
}

engine::Rect HelpLayer::getBoardRect() const
{
    if (board_) return board_->getBoundingBox();
    const engine::Rect panel = getPanelRect();
    const float side = kBoardSide * getShapeWidth(panel);
    const engine::Vec2 centre{panel.getMinX() + 0.5f * panel.size.width,
                              panel.getMinY() + kBoardCentreY * panel.size.height};
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

// The order counts: the text and button measure their strips from the board, and the text may
// still stretch the panel. Call it once per layer, since the steps add children without removing
// earlier ones.
void HelpLayer::onUpdateHelp(int helpPage)
{
    setType(helpPage);
    onCreateBoard(helpPage);
    onCreateMessage(helpPage);
    onCreateButton();
}

void HelpLayer::onCreateBoard(int page)
{
    auto board = HelpPlayNode::create();
    if (!board) return;
    const engine::Rect place = getBoardRect();
    board->setAnchorPoint({0.5f, 0.5f});
    // The size has to be set before onInitialize, which derives the tile size and offsets from it.
    board->setContentSize(place.size);
    board->setPosition(place.getMidX(), place.getMidY());
    board->onInitialize(page);
    addChild(board);
    board_ = board;
}

void HelpLayer::onCreateMessage(int page)
{
    const char* key = getMessageKey(page);
    if (!*key) {
        engine::log("There is no help text for help page %d.", page);
        return;
    }
    engine::Rect panel = getPanelRect();
    engine::Rect board = getBoardRect();
    const float width = (1 - 2 * kMessageMargin) * panel.size.width;
    float strip = panel.getMaxY() - board.getMaxY();
    auto label = engine::Label::createWithTTF(
        StringManager::getInstance()->getString(key), StringManager::getInstance()->getFont(),
        kMessageFontSize, {width, strip}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setLineSpacing(kMessageLineSpacing);
    // A text taller than its strip (a small screen, a long language) makes the panel taller at the
    // top, as far as the screen allows; the board and the button keep their places.
    // The text keeps the margin of its sides above and below it too.
    const float margin = kMessageMargin * panel.size.width;
    const float needed = label->getTextSize().height + 2 * margin;
    const float room = getContentSize().height - margin - panel.getMaxY();
    if (const float grow = std::min(needed - strip, room); grow > 0 && panel_) {
        panel_->setContentSize({panel_->getContentSize().width, panel_->getContentSize().height + grow});
        panel_->setPositionY(panel_->getPositionY() + grow / 2);
        panel = getPanelRect();
        strip += grow;
        label->setDimensions(width, strip);
    }
    // Still short of room (a wide, low screen): the board gives up the rest from its top, down to
    // a least size, and keeps its lower edge.
    if (const float shortfall = needed - strip; shortfall > 0 && board_) {
        const float side = board.size.width;
        const float smaller = std::max(kSmallestBoardSide * panel.size.width, side - shortfall);
        if (smaller < side) {
            board_->setScale(board_->getScale() * smaller / side);
            board_->setPositionY(board_->getPositionY() - (side - smaller) / 2);
            board = getBoardRect();
            strip = panel.getMaxY() - board.getMaxY();
            label->setDimensions(width, strip);
        }
    }
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(panel.getMinX() + 0.5f * panel.size.width, board.getMaxY() + 0.5f * strip);
    addChild(label);
    message_ = label;
}

void HelpLayer::onCreateButton()
{
    auto button = OptionButtonNode::createButton();
    if (!button) return;
    const engine::Rect panel = getPanelRect();
    const engine::Rect board = getBoardRect();
    const float strip = board.getMinY() - panel.getMinY();
    const float width = kButtonWidth * getShapeWidth(panel);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({width, kButtonAspect * width});
    button->setPosition(panel.getMinX() + 0.5f * panel.size.width, panel.getMinY() + kButtonInStrip * strip);
    button->onUpdateButton(OptionButtonNode::kStart);
    addChild(button);
    startButton_ = button;
}

// Empties the board but leaves the node in place; a later onShowDone then starts no finger,
// because the record is gone.
void HelpLayer::onUnInitialize()
{
    if (board_) board_->onUnInitialize();
}

bool HelpLayer::onTouchBegin(engine::Touch* touch)
{
    if (!startButton_) return false;
    // Subtracting the layer's position brings the touch into the space of the button's box. A
    // press elsewhere returns false and selects nothing.
    if (!startButton_->getBoundingBox().containsPoint(touch->getLocation() - getPosition())) return false;
    startButton_->select();
    return true;
}

void HelpLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void HelpLayer::onTouchEnd(engine::Touch* touch)
{
    if (!startButton_) return;
    startButton_->unselect();
    // Only a release on the button closes the page; sliding off cancels. The post comes last, so
    // nothing here uses the layer after the observers have run.
    if (startButton_->getBoundingBox().containsPoint(touch->getLocation() - getPosition()))
        engine::NotificationCenter::getInstance()->postNotification(events::kHideHelp);
}

bool HelpLayer::onKey(engine::KeyCode code)
{
    if (code == engine::KeyCode::KEY_ENTER || code == engine::KeyCode::KEY_SPACE)
        KeyTouch::tap(getStartButton());
    return true;
}
