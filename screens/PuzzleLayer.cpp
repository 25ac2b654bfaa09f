// The "make a puzzle" panel: a panel of the records' kind with the title, the three choices, the
// button that makes a fresh board, the code field and its line, and the options' close button.
#include "screens/PuzzleLayer.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "screens/CentredPanel.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
// As the records: 85 % of the width wide, as tall as the frame allows up to 1.5 times the width.
constexpr float kPanelWidth = 0.85f;
constexpr float kPanelAspect = 1.5f;
constexpr float kMargin = 0.075f; // of the panel's width, inside it
// The panel's height in rows: the title, three choices, the make button, the field and its line,
// with a little air between the groups.
constexpr float kTitleRows = 1.0f;
// Added once before the make button and once before the code field, which is why kRows counts it
// twice.
constexpr float kGroupGap = 0.3f;
constexpr float kStatusRows = 0.8f;
// The sum is 1 + 3 + 0.3 + 1 + 0.3 + 1 + 0.8 = 7.4 rows. onInitialize steps down by the same
// amounts, so a row added there has to be counted here too, or the status line runs out of the
// panel.
constexpr float kRows = kTitleRows + 3 + kGroupGap + 1 + kGroupGap + 1 + kStatusRows;
// The share of its row's height that a button or the code field fills; the other 14 % is the gap
// to its neighbour.
constexpr float kRowFill = 0.86f;
constexpr float kTitleSize = 0.5f;  // of a row
constexpr float kStatusSize = 0.3f; // of a row
constexpr float kCloseSide = 0.8f;  // of a row
constexpr engine::Color3B kStatusColour{255, 150, 150};

// The families' names as the records give them.
const char* const kFamilyKeys[PuzzleRequest::kFamilyCount] = {"family_Black", "family_Numberlink",
                                                              "family_Varavave"};
// The bands' names, easy to hard.
const char* const kBandKeys[PuzzleRequest::kBandCount] = {"puzzle_band_0", "puzzle_band_1", "puzzle_band_2"};
// The side lengths that onNextFamily and onNextSize search. Which of them exist for a family and
// band is for PuzzleBoards::isOffered to say.
constexpr int kSmallest = 4;
constexpr int kLargest = 6;
} // namespace

engine::RefPtr<PuzzleLayer> PuzzleLayer::create()
{
    auto layer = engine::makeRef<PuzzleLayer>();
    return layer->init() ? layer : nullptr;
}

bool PuzzleLayer::init()
{
    // A medium board of the first family's middle size to start with.
    choice_.family = PuzzleRequest::kBlack;
    choice_.size = 5;
    choice_.band = 1;
    // The seed stays 0 in choice_; onMakePuzzle puts a fresh one only into its copy.
    choice_.seed = 0;
    return BaseLayer::init();
}

// Here y is the centre of the button's row. The layer holds the button as its child, and the
// returned raw pointer is just a way to reach it. Null means that the button could not be made, so
// the users of these pointers check them first.
OptionButtonNode* PuzzleLayer::addButton(int type, const engine::Rect& area, float y, float height)
{
    auto button = OptionButtonNode::createButton();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({area.size.width, kRowFill * height});
    button->setPosition(area.getMidX(), y);
    button->onUpdateButton(type);
    addChild(button, 1);
    return button.get();
}

void PuzzleLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    // Over the options, which must not show around it.
    const OverlayPanel overlay = addOverlayPanel(this, kPanelWidth, kPanelAspect, palette::kPanel);
    panel_ = overlay.sprite;
    const engine::Rect panel = overlay.rect;
    const float margin = kMargin * panel.size.width;
    const engine::Rect area(panel.getMinX() + margin, panel.getMinY() + margin, panel.size.width - 2 * margin,
                            panel.size.height - 2 * margin);
    // All heights below are in rows, so the panel scales as a whole. A panel 850 wide and 1275
    // tall has a margin of 63.75 and an area of 722.5 by 1147.5, which makes a row about 155 and a
    // button about 133 tall.
    const float row = area.size.height / kRows;
    StringManager* texts = StringManager::getInstance();

    float y = area.getMaxY();
    auto title = engine::Label::createWithTTF(
        texts->getString("button_puzzle"), texts->getFont(), std::max(kMinimumFontSize, kTitleSize * row),
        {area.size.width, kTitleRows * row}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (title) {
        title->setAnchorPoint({0.5f, 1.0f});
        title->setPosition(area.getMidX(), y);
        title->setColor(palette::kResultNumber);
        addChild(title, 1);
        title_ = title.get();
    }
    // The title hangs from its top edge but buttons are placed by their centres, hence the extra
    // half row. From here to the code field, y is the centre of a row.
    y -= kTitleRows * row + 0.5f * row;
    familyButton_ = addButton(OptionButtonNode::kChoice, area, y, row);
    y -= row;
    sizeButton_ = addButton(OptionButtonNode::kChoice, area, y, row);
    y -= row;
    bandButton_ = addButton(OptionButtonNode::kChoice, area, y, row);
    y -= (1 + kGroupGap) * row;
    makeButton_ = addButton(OptionButtonNode::kMakePuzzle, area, y, row);
    y -= (1 + kGroupGap) * row;
    if (auto field = CodeFieldNode::create()) {
        field->setAnchorPoint({0.5f, 0.5f});
        field->setContentSize({area.size.width, kRowFill * row});
        field->setPosition(area.getMidX(), y);
        field->onInitialize(texts->getString("puzzle_code_prompt"));
        addChild(field, 1);
        field_ = field.get();
    }
    // Back from the field's centre to the lower edge of its row, 6.6 rows down, which leaves
    // exactly the 0.8 rows of the status line.
    y -= 0.5f * row;
    auto status = engine::Label::createWithTTF(
        "", texts->getFont(), std::max(kMinimumFontSize, kStatusSize * row),
        {area.size.width, kStatusRows * row}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (status) {
        status->setAnchorPoint({0.5f, 1.0f});
        status->setPosition(area.getMidX(), y);
        status->setColor(kStatusColour);
        addChild(status, 1);
        status_ = status.get();
    }
    // Centred on the panel's top right corner, so part of it lies outside the panel, and drawn
    // above the other parts.
    if (auto close = HudButtonNode::create()) {
        const float side = kCloseSide * row;
        close->setAnchorPoint({0.5f, 0.5f});
        close->setContentSize({side, side});
        close->setPosition(panel.getMaxX(), panel.getMaxY());
        close->onInitialize(HudButtonType::Close);
        addChild(close, 2);
        closeButton_ = close.get();
    }
    onUpdateCaptions();
}

// Run after every change of choice_, as the buttons keep no link to it. The family and band index
// the key tables directly, so they must stay below kFamilyCount and kBandCount; the modulo in
// onNextFamily and onNextBand sees to that.
void PuzzleLayer::onUpdateCaptions()
{
    StringManager* texts = StringManager::getInstance();
    if (familyButton_) familyButton_->setCaption(texts->getString(kFamilyKeys[choice_.family]));
    if (sizeButton_)
        sizeButton_->setCaption(std::string(texts->getString("puzzle_size")) + "  " +
                                std::to_string(choice_.size) + " x " + std::to_string(choice_.size));
    if (bandButton_) bandButton_->setCaption(texts->getString(kBandKeys[choice_.band]));
}

void PuzzleLayer::onNextFamily()
{
    choice_.family = (choice_.family + 1) % PuzzleRequest::kFamilyCount;
    // The size stays where the family has it; else the family's largest below it, or its smallest.
    if (!PuzzleBoards::isOffered(choice_.family, choice_.size, choice_.band)) {
        int size = choice_.size;
        // Starting from size 6, this tries 6, 5 and 4 in turn and stops at the first one offered.
        while (size >= kSmallest && !PuzzleBoards::isOffered(choice_.family, size, choice_.band))
            --size;
        if (size < kSmallest) size = kSmallest;
        choice_.size = size;
    }
    onUpdateCaptions();
}

void PuzzleLayer::onNextSize()
{
    // Tries the other sizes in rising order, wrapping round, and the present one last. From 6 the
    // first step gives 4 + (2 + 1) % 3 = 4, the next 5, and the third 6 again. If none is offered,
    // the size stays as it is.
    for (int step = 1; step <= kLargest - kSmallest + 1; ++step) {
        const int size = kSmallest + (choice_.size - kSmallest + step) % (kLargest - kSmallest + 1);
        if (PuzzleBoards::isOffered(choice_.family, size, choice_.band)) {
            choice_.size = size;
            break;
        }
    }
    onUpdateCaptions();
}

void PuzzleLayer::onNextBand()
{
    choice_.band = (choice_.band + 1) % PuzzleRequest::kBandCount;
    onUpdateCaptions();
}

void PuzzleLayer::onMakePuzzle()
{
    // The seed goes into a copy, so the choices on the panel are untouched and the next press
    // draws another seed.
    PuzzleRequest request = choice_;
    request.seed = PuzzleBoards::getFreshSeed();
    std::string error;
    if (!PuzzleBoards::getInstance()->ask(request, &error)) {
        // A refusal leaves asked_ false, so the panel stays open for another choice.
        engine::log("%s", error.c_str());
        setStatus(error);
        return;
    }
    onPlay();
}

void PuzzleLayer::onPlayCode()
{
    // An empty field is no error: Enter or a tap on it then does nothing, and the status line
    // keeps its text.
    if (!field_ || field_->getText().empty()) return;
    std::string error;
    if (!PuzzleBoards::getInstance()->askCode(field_->getText(), &error)) {
        // The log has the reason; the screen, in the player's language, the code it refused.
        engine::log("%s", error.c_str());
        setStatus(std::string(StringManager::getInstance()->getString("puzzle_code_bad")) + " " +
                  field_->getText());
        // The refused code goes out with the event as well, so that a listener can tell which one
        // it was.
        engine::NotificationCenter::getInstance()->postNotification(
            events::kRefusePuzzle, engine::String::create(field_->getText()));
        return;
    }
    onPlay();
}

// Reached only after PuzzleBoards has accepted the request or code, so the board is already asked
// for when the event goes out. From then on asked_ makes touches, keys and typed text do nothing
// here, the close button included.
void PuzzleLayer::onPlay()
{
    // One ask a panel: the blind is on its way.
    asked_ = true;
    setStatus("");
    engine::NotificationCenter::getInstance()->postNotification(events::kPlayPuzzle);
}

// The layer does not take itself down; it only posts the request to be hidden.
void PuzzleLayer::onClose()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kHidePuzzle);
}

