// The scene flow: which screens exist, the order in which they are offered a touch, the back key,
// and what every named event does to the screens.
#include "scene/MainScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "board/PlayLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "levels/PatternData.h"
#include "levels/PatternManager.h"
#include "platform/PlatformServices.h"
#include "screens/BackgroundLayer.h"
#include "screens/ClearLayer.h"
#include "screens/HelpLayer.h"
#include "screens/HudLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OptionLayer.h"
#include "ui/GameEvents.h"
#include "ui/MessageBoxLayer.h"

#include <algorithm>
#include <utility>

namespace {

// Layer type codes, which are also the touch owners.
constexpr int kLevelSelect = 2;
constexpr int kPlay = 3;
constexpr int kClear = 4;
constexpr int kHud = 5;
constexpr int kOption = 6;
constexpr int kHelp = 7;
constexpr int kMessageBox = 8;

// Drawing order: the screens, then the HUD with its blind, the dimming overlay, message boxes,
// and options and help on top.
constexpr int kScreenZ = 0;
constexpr int kHudZ = 1;
constexpr int kOverlayZ = 10;
constexpr int kMessageBoxZ = 20;
constexpr int kPanelZ = 30;

constexpr engine::Color4B kOverlayColor(34, 37, 46, 255);
constexpr uint8_t kOverlayShown = 200;
constexpr float kOverlaySeconds = 0.3f;

constexpr int kSilentSound = 0;
constexpr int kOpenWindowSound = 2;
constexpr int kMusic = 0;

// Message-box button sets.
constexpr int kOkButton = 2;
constexpr int kYesNoButtons = 3;

} // namespace

