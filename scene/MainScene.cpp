// The scene flow: which screens exist, the order in which they are offered a touch, the back key,
// and what every named event does to the screens.
#include "scene/MainScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "levels/PatternManager.h"
#include "platform/PlatformServices.h"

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
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void MainScene::onEnter()
{
    engine::Layer::onEnter();
    auto* centre = engine::NotificationCenter::getInstance();
    auto observe = [this, centre](const char* name, void (MainScene::*handler)(engine::Ref*)) {
        centre->addObserver(
            this, [this, handler](engine::Ref* object) { (this->*handler)(object); }, name);
    };
    observe("REMOVE_LEVELSELECT", &MainScene::onRemoveLevelSelectLayer);
    observe("REMOVE_PLAY", &MainScene::onRemovePlayLayer);
    observe("REMOVE_CLEAR", &MainScene::onRemoveClearLayer);
    observe("REMOVE_HUD", &MainScene::onRemoveHudLayer);
    observe("REMOVE_OPTION", &MainScene::onRemoveOptionLayer);
    observe("REMOVE_HELP", &MainScene::onRemoveHelpLayer);
    observe("REMOVE_MESSAGEBOX", &MainScene::onRemoveMessageBoxLayer);
    observe("SHOW_GAME", &MainScene::onShowGame);
    observe("RESET_GAME", &MainScene::onResetGame);
    observe("FORCE_EXIT_GAME", &MainScene::onForceExitGame);
    observe("UPDATE_PROCESS", &MainScene::onUpdateProcess);
    observe("CLEAR_TILE_EVENT", &MainScene::onUpdateClearTileEvent);
    observe("UPDATE_BACKGROUND", &MainScene::onUpdateBackground);
    observe("SHOW_HINT", &MainScene::onShowHint);
    observe("SELECT_LEVEL", &MainScene::onSelectLevel);
    observe("CLEAR_LEVEL", &MainScene::onClearLevel);
    observe("RETRY_LEVEL", &MainScene::onRetryGame);
    observe("NEXT_LEVEL", &MainScene::onNextLevel);
    observe("EXIT_GAME", &MainScene::onExitGame);
    observe("PROCESS_CLEAR", &MainScene::onProcessClearLevel);
    observe("PROCESS_RETRY", &MainScene::onProcessRetryLevel);
    observe("PROCESS_NEXTLEVEL", &MainScene::onProcessNextLevel);
    observe("PROCESS_EXITGAME", &MainScene::onProcessExit);
    observe("SHOW_OPTION", &MainScene::onShowOption);
    observe("HIDE_OPTION", &MainScene::onHideOption);
    observe("SHOW_HELP", &MainScene::onShowHelp);
    observe("HIDE_HELP", &MainScene::onHideHelp);
    observe("SHOW_PREVLEVELMESSAGE", &MainScene::onShowPrevLevelMessage);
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
    // of their slide-out, even where they do not claim the touch.
    if (messageBoxLayer_) {
        if (messageBoxLayer_->onTouchBegin(touch)) {
            touchOwner_ = kMessageBox;
            return true;
        }
        if (messageBoxLayer_->getDisplay()) return true;
    }
    if (optionLayer_) {
        if (optionLayer_->onTouchBegin(touch)) {
            touchOwner_ = kOption;
            return true;
        }
        if (optionLayer_->getDisplay()) return true;
    }
    if (helpLayer_) {
        if (helpLayer_->onTouchBegin(touch)) {
            touchOwner_ = kHelp;
            return true;
        }
        if (helpLayer_->getDisplay()) return true;
    }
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

void MainScene::onKeyPressed(engine::KeyCode /*code*/, engine::Event* /*event*/) {}

void MainScene::onKeyReleased(engine::KeyCode code, engine::Event* /*event*/)
{
    if (code != engine::KeyCode::KEY_BACK) return;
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

void MainScene::onCreateBackgroundLayer()
{
    onRemoveBackgroundLayer();
    auto layer = BackgroundLayer::create();
    if (!layer) return;
    backgroundLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(1);
    addChild(layer, kScreenZ);
    layer->onUpdateBackground(1);
}

void MainScene::onCreateLevelSelectLayer()
{
    onRemoveLevelSelectLayer();
    auto layer = LevelSelectLayer::create();
    if (!layer) return;
    levelSelectLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kLevelSelect);
    addChild(layer, kScreenZ);
}

void MainScene::onCreatePlayLayer()
{
    // A new board starts with an empty progress ring, before it reports its own.
    if (hudLayer_) hudLayer_->onUpdateProcess(0);
    onRemovePlayLayer();
    auto layer = PlayLayer::create();
    if (!layer) return;
    playLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kPlay);
    addChild(layer, kScreenZ);
}