void PuzzleLayer::setStatus(const std::string& text)
{
    if (status_) status_->setString(text);
}

std::string PuzzleLayer::getStatus() const
{
    return status_ ? status_->getString() : std::string();
}

// Gives null for Part::None and for a part that could not be made, so callers need only the one
// check.
engine::Node* PuzzleLayer::getPart(Part part) const
{
    switch (part) {
    case Part::Family:
        return familyButton_;
    case Part::Size:
        return sizeButton_;
    case Part::Band:
        return bandButton_;
    case Part::Make:
        return makeButton_;
    case Part::Field:
        return field_;
    case Part::Close:
        return closeButton_;
    case Part::None:
        break;
    }
    return nullptr;
}

bool PuzzleLayer::onTouchBegin(engine::Touch* touch)
{
    // Cleared before the early return, so that the end of an ignored touch finds Part::None and
    // sets nothing off.
    touched_ = Part::None;
    if (asked_ || isLeaving()) return true;
    // Takes the layer's position off the touch, as the children's boxes are measured within the
    // layer.
    const engine::Vec2 point = touch->getLocation() - getPosition();
    // The close button comes first because it lies over the panel's corner: where boxes overlap,
    // the first match wins.
    for (Part part : {Part::Close, Part::Family, Part::Size, Part::Band, Part::Make, Part::Field}) {
        engine::Node* node = getPart(part);
        if (!node || !node->getBoundingBox().containsPoint(point)) continue;
        touched_ = part;
        // The cast leaves out the code field, which has no pressed look here, and the close
        // button, which is of another class and is selected below.
        if (auto* button = dynamic_cast<OptionButtonNode*>(node)) button->select();
        if (part == Part::Close) closeButton_->select();
        break;
    }
    return true;
}

void PuzzleLayer::onTouchDrag(engine::Touch* /*touch*/) {}

// Unselects all the buttons rather than just the touched one. onTouchEnd uses it too, to reset the
// looks before it acts.
void PuzzleLayer::onTouchCancel()
{
    for (OptionButtonNode* button : {familyButton_, sizeButton_, bandButton_, makeButton_})
        if (button) button->unselect();
    if (closeButton_) closeButton_->unselect();
    touched_ = Part::None;
}

void PuzzleLayer::onTouchEnd(engine::Touch* touch)
{
    // Kept before onTouchCancel, which sets touched_ back to None.
    const Part part = touched_;
    onTouchCancel();
    engine::Node* node = getPart(part);
    // A press counts only if it is released over the part it began on; sliding off gives it up.
    if (!node || !node->getBoundingBox().containsPoint(touch->getLocation() - getPosition())) return;
    switch (part) {
    case Part::Family:
        onNextFamily();
        break;
    case Part::Size:
        onNextSize();
        break;
    case Part::Band:
        onNextBand();
        break;
    case Part::Make:
        onMakePuzzle();
        break;
    case Part::Field:
        // A tap on a field that holds a code plays it, as Enter does.
        onPlayCode();
        break;
    case Part::Close:
        onClose();
        break;
    case Part::None:
        break;
    }
}

bool PuzzleLayer::onKey(engine::KeyCode code)
{
    if (asked_ || isLeaving()) return true;
    switch (code) {
    case engine::KeyCode::KEY_BACKSPACE:
        // An old refusal is wiped once the field reports a change, so the line never speaks of a
        // code that has since been edited.
        if (field_ && field_->erase()) setStatus("");
        break;
    case engine::KeyCode::KEY_ENTER:
        onPlayCode();
        break;
    default:
        break;
    }
    return true;
}

bool PuzzleLayer::onText(const std::string& text)
{
    if (asked_ || isLeaving()) return true;
    if (field_ && field_->insert(text)) setStatus("");
    return true;
}