engine::RefPtr<engine::Scene> MainScene::createScene()
{
    auto scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (auto layer = MainScene::create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<MainScene> MainScene::create()
{
    auto layer = engine::makeRef<MainScene>();
    return layer->init() ? layer : nullptr;
}

bool MainScene::init()
{
    if (!engine::Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleRect_ = {director->getVisibleOrigin(), director->getVisibleSize()};
    GameManager::getInstance()->initHelper();
    AudioManager::getInstance()->playSound(kSilentSound);
    AudioManager::getInstance()->playMusic(kMusic);
    GameManager::getInstance()->setGameMode(1);
    initialize();
    initTouchEvent();
    initKeyboardEvent();
    return true;
}

void MainScene::initialize()
{
    onCreateBackgroundLayer();
    onCreateOverlay();
    auto* game = GameManager::getInstance();
    const int startLevel = game->getStartLevel();
    if (startLevel > 0) {
        // Straight to the board, behind the blind as from the map; the HUD stands in place at
        // once, so the map's level-menu button never drops in.
        game->setStartLevel(0);
        game->setSelectLevel(startLevel);
        onCreateHudLayer();
        onCloseBlind(1);
        return;
    }
    onCreateLevelSelectLayer();
    if (levelSelectLayer_) levelSelectLayer_->showLayerFromRight(0.3f);
    onCreateHudLayer();
    if (hudLayer_) hudLayer_->showLayerFromRight(0.3f);
}

void MainScene::initTouchEvent()
{
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void MainScene::initKeyboardEvent()
{
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](engine::KeyCode c, engine::Event* e) { onKeyPressed(c, e); };
    listener->onKeyReleased = [this](engine::KeyCode c, engine::Event* e) { onKeyReleased(c, e); };
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->addEventListenerWithSceneGraphPriority(listener, this);
    auto wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [this](float steps, engine::Event* e) { onMouseScroll(steps, e); };
    input->addEventListenerWithSceneGraphPriority(wheel, this);
}

void MainScene::onEnter()
{
    engine::Layer::onEnter();
    auto* centre = engine::NotificationCenter::getInstance();
    auto observe = [this, centre](const char* name, void (MainScene::*handler)(engine::Ref*)) {
        centre->addObserver(
            this, [this, handler](engine::Ref* object) { (this->*handler)(object); }, name);
    };
    observe(events::kRemoveLevelSelect, &MainScene::onRemoveLevelSelectLayer);
    observe(events::kRemovePlay, &MainScene::onRemovePlayLayer);
    observe(events::kRemoveClear, &MainScene::onRemoveClearLayer);
    observe(events::kRemoveHud, &MainScene::onRemoveHudLayer);
    observe(events::kRemoveOption, &MainScene::onRemoveOptionLayer);
    observe(events::kRemoveHelp, &MainScene::onRemoveHelpLayer);
    observe(events::kRemoveMessageBox, &MainScene::onRemoveMessageBoxLayer);
    observe(events::kShowGame, &MainScene::onShowGame);
    observe(events::kResetGame, &MainScene::onResetGame);
    observe(events::kForceExitGame, &MainScene::onForceExitGame);
    observe(events::kUpdateProcess, &MainScene::onUpdateProcess);
    observe(events::kClearTileEvent, &MainScene::onUpdateClearTileEvent);
    observe(events::kUpdateBackground, &MainScene::onUpdateBackground);
    observe(events::kShowHint, &MainScene::onShowHint);
    observe(events::kSelectLevel, &MainScene::onSelectLevel);
    observe(events::kClearLevel, &MainScene::onClearLevel);
    observe(events::kRetryLevel, &MainScene::onRetryGame);
    observe(events::kNextLevel, &MainScene::onNextLevel);
    observe(events::kExitGame, &MainScene::onExitGame);
    observe(events::kProcessClear, &MainScene::onProcessClearLevel);
    observe(events::kProcessRetry, &MainScene::onProcessRetryLevel);
    observe(events::kProcessNextLevel, &MainScene::onProcessNextLevel);
    observe(events::kProcessExitGame, &MainScene::onProcessExit);
    observe(events::kShowOption, &MainScene::onShowOption);
    observe(events::kHideOption, &MainScene::onHideOption);
    observe(events::kShowHelp, &MainScene::onShowHelp);
    observe(events::kHideHelp, &MainScene::onHideHelp);
    observe(events::kShowPrevLevelMessage, &MainScene::onShowPrevLevelMessage);
}

void MainScene::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

// ---- input ----

bool MainScene::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    // The modal screens block everything below them from the start of their slide-in to the end
    // of their slide-out, even where they do not claim the touch; once leaving they act on none.
    if (messageBoxLayer_) {
        if (!messageBoxLayer_->isLeaving() && messageBoxLayer_->onTouchBegin(touch)) {
            touchOwner_ = kMessageBox;
            return true;
        }
        if (messageBoxLayer_->getDisplay()) return true;
    }
    if (optionLayer_) {
        if (!optionLayer_->isLeaving() && optionLayer_->onTouchBegin(touch)) {
            touchOwner_ = kOption;
            return true;
        }
        if (optionLayer_->getDisplay()) return true;
    }
    if (helpLayer_) {
        if (!helpLayer_->isLeaving() && helpLayer_->onTouchBegin(touch)) {
            touchOwner_ = kHelp;
            return true;
        }
        if (helpLayer_->getDisplay()) return true;
    }
    // While the main screen changes, nothing under the blind may start another change.
    if (isChangingScreens()) return false;
    // The others block only what they claim.
    if (hudLayer_ && hudLayer_->onTouchBegin(touch)) {
        touchOwner_ = kHud;
        return true;
    }
    if (clearLayer_ && clearLayer_->onTouchBegin(touch)) {
        touchOwner_ = kClear;
        return true;
    }
    if (levelSelectLayer_ && levelSelectLayer_->onTouchBegin(touch)) {
        touchOwner_ = kLevelSelect;
        return true;
    }
    if (playLayer_ && playLayer_->onTouchBegin(touch)) {
        touchOwner_ = kPlay;
        return true;
    }
    return false;
}

void MainScene::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (touchOwner_ == kLevelSelect && levelSelectLayer_)
        levelSelectLayer_->onTouchDrag(touch);
    else if (touchOwner_ == kPlay && playLayer_)
        playLayer_->onTouchDrag(touch);
}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    const int owner = touchOwner_;
    touchOwner_ = 0;
    // What a touch end sets off may remove the very layer it ended on; hold it until it returns.
    auto end = [touch](auto* layer) {
        if (!layer) return;
        engine::RefPtr<engine::Node> keep(layer);
        layer->onTouchEnd(touch);
    };
    switch (owner) {
    case kLevelSelect:
        end(levelSelectLayer_);
        break;
    case kPlay:
        end(playLayer_);
        break;
    case kClear:
        end(clearLayer_);
        break;
    case kHud:
        end(hudLayer_);
        break;
    case kOption:
        end(optionLayer_);
        break;
    case kHelp:
        end(helpLayer_);
        break;
    case kMessageBox:
        end(messageBoxLayer_);
        break;
    default:
        break; // a swallowed touch ends with no call
    }
}

