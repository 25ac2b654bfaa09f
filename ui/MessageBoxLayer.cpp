// The message box's layout, all in fractions of the visible size: the panel fills the middle
// 80 % by 40 %, the text its upper half, the buttons a strip near its foot.
#include "ui/MessageBoxLayer.h"

#include "ui/KeyTouch.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "ui/Palette.h"

namespace {
constexpr float kFontSize = 12;
constexpr float kLineSpacing = 9;
// The text's side margin, of the panel's width: the help text's.
constexpr float kTextMargin = 0.075f;
} // namespace

engine::RefPtr<MessageBoxLayer> MessageBoxLayer::create()
{
    auto layer = engine::makeRef<MessageBoxLayer>();
    return layer->init() ? layer : nullptr;
}

bool MessageBoxLayer::init()
{
    return BaseLayer::init();
}
void MessageBoxLayer::onShowDone()
{
    BaseLayer::onShowDone();
}
void MessageBoxLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

int MessageBoxLayer::getType() const
{
    return type_;
}
void MessageBoxLayer::setType(int type)
{
    type_ = type;
}
int MessageBoxLayer::getSelectButton() const
{
    return selectButton_;
}
void MessageBoxLayer::setSelectButton(int button)
{
    selectButton_ = button;
}

void MessageBoxLayer::onInitialize(LayerType layerType, int buttonSet, const std::string& message,
                                   Callback onButton1, Callback onButton2)
{
    setLayerType(layerType);
    onCreateFrame();
    onInitRects();
    onCreateMessage(message);
    onCreateButtons(buttonSet);
    button1Callback_ = std::move(onButton1);
    button2Callback_ = std::move(onButton2);
}

void MessageBoxLayer::onCreateFrame()
{
    const engine::Size size = getContentSize();
    auto frame = engine::Scale9Sprite::createWithSpriteFrameName("frame_messagebox.png");
    if (!frame) return; // the box still works without its panel art
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setContentSize({size.width * 0.8f, size.height * 0.4f});
    frame->setPosition(size.width / 2, size.height / 2);
    frame->setColor(palette::kPanel);
    addChild(frame);
    frame_ = frame.get();
}

// The fallback is the same area the panel would cover, so the layout does not depend on the art.
// In a 320 by 480 layer both ways give origin (32, 144) and size 256 by 192.
engine::Rect MessageBoxLayer::getFrameRect() const
{
    if (frame_) return frame_->getBoundingBox();
    const engine::Size size = getContentSize();
    return {size.width * 0.1f, size.height * 0.3f, size.width * 0.8f, size.height * 0.4f};
}

void MessageBoxLayer::onInitRects()
{
    const engine::Rect panel = getFrameRect();
    const float fx = panel.origin.x, fy = panel.origin.y, fw = panel.size.width, fh = panel.size.height;

    // The text spans 40 % to 90 % of the panel's height, centred across it.
    const float messageWidth = fw * 0.85f, messageHeight = fh * 0.5f;
    // With that 256 by 192 panel the text is 217.6 wide and 96 high. Its foot is at 144 + 192 - 96
    // - 19.2 = 220.8, which leaves a tenth of the panel free above it.
    messageRect_ = {fx + (fw - messageWidth) / 2, fy + fh - messageHeight - fh * 0.1f, messageWidth,
                    messageHeight};

    // The buttons span 10 % to 30 % of the panel's height, a little narrower than the text.
    const float buttonsWidth = messageWidth * 0.8f, buttonsHeight = fh * 0.2f;
    // For the same panel the strip runs from 163.2 to 201.6 in height, 19.2 below the foot of the
    // text.
    buttonsRect_ = {fx + (fw - buttonsWidth) / 2, fy + fh * 0.1f, buttonsWidth, buttonsHeight};
}

