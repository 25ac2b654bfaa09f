// The options panel: its frame and rows, the buttons' pop-in and shrink, the press and release
// of a button, and what each button does.
#include "screens/OptionLayer.h"

#include "screens/CentredPanel.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformServices.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The panel is 60 % of the screen's width wide and 1.75 times as tall as it is wide.
constexpr float kPanelWidth = 0.6f;
constexpr float kPanelAspect = 1.75f;
// The rows fill 85 % of the panel.
constexpr float kAreaFill = 0.85f;
// Music, sound, language, leaderboard, share and rate make the six rows. The seventh is either the
// exit or the puzzle button, not both, because onInitialize drops the puzzle offer inside a game.
constexpr int kRows = 6;
constexpr int kRowsInGame = 7;
// Gaps: a plain row step, and the wider step that starts a new group of buttons.
constexpr float kRowStep = 1.0f;
constexpr float kGroupStep = 1.25f;
constexpr float kCloseSide = 0.8f; // of the row height
// Each button fills this much of its row's height, centred on it, so neighbouring rows stand
// apart as the buttons of the other panels do.
constexpr float kRowFill = 0.86f;
// Marks a button's pop-in, so closing stops a pop-in still waiting for its turn.
constexpr int kPopTag = 602;
} // namespace

// Returns null when init fails, so the caller has to test the result before adding the layer.
engine::RefPtr<OptionLayer> OptionLayer::create()
{
    auto layer = engine::makeRef<OptionLayer>();
    return layer->init() ? layer : nullptr;
}

bool OptionLayer::init()
{
    return BaseLayer::init();
}

// The buttons are built hidden, and the pop-in that reveals them waits until the layer reports
// that it is shown.
void OptionLayer::onShowDone()
{
    BaseLayer::onShowDone();
    onShowButtons();
}

void OptionLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

// The steps depend on each other: the button area is measured from the panel, and the rows from
// the button area. The layer needs its content size before this call, since the panel is sized
// from it. Call it once per layer; a second call would add another set of buttons and leave the
// members pointing only at the new ones.
void OptionLayer::onInitialize(LayerType layerType, bool inGame, bool offerPuzzle)
{
    setLayerType(layerType);
    onCreateFrame();
    onCreateButtonFrame(inGame);
    // The extra half row pays for the wider group steps. Seven rows take 0.5 + 1 + 1 + 1.25 + 1 +
    // 1 + 1.25 + 0.5 = 7.5 row heights and fill the area exactly; six rows take 6.25 of 6.5, which
    // leaves a quarter row free at the bottom.
    const int rows = inGame || offerPuzzle ? kRowsInGame : kRows;
    const engine::Size area = buttonArea_ ? buttonArea_->getContentSize() : engine::Size();
    onCreateButtons(inGame, offerPuzzle && !inGame,
                    {area.width, area.height / (static_cast<float>(rows) + 0.5f)});
}

void OptionLayer::onCreateFrame()
{
    panel_ = addCentredPanel(this, kPanelWidth, kPanelAspect, palette::kPanel);
}

// The rectangle is in the layer's own space. Without a panel node it is computed from the same two
// proportions, so the rows and the close button still find their places.
engine::Rect OptionLayer::getPanelRect() const
{
    if (panel_) return panel_->getBoundingBox();
    return centredPanelRect(getContentSize(), kPanelWidth, kPanelAspect);
}

// The area is a bare node that draws nothing. It serves as a measure for the rows; the buttons
// become children of the layer, not of this node.
void OptionLayer::onCreateButtonFrame(bool /*inGame*/)
{
    const engine::Rect panel = getPanelRect();
    auto area = engine::Node::create();
    area->setAnchorPoint({0.5f, 0.5f});
    area->setContentSize(panel.size * kAreaFill);
    area->setPosition(panel.getMidX(), panel.getMidY());
    addChild(area);
    buttonArea_ = area;
}