void MainScene::onKeyPressed(engine::KeyCode code, engine::Event* /*event*/)
{
    // A key never cuts into a finger (or a mouse button) that is down.
    if (code == engine::KeyCode::KEY_BACK ||
        engine::Director::getInstance()->getEventDispatcher()->isTouchDown())
        return;
    const bool enter = code == engine::KeyCode::KEY_ENTER || code == engine::KeyCode::KEY_SPACE;
    // The screen on top takes the key, as it would take the touch.
    if (messageBoxLayer_) {
        if (enter) onKeyTap(messageBoxLayer_->getButton1());
    } else if (optionLayer_) {
        // The options answer to touches and the back key only.
    } else if (helpLayer_) {
        if (enter) onKeyTap(helpLayer_->getStartButton());
    } else if (isChangingScreens()) {
        // As for a touch: nothing under the blind starts anything.
    } else if (levelSelectLayer_) {
        onMapKey(code);
    } else if (playLayer_ && !clearLayer_) {
        onBoardKey(code);
    }
}

void MainScene::onKeyTouch(const engine::Vec2& from, const engine::Vec2& to)
{
    engine::RefPtr<MainScene> keep(this); // what the touch sets off may change the screens
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(from);
    if (!(from == to)) input->dispatchTouchMoved(to);
    input->dispatchTouchEnded(to);
}

void MainScene::onKeyTap(const engine::Node* button)
{
    if (!button || !button->getParent()) return;
    const engine::Rect box = button->getBoundingBox();
    const engine::Vec2 centre =
        button->getParent()->convertToWorldSpace({box.getMidX(), box.origin.y + box.size.height * 0.5f});
    onKeyTouch(centre, centre);
}

void MainScene::onBoardKey(engine::KeyCode code)
{
    using K = engine::KeyCode;
    int dx = 0, dy = 0;
    switch (code) {
    case K::KEY_LEFT_ARROW:
        dx = -1;
        break;
    case K::KEY_RIGHT_ARROW:
        dx = 1;
        break;
    case K::KEY_UP_ARROW:
        dy = 1;
        break;
    case K::KEY_DOWN_ARROW:
        dy = -1;
        break;
    // The diagonals, where the keypad has them.
    case K::KEY_HOME:
        dx = -1, dy = 1;
        break;
    case K::KEY_PG_UP:
        dx = 1, dy = 1;
        break;
    case K::KEY_END:
        dx = -1, dy = -1;
        break;
    case K::KEY_PG_DOWN:
        dx = 1, dy = -1;
        break;
    case K::KEY_BACKSPACE:
        if (engine::Vec2 at; playLayer_->getKeyBackTouch(at)) onKeyTouch(at, at);
        return;
    case K::KEY_ENTER:
    case K::KEY_SPACE:
        playLayer_->onKeyChooseStart();
        return;
    case K::KEY_R:
        if (hudLayer_) onKeyTap(hudLayer_->getRestartButton());
        return;
    case K::KEY_H:
        if (hudLayer_) onKeyTap(hudLayer_->getHintButton());
        return;
    case K::KEY_F1:
        if (hudLayer_) onKeyTap(hudLayer_->getHelpButton());
        return;
    default:
        return;
    }
    if (engine::Vec2 from, to; playLayer_->getKeyStepTouch(dx, dy, from, to)) onKeyTouch(from, to);
}