void MainScene::onCreateClearLayer()
{
    onRemoveClearLayer();
    auto layer = ClearLayer::create();
    if (!layer) return;
    clearLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kClear);
    addChild(layer, kScreenZ);
}

void MainScene::onCreateHudLayer()
{
    onRemoveHudLayer();
    auto layer = HudLayer::create();
    if (!layer) return;
    hudLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kHud);
    addChild(layer, kHudZ);
}

void MainScene::onCreateOptionLayer()
{
    const bool inGame = playLayer_ != nullptr;
    onRemoveOptionLayer();
    auto layer = OptionLayer::create();
    if (!layer) return;
    optionLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kOption, inGame);
    addChild(layer, kPanelZ);
}

void MainScene::onCreateHelpLayer()
{
    onRemoveHelpLayer();
    auto layer = HelpLayer::create();
    if (!layer) return;
    helpLayer_ = layer.get();
    placeLayer(layer);
    layer->onInitialize(kHelp);
    addChild(layer, kPanelZ);
}

// ---- removers ----
// The field is cleared before the child leaves, so nothing that runs while it leaves can reach
// the layer through it. A removal inside the layer's own hide-done call-back is safe: the action
// manager holds the layer until its call-back has returned.

void MainScene::onRemoveBackgroundLayer(engine::Ref* /*object*/)
{
    if (!backgroundLayer_) return;
    BaseLayer* layer = std::exchange(backgroundLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveLevelSelectLayer(engine::Ref* /*object*/)
{
    if (!levelSelectLayer_) return;
    levelSelectLayer_->onUnInitialize();
    BaseLayer* layer = std::exchange(levelSelectLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemovePlayLayer(engine::Ref* /*object*/)
{
    if (!playLayer_) return;
    playLayer_->onReleaseGame();
    BaseLayer* layer = std::exchange(playLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveClearLayer(engine::Ref* /*object*/)
{
    if (!clearLayer_) return;
    BaseLayer* layer = std::exchange(clearLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveHudLayer(engine::Ref* /*object*/)
{
    if (!hudLayer_) return;
    BaseLayer* layer = std::exchange(hudLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveOptionLayer(engine::Ref* /*object*/)
{
    if (!optionLayer_) return;
    BaseLayer* layer = std::exchange(optionLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveHelpLayer(engine::Ref* /*object*/)
{
    if (!helpLayer_) return;
    helpLayer_->onUnInitialize();
    BaseLayer* layer = std::exchange(helpLayer_, nullptr);
    removeChild(layer, true);
}

void MainScene::onRemoveMessageBoxLayer(engine::Ref* /*object*/)
{
    if (!messageBoxLayer_) return;
    BaseLayer* layer = std::exchange(messageBoxLayer_, nullptr);
    removeChild(layer, true);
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
    if (hudLayer_) hudLayer_->onShowBlind(1);
}

void MainScene::onClearLevel(engine::Ref* /*object*/)
{
    if (hudLayer_) hudLayer_->onShowBlind(2);
}

void MainScene::onRetryGame(engine::Ref* /*object*/)
{
    if (hudLayer_) hudLayer_->onShowBlind(4);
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
    if (hudLayer_) hudLayer_->onShowBlind(3);
}

void MainScene::onExitGame(engine::Ref* /*object*/)
{
    onHideOption(nullptr);
    if (hudLayer_) hudLayer_->onShowBlind(5);
}

void MainScene::onProcessClearLevel(engine::Ref* /*object*/)
{
    if (playLayer_) {
        playLayer_->onHideHint();
        playLayer_->hideLayerToLeft(0); // removed on the next frame by its removal event
    }
    onCreateClearLayer();
    if (clearLayer_) clearLayer_->showLayerFromUp(0.1f);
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
    onCreateOptionLayer();
    if (optionLayer_) optionLayer_->showLayerFromUp(0.3f);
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
    onCreateHelpLayer();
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

void MainScene::showMessage(const char* textKey, int buttonSet, MessageBoxLayer::Callback onButton1,
                            MessageBoxLayer::Callback onButton2)
{
    // A box that still exists, even one sliding out, goes at once and posts nothing.
    onRemoveMessageBoxLayer();
    const std::string text = StringManager::getInstance()->getString(textKey);
    auto box = MessageBoxLayer::create();
    if (box) {
        messageBoxLayer_ = box.get();
        placeLayer(box);
        box->onInitialize(kMessageBox, buttonSet, text, std::move(onButton1), std::move(onButton2));
        addChild(box, kMessageBoxZ);
    }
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