OptionButtonNode* OptionLayer::addButton(int type, float y, const engine::Size& rowSize)
{
    auto button = OptionButtonNode::createButton();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    // With a row height of 50 the plate is 43 high, which leaves a gap of 7 between neighbours one
    // plain step apart.
    button->setContentSize({rowSize.width, kRowFill * rowSize.height});
    button->setPosition(buttonArea_->getBoundingBox().getMidX(), y);
    button->setVisible(false);
    // A new button has type 0, so a real type passes the equality check in onUpdateButton and the
    // colour, check box and caption are made. The final content size has to be in place by now.
    button->onUpdateButton(type);
    // The local reference ends with this function, so being a child is what keeps the button
    // alive. The pointer handed back is only borrowed.
    addChild(button);
    return button;
}

// Walks y down from the top of the area, from row centre to row centre. With the top at 400 and a
// row of 40 the centres are 380, 340 and 300, then after a group step 250, 210 and 170, then 120
// for exit or puzzle. A button that could not be made leaves its row empty, as y moves on
// regardless.
void OptionLayer::onCreateButtons(bool inGame, bool offerPuzzle, const engine::Size& rowSize)
{
    if (!buttonArea_) return;
    auto* audio = AudioManager::getInstance();
    const float row = rowSize.height;
    float y = buttonArea_->getBoundingBox().getMaxY() - 0.5f * row;
    musicButton_ = addButton(
        audio->isEnableMusic() ? OptionButtonNode::kMusicOn : OptionButtonNode::kMusicOff, y, rowSize);
    y -= kRowStep * row;
    soundButton_ = addButton(
        audio->isEnableSound() ? OptionButtonNode::kSoundOn : OptionButtonNode::kSoundOff, y, rowSize);
    y -= kRowStep * row;
    languageButton_ = addButton(OptionButtonNode::kLanguage, y, rowSize);
    y -= kGroupStep * row;
    leaderboardButton_ = addButton(OptionButtonNode::kLeaderboard, y, rowSize);
    y -= kRowStep * row;
    shareButton_ = addButton(OptionButtonNode::kShare, y, rowSize);
    y -= kRowStep * row;
    rateButton_ = addButton(OptionButtonNode::kRate, y, rowSize);
    if (inGame) {
        y -= kGroupStep * row;
        exitButton_ = addButton(OptionButtonNode::kExit, y, rowSize);
    } else if (offerPuzzle) {
        y -= kGroupStep * row;
        puzzleButton_ = addButton(OptionButtonNode::kPuzzle, y, rowSize);
    }

    auto close = HudButtonNode::create();
    if (!close) return;
    const float side = kCloseSide * row;
    const engine::Rect panel = getPanelRect();
    close->setAnchorPoint({0.5f, 0.5f});
    close->setContentSize({side, side});
    // Centred on the panel's top right corner, so half of its width and height stick out: with a
    // row of 40 the side is 32 and it reaches 16 past each edge.
    close->setPosition(panel.getMaxX(), panel.getMaxY());
    close->onInitialize(HudButtonType::Close);
    close->setVisible(false);
    addChild(close);
    closeButton_ = close;
}

void OptionLayer::onShowButtons()
{
    engine::Node* order[] = {musicButton_, soundButton_, languageButton_, leaderboardButton_, shareButton_,
                             rateButton_,  exitButton_,  puzzleButton_,   closeButton_};
    float delay = 0;
    for (engine::Node* button : order) {
        // A button that was not made adds no delay, so the stagger runs on without a pause where
        // exit or puzzle is absent.
        if (!button) continue;
        // Scaled to 0 before it becomes visible, otherwise it would show at full size while its
        // delay runs.
        button->setScale(0);
        button->setVisible(true);
        auto pop = engine::Sequence::create(
            {engine::DelayTime::create(delay),
             engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, 1), kPopPeriod)});
        pop->setTag(kPopTag);
        button->runAction(pop);
        delay += kPopStagger;
    }
}