void MainScene::onMapKey(engine::KeyCode code)
{
    using K = engine::KeyCode;
    if (code == K::KEY_UP_ARROW || code == K::KEY_DOWN_ARROW) {
        onMouseScroll(code == K::KEY_UP_ARROW ? 1.0f : -1.0f, nullptr);
        return;
    }
    if (code != K::KEY_ENTER && code != K::KEY_SPACE) return;
    // The level the map shows as current, the one its return button brings back. Its button is
    // pressed directly: a tap at its centre would hit the return button when a flick has left it
    // there, and there is no button to tap when the chain has carried it out of the window.
    levelSelectLayer_->onPressLevel(GameManager::getInstance()->getSelectLevel());
}

void MainScene::onMouseScroll(float steps, engine::Event* /*event*/)
{
    if (steps == 0 || !levelSelectLayer_ || messageBoxLayer_ || optionLayer_ || helpLayer_ ||
        engine::Director::getInstance()->getEventDispatcher()->isTouchDown())
        return;
    // A short flick from the middle of the screen: up brings the higher levels in from above, so
    // the chain moves down, as under a finger drawn downwards.
    const engine::Vec2 middle(visibleRect_.getMidX(),
                              visibleRect_.origin.y + visibleRect_.size.height * 0.5f);
    const float reach = (LevelSelectLayer::kDragThreshold + 3) * (steps > 0 ? -1.0f : 1.0f);
    onKeyTouch(middle, middle + engine::Vec2(0, reach));
}

void MainScene::onKeyReleased(engine::KeyCode code, engine::Event* /*event*/)
{
    if (code != engine::KeyCode::KEY_BACK) return;
    // Mid-change the screens the rules below look at may be on their way out or not yet in.
    if (isChangingScreens()) return;
    // A layer still exists while it slides out, so a second press acts on it again.
    if (messageBoxLayer_)
        onCloseMessageBox();
    else if (optionLayer_)
        onHideOption(nullptr);
    else if (levelSelectLayer_)
        onShowQuitMessage(nullptr);
    else if (clearLayer_)
        onExitGame(nullptr);
    else if (playLayer_ && !helpLayer_)
        onShowExitMessage(nullptr);
    // The help screen closes only through its own button.
}

bool MainScene::isChangingScreens() const
{
    return (hudLayer_ && hudLayer_->isBlindRunning()) || (playLayer_ && playLayer_->isSolved());
}

void MainScene::onCancelTouch()
{
    const int owner = std::exchange(touchOwner_, 0);
    // Its moves and its end now reach no one.
    if (owner == kLevelSelect && levelSelectLayer_)
        levelSelectLayer_->onTouchCancel();
    else if (owner == kPlay && playLayer_)
        playLayer_->onTouchCancel();
    else if (owner == kClear && clearLayer_)
        clearLayer_->onTouchCancel();
    else if (owner == kHud && hudLayer_)
        hudLayer_->onTouchCancel();
}

void MainScene::onCloseBlind(int blindType)
{
    if (!hudLayer_) return;
    onCancelTouch();
    hudLayer_->onShowBlind(blindType);
}

// ---- overlay ----

void MainScene::onCreateOverlay()
{
    auto overlay = engine::LayerColor::create(kOverlayColor);
    if (!overlay) return;
    placeLayer(overlay);
    overlay->setOpacity(0);
    addChild(overlay, kOverlayZ);
    overlay_ = overlay.get();
}

// Not counted: the last call wins.
void MainScene::onShowOverlay()
{
    if (!overlay_) return;
    overlay_->stopAllActions();
    overlay_->runAction(engine::FadeTo::create(kOverlaySeconds, kOverlayShown));
}

void MainScene::onHideOverlay()
{
    if (!overlay_) return;
    overlay_->stopAllActions();
    overlay_->runAction(engine::FadeTo::create(kOverlaySeconds, 0));
}

// ---- creators ----