void MessageBoxLayer::onCreateMessage(const std::string& message)
{
    // The text wraps inside the panel with the help text's side margins: at the panel's full width
    // a long line ran within a few pixels of the panel's edge.
    const engine::Size dimensions(getFrameRect().size.width * (1 - 2 * kTextMargin),
                                  messageRect_.size.height);
    auto label =
        engine::Label::createWithTTF(message, StringManager::getInstance()->getFont(), kFontSize, dimensions,
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(messageRect_.getMidX(), messageRect_.getMidY());
    label->setLineSpacing(kLineSpacing);
    addChild(label);
    message_ = label.get();
}

// Set 1 is close, 2 is ok, 3 is yes and no, 4 is ok and cancel. Another value makes no buttons,
// and the box then has nothing to press.
void MessageBoxLayer::onCreateButtons(int buttonSet)
{
    switch (buttonSet) {
    case 1:
        onCreateSingleButton(5);
        break;
    case 2:
        onCreateSingleButton(3);
        break;
    case 3:
        onCreateTwoButton(1, 2);
        break;
    case 4:
        onCreateTwoButton(3, 4);
        break;
    default:
        break;
    }
}

// A lone button takes the first slot, so pressing it runs the first call-back whatever its kind.
void MessageBoxLayer::onCreateSingleButton(int kind)
{
    auto button = MessageBoxButtonNode::createButton();
    if (!button) return;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({buttonsRect_.size.width * 5 / 7, buttonsRect_.size.height});
    button->setPosition(buttonsRect_.getMidX(), buttonsRect_.getMidY());
    // Comes after setContentSize because the button lays its word out to the size it has at this
    // moment.
    button->onUpdateButton(kind);
    addChild(button);
    button1_ = button.get();
}

void MessageBoxLayer::onCreateTwoButton(int kind1, int kind2)
{
    // Each button takes three sevenths of the strip, one at each end, a seventh apart.
    const engine::Size size(buttonsRect_.size.width * 3 / 7, buttonsRect_.size.height);
    const float y = buttonsRect_.getMidY();
    auto left = MessageBoxButtonNode::createButton();
    if (left) {
        left->setAnchorPoint({0.5f, 0.5f});
        left->setContentSize(size);
        // The anchor is the centre, so half a width is added to the strip's left edge. In a strip
        // 70 wide the buttons are 30 each, with centres 15 and 55 from the left and a gap of 10.
        left->setPosition(buttonsRect_.getMinX() + size.width / 2, y);
        left->onUpdateButton(kind1);
        addChild(left);
        button1_ = left.get();
    }
    // Made independently of the left one: if either is missing, the other keeps its place and its
    // call-back.
    auto right = MessageBoxButtonNode::createButton();
    if (right) {
        right->setAnchorPoint({0.5f, 0.5f});
        right->setContentSize(size);
        right->setPosition(buttonsRect_.getMaxX() - size.width / 2, y);
        right->onUpdateButton(kind2);
        addChild(right);
        button2_ = right.get();
    }
}

// The buttons' boxes are relative to this layer, so the layer's own position is taken off. This
// keeps hits right while a slide has it away from zero.
engine::Vec2 MessageBoxLayer::touchPoint(engine::Touch* touch) const
{
    return touch->getLocation() - getPosition();
}

// Remembers which button the touch started on, for onTouchEnd to compare with. Returns true only
// for a hit on a button; touches on the panel or around it give false.
bool MessageBoxLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 p = touchPoint(touch);
    if (button1_ && button1_->getBoundingBox().containsPoint(p)) {
        setSelectButton(1);
        button1_->select();
        return true;
    }
    if (button2_ && button2_->getBoundingBox().containsPoint(p)) {
        setSelectButton(2);
        button2_->select();
        return true;
    }
    return false;
}

void MessageBoxLayer::onTouchEnd(engine::Touch* touch)
{
    // Both are released before anything else, so the pressed look goes even when the finger has
    // slid off.
    if (button1_) button1_->unselect();
    if (button2_) button2_->unselect();
    const engine::Vec2 p = touchPoint(touch);
    const int pressed = getSelectButton();
    // The touch must end on the button it began on. Starting on the first and lifting over the
    // second runs neither call-back, which lets a player back out of a press.
    if (pressed == 1 && button1_ && button1_->getBoundingBox().containsPoint(p))
        onExecuteButton1_Callback();
    else if (pressed == 2 && button2_ && button2_->getBoundingBox().containsPoint(p))
        onExecuteButton2_Callback();
    // Back to 0, meaning no button, so an old press cannot count for a later touch.
    setSelectButton(0);
}

// A copy runs, so a call-back that replaces the box's call-backs cannot pull the running one away.
void MessageBoxLayer::onExecuteButton1_Callback()
{
    // An empty call-back tests false and is skipped, so a button may be given none.
    if (Callback run = button1Callback_) run();
}

void MessageBoxLayer::onExecuteButton2_Callback()
{
    if (Callback run = button2Callback_) run();
}

bool MessageBoxLayer::onKey(engine::KeyCode code)
{
    // Enter only: a box's first button quits or leaves the level, and Space is the key a player
    // presses on the board and the map without looking.
    if (code == engine::KeyCode::KEY_ENTER) KeyTouch::tap(getButton1());
    return true;
}