// The buttons shrink together, without the stagger of the pop-in, each from the scale it has
// reached. The pop-in must stop first, or its own scaling to 1 would work against the shrink.
void OptionLayer::onHideButtons()
{
    engine::Node* order[] = {musicButton_, soundButton_, languageButton_, leaderboardButton_, shareButton_,
                             rateButton_,  exitButton_,  puzzleButton_,   closeButton_};
    for (engine::Node* button : order) {
        if (!button) continue;
        button->stopActionByTag(kPopTag);
        button->runAction(engine::ScaleTo::create(kShrinkSeconds, 0));
    }
}

// Gives null for a button that was not made as well as for an unknown code; onTouchEnd relies on
// this to ignore such a release.
engine::Node* OptionLayer::getButton(int code) const
{
    switch (code) {
    case kMusicCode:
        return musicButton_;
    case kSoundCode:
        return soundButton_;
    case kLanguageCode:
        return languageButton_;
    case kLeaderboardCode:
        return leaderboardButton_;
    case kShareCode:
        return shareButton_;
    case kRateCode:
        return rateButton_;
    case kExitCode:
        return exitButton_;
    case kPuzzleCode:
        return puzzleButton_;
    case kCloseCode:
        return closeButton_;
    default:
        return nullptr;
    }
}

bool OptionLayer::onTouchBegin(engine::Touch* touch)
{
    // The buttons' boxes are in the layer's space, so the layer's position is taken off the touch
    // first.
    const engine::Vec2 p = touch->getLocation() - getPosition();
    struct Candidate {
        OptionButtonNode* button;
        int code;
    };
    const Candidate wide[] = {{soundButton_, kSoundCode},       {musicButton_, kMusicCode},
                              {languageButton_, kLanguageCode}, {leaderboardButton_, kLeaderboardCode},
                              {shareButton_, kShareCode},       {rateButton_, kRateCode},
                              {puzzleButton_, kPuzzleCode}};
    for (const Candidate& c : wide) {
        if (c.button && c.button->getBoundingBox().containsPoint(p)) {
            touchedButton_ = c.code;
            c.button->select();
            return true;
        }
    }
    // Leaving the level only counts once its button is on show.
    if (exitButton_ && exitButton_->isVisible() && exitButton_->getBoundingBox().containsPoint(p)) {
        touchedButton_ = kExitCode;
        exitButton_->select();
        return true;
    }
    if (closeButton_ && closeButton_->getBoundingBox().containsPoint(p)) {
        touchedButton_ = kCloseCode;
        closeButton_->select();
        return true;
    }
    // A touch that hits no button is not claimed, and touchedButton_ stays as it was.
    return false;
}

// Sliding off a button changes nothing yet: the plate stays dark, and only the place of the
// release decides.
void OptionLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void OptionLayer::onTouchEnd(engine::Touch* touch)
{
    // Every plate is released, wherever the finger ended. This comes before the action, so a
    // switch still has its old type here; its on and off types share one colour, so the running
    // tint stays right after the toggle.
    for (OptionButtonNode* button : {musicButton_, soundButton_, languageButton_, leaderboardButton_,
                                     shareButton_, rateButton_, exitButton_, puzzleButton_})
        if (button) button->unselect();
    if (closeButton_) closeButton_->unselect();

    const int code = touchedButton_;
    // Cleared before the early return below, so a release beside the button does not leave its
    // code for the next touch.
    touchedButton_ = kNoButton;
    engine::Node* button = getButton(code);
    // The action needs press and release on the same button. Pressing music and letting go over
    // sound does neither, while sliding off music and back onto it still toggles.
    if (!button || !button->getBoundingBox().containsPoint(touch->getLocation() - getPosition())) return;
    switch (code) {
    case kMusicCode:
        onToggleMusic();
        break;
    case kSoundCode:
        onToggleSound();
        break;
    case kLanguageCode:
        onChangeLanguage();
        break;
    case kLeaderboardCode:
        onLeaderboard();
        break;
    case kShareCode:
        onShare();
        break;
    case kRateCode:
        onRate();
        break;
    case kExitCode:
        onExitGame();
        break;
    case kPuzzleCode:
        onShowPuzzle();
        break;
    case kCloseCode:
        onClose();
        break;
    default:
        break;
    }
}