void MainScene::placeLayer(engine::Node* layer) const
{
    layer->setAnchorPoint({0, 0});
    layer->setContentSize(visibleRect_.size);
    layer->setPosition(visibleRect_.origin);
}

template <class T, class... Args> T* MainScene::createLayer(T*& field, int z, Args&&... initArgs)
{
    auto layer = T::create();
    if (!layer) return nullptr;
    field = layer.get();
    placeLayer(layer);
    layer->onInitialize(std::forward<Args>(initArgs)...);
    addChild(layer, z);
    return layer.get();
}

void MainScene::onCreateBackgroundLayer()
{
    onRemoveBackgroundLayer();
    if (BackgroundLayer* layer = createLayer(backgroundLayer_, kScreenZ, 1)) layer->onUpdateBackground(1);
}

void MainScene::onCreateLevelSelectLayer()
{
    onRemoveLevelSelectLayer();
    createLayer(levelSelectLayer_, kScreenZ, kLevelSelect);
    auto* game = GameManager::getInstance();
    narrator_.onMap(
        std::min(game->getSavedLevel(game->getGameMode()), PatternManager::getInstance()->getCount()));
}

void MainScene::onCreatePlayLayer()
{
    // A new board starts with an empty progress ring, before it reports its own.
    if (hudLayer_) hudLayer_->onUpdateProcess(0);
    onRemovePlayLayer();
    // Said before the board reports its start.
    const int level = GameManager::getInstance()->getSelectLevel();
    if (const PatternData* data = PatternManager::getInstance()->getData(level))
        narrator_.onLevel(level, data->getPatternType());
    createLayer(playLayer_, kScreenZ, kPlay);
    if (playLayer_) playLayer_->setRefusedListener([this] { narrator_.onRefusedStep(); });
}

void MainScene::onCreateClearLayer()
{
    onRemoveClearLayer();
    createLayer(clearLayer_, kScreenZ, kClear);
}

void MainScene::onCreateHudLayer()
{
    onRemoveHudLayer();
    createLayer(hudLayer_, kHudZ, kHud);
}

void MainScene::onCreateOptionLayer()
{
    const bool inGame = playLayer_ != nullptr;
    onRemoveOptionLayer();
    createLayer(optionLayer_, kPanelZ, kOption, inGame);
}

void MainScene::onCreateHelpLayer()
{
    onRemoveHelpLayer();
    createLayer(helpLayer_, kPanelZ, kHelp);
}

// ---- removers ----
// The field is cleared before the child leaves, so nothing that runs while it leaves can reach
// the layer through it. A removal inside the layer's own hide-done call-back is safe: the action
// manager holds the layer until its call-back has returned.

template <class T> void MainScene::removeLayer(T*& field, void (T::*release)())
{
    if (!field) return;
    if (release) (field->*release)();
    BaseLayer* layer = std::exchange(field, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveBackgroundLayer(engine::Ref* /*object*/)
{
    removeLayer(backgroundLayer_);
}

void MainScene::onRemoveLevelSelectLayer(engine::Ref* /*object*/)
{
    removeLayer(levelSelectLayer_, &LevelSelectLayer::onUnInitialize);
}

void MainScene::onRemovePlayLayer(engine::Ref* /*object*/)
{
    removeLayer(playLayer_, &PlayLayer::onReleaseGame);
}

void MainScene::onRemoveClearLayer(engine::Ref* /*object*/)
{
    removeLayer(clearLayer_);
}

void MainScene::onRemoveHudLayer(engine::Ref* /*object*/)
{
    removeLayer(hudLayer_);
}

void MainScene::onRemoveOptionLayer(engine::Ref* /*object*/)
{
    removeLayer(optionLayer_);
}

void MainScene::onRemoveHelpLayer(engine::Ref* /*object*/)
{
    removeLayer(helpLayer_, &HelpLayer::onUnInitialize);
}

void MainScene::onRemoveMessageBoxLayer(engine::Ref* /*object*/)
{
    removeLayer(messageBoxLayer_);
}

// ---- events ----

void MainScene::onShowGame(engine::Ref* /*object*/)
{
    if (levelSelectLayer_) levelSelectLayer_->hideLayerToLeft(0.3f);
    onCreatePlayLayer();
    if (playLayer_) playLayer_->showLayerFromRight(0.3f);
}

void MainScene::onResetGame(engine::Ref* /*object*/)
{
    onProcessResetLevel();
}

void MainScene::onForceExitGame(engine::Ref* object)
{
    onShowExitMessage(object);
}

void MainScene::onUpdateProcess(engine::Ref* object)
{
    auto* percent = dynamic_cast<engine::Float*>(object);
    if (percent && hudLayer_) hudLayer_->onUpdateProcess(percent->getValue());
    if (percent) narrator_.onProgress(percent->getValue());
}

void MainScene::onUpdateClearTileEvent(engine::Ref* /*object*/)
{
    if (hudLayer_) hudLayer_->onUpdateClearEvent();
}

void MainScene::onUpdateBackground(engine::Ref* object)
{
    auto* direction = dynamic_cast<engine::Integer*>(object);
    if (!backgroundLayer_ || !direction) return;
    if (direction->getValue() == 3)
        backgroundLayer_->onMoveUp();
    else if (direction->getValue() == 4)
        backgroundLayer_->onMoveDown();
}

// The hint button toggles the hint.
void MainScene::onShowHint(engine::Ref* /*object*/)
{
    if (playLayer_ && playLayer_->getShowHint())
        onHideHint();
    else if (playLayer_)
        playLayer_->onShowHint();
}

void MainScene::onHideHint()
{
    if (playLayer_) playLayer_->onHideHint();
}

void MainScene::onSelectLevel(engine::Ref* /*object*/)
{
    onCloseBlind(1);
}

void MainScene::onClearLevel(engine::Ref* /*object*/)
{
    onCloseBlind(2);
}

void MainScene::onRetryGame(engine::Ref* /*object*/)
{
    onCloseBlind(4);
}

void MainScene::onNextLevel(engine::Ref* /*object*/)
{
    auto* game = GameManager::getInstance();
    const int next = game->getSelectLevel() + 1;
    if (PatternManager::getInstance()->getCount() < next) {
        // The level just finished was the last: the selected level stays where it is.
        onShowAllClearMessage(nullptr);
        return;
    }
    game->setSelectLevel(next);
    onCloseBlind(3);
}

void MainScene::onExitGame(engine::Ref* /*object*/)
{
    onHideOption(nullptr);
    onCloseBlind(5);
}

void MainScene::onProcessClearLevel(engine::Ref* /*object*/)
{
    if (playLayer_) {
        playLayer_->onHideHint();
        playLayer_->hideLayerToLeft(0); // removed on the next frame by its removal event
    }
    onCreateClearLayer();
    if (clearLayer_) clearLayer_->showLayerFromUp(0.1f);
    narrator_.onCleared(GameManager::getInstance()->getSelectLevel());
}

void MainScene::onProcessRetryLevel(engine::Ref* /*object*/)
{
    onRemoveClearLayer();
    onRemovePlayLayer();
    onCreatePlayLayer();
    if (playLayer_) playLayer_->showLayerFromRight(0.1f);
}

void MainScene::onProcessNextLevel(engine::Ref* /*object*/)
{
    if (clearLayer_) clearLayer_->hideLayerToUp(0);
    onCreatePlayLayer();
    if (playLayer_) playLayer_->showLayerFromRight(0.1f);
}

void MainScene::onProcessExit(engine::Ref* /*object*/)
{
    onRemovePlayLayer();
    onRemoveClearLayer();
    onCreateLevelSelectLayer();
    if (levelSelectLayer_) levelSelectLayer_->showLayerFromLeft(0.1f);
}

void MainScene::onShowOption(engine::Ref* /*object*/)
{
    onCancelTouch();
    onCreateOptionLayer();
    if (optionLayer_) optionLayer_->showLayerFromUp(0.3f);
    narrator_.onOptions();
    onShowOverlay();
}

void MainScene::onHideOption(engine::Ref* /*object*/)
{
    if (optionLayer_) optionLayer_->hideLayerToUp(0.3f);
    onHideOverlay();
}

int MainScene::getHelpPage(int level, bool fromButton)
{
    // The levels that introduce a rule have their page whoever asks.
    static constexpr std::pair<int, int> kRulePages[] = {{1, 1},  {2, 4},  {3, 7},  {6, 8}, {11, 5},
                                                         {14, 6}, {22, 3}, {24, 9}, {25, 2}};
    for (const auto& [ruleLevel, page] : kRulePages)
        if (ruleLevel == level) return page;
    if (!fromButton) return 0;
    const PatternData* pattern = PatternManager::getInstance()->getData(level);
    if (!pattern) return 0;
    switch (pattern->getPatternType()) {
    case 1:
        return 1; // Black
    case 2:
        return 9; // Varavave
    case 11:
    case 12:
    case 21:
    case 22:
    case 31:
    case 32:
        return 4; // the Numberlink variants
    default:
        return 0;
    }
}

void MainScene::onShowHelp(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    const bool fromButton = text && text->boolValue();
    const int page = getHelpPage(GameManager::getInstance()->getSelectLevel(), fromButton);
    if (page == 0) return;
    onCancelTouch();
    onCreateHelpLayer();
    narrator_.onHelp();
    if (helpLayer_) {
        helpLayer_->onUpdateHelp(page);
        helpLayer_->showLayerFromDown(0.3f);
    }
    onShowOverlay();
}

void MainScene::onHideHelp(engine::Ref* /*object*/)
{
    if (helpLayer_) helpLayer_->hideLayerToDown(0.3f);
    onHideOverlay();
}

void MainScene::onProcessResetLevel()
{
    if (playLayer_) playLayer_->onRestartGame();
    onCloseMessageBox();
}

void MainScene::onProcessForceExitGame()
{
    onExitGame(nullptr);
    onCloseMessageBox();
}

// ---- message boxes ----

void MainScene::showMessage(const char* textKey, int buttonSet, std::function<void()> onButton1,
                            std::function<void()> onButton2)
{
    // A box that still exists, even one sliding out, goes at once and posts nothing.
    onRemoveMessageBoxLayer();
    onCancelTouch();
    const std::string text = StringManager::getInstance()->getString(textKey);
    narrator_.onMessage(textKey);
    createLayer(messageBoxLayer_, kMessageBoxZ, kMessageBox, buttonSet, text, std::move(onButton1),
                std::move(onButton2));
    onShowMessageBox();
}

void MainScene::onShowQuitMessage(engine::Ref* /*object*/)
{
    showMessage(
        "message_quit", kYesNoButtons, [this] { onQuitGameMessage(); }, [this] { onCloseMessageBox(); });
}

void MainScene::onShowExitMessage(engine::Ref* /*object*/)
{
    showMessage(
        "message_exit", kYesNoButtons, [this] { onProcessForceExitGame(); }, [this] { onCloseMessageBox(); });
}

void MainScene::onShowPrevLevelMessage(engine::Ref* /*object*/)
{
    showMessage(
        "message_clear_prevlevel", kOkButton, [this] { onCloseMessageBox(); }, nullptr);
}

void MainScene::onShowAllClearMessage(engine::Ref* /*object*/)
{
    showMessage(
        "message_clear_alllevel", kOkButton, [this] { onProcessForceExitGame(); }, nullptr);
}

void MainScene::onShowMessageBox()
{
    if (messageBoxLayer_) messageBoxLayer_->showLayerFromLeft(0.2f);
    onShowOverlay();
    AudioManager::getInstance()->playSound(kOpenWindowSound);
}

void MainScene::onCloseMessageBox()
{
    if (messageBoxLayer_) messageBoxLayer_->hideLayerToRight(0.3f);
    onHideOverlay();
}

void MainScene::onQuitGameMessage()
{
    onCloseMessageBox();
    platform::quit();
}