// The new type swaps the check box but keeps the caption, which both states share.
void OptionLayer::onToggleMusic()
{
    auto* audio = AudioManager::getInstance();
    const bool on = !audio->isEnableMusic();
    audio->setEnableMusic(on);
    if (on) {
        if (musicButton_) musicButton_->onUpdateButton(OptionButtonNode::kMusicOn);
        // A music the player paused goes on where it stopped; one never started begins.
        if (audio->isPausedMusic())
            audio->resumeMusic();
        else
            audio->playMusic(0);
    } else {
        if (musicButton_) musicButton_->onUpdateButton(OptionButtonNode::kMusicOff);
        audio->pauseMusic();
    }
}

// The click of the press was requested in select(), before the flag changes here, so it is played
// under the old setting.
void OptionLayer::onToggleSound()
{
    auto* audio = AudioManager::getInstance();
    const bool on = !audio->isEnableSound();
    audio->setEnableSound(on);
    if (soundButton_)
        soundButton_->onUpdateButton(on ? OptionButtonNode::kSoundOn : OptionButtonNode::kSoundOff);
}

void OptionLayer::onChangeLanguage()
{
    auto* strings = StringManager::getInstance();
    const std::vector<std::string> languages = strings->getLanguages();
    // An empty list has no first entry to fall back on, so languages[next] would read past its
    // end.
    if (languages.empty()) return;
    auto at = std::find(languages.begin(), languages.end(), strings->getLanguage());
    // Steps to the next language and wraps round: of three, index 2 leads to (2 + 1) % 3 = 0. A
    // current language missing from the list starts again at the first.
    const size_t next =
        at == languages.end() ? 0 : (static_cast<size_t>(at - languages.begin()) + 1) % languages.size();
    // When the language cannot be set, the captions stay as they are.
    if (!strings->setLanguage(languages[next])) return;
    for (OptionButtonNode* button : {musicButton_, soundButton_, languageButton_, leaderboardButton_,
                                     shareButton_, rateButton_, exitButton_, puzzleButton_})
        if (button) button->onUpdateCaption();
    // Every other text is made when its screen opens, so nothing else needs telling.
}

void OptionLayer::onLeaderboard()
{
    // Without a client the button would do nothing a player can see: the records stand in.
    if (platform::hasGameServices())
        GameManager::getInstance()->showLeaderboard();
    else
        engine::NotificationCenter::getInstance()->postNotification(events::kShowRecords);
}

std::string OptionLayer::getShareText(const std::string& code)
{
    auto* game = GameManager::getInstance();
    // The saved level is the one still to be cleared, so a saved level of 5 means 4 cleared, and 1
    // means none. It is read for the current game mode only.
    const int cleared = game->getSavedLevel(game->getGameMode()) - 1;
    auto* strings = StringManager::getInstance();
    // "0 levels cleared" reads as a boast of nothing: before the first clear it is an invitation.
    std::string text = cleared > 0 ? std::to_string(cleared) + " " + strings->getString("share_message")
                                   : std::string(strings->getString("share_message_first"));
    // A board made on the device is named by its code, which a friend can type to play it too.
    if (!code.empty()) text += " " + std::string(strings->getString("puzzle_code")) + " " + code;
    return text + " " + platform::kPageAddress;
}

void OptionLayer::onShare()
{
    platform::shareText(getShareText(shareCode_));
}

void OptionLayer::onRate()
{
    platform::openAddress(platform::kStoreAddress);
}

// Starts the shrink and announces the closing; the layer does not remove itself here.
void OptionLayer::onClose()
{
    onHideButtons();
    engine::NotificationCenter::getInstance()->postNotification(events::kHideOption);
}

// The panel is not closed here: its buttons keep their size and kHideOption is not posted.
void OptionLayer::onShowPuzzle()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kShowPuzzle);
}

void OptionLayer::onExitGame()
{
    // Leaving includes a full close, so kHideOption goes out before kForceExitGame.
    onClose();
    engine::NotificationCenter::getInstance()->postNotification(events::kForceExitGame);
}
