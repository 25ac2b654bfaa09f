// The scene flow: the screens a stack may hold and the order input is offered to them, the back
// key, and what every named event does to the screens.
#include "scene/MainScene.h"

#include "app/AudioManager.h"
#include "app/DailyRecords.h"
#include "app/DailySupply.h"
#include "app/EndlessSupply.h"
#include "app/GameManager.h"
#include "app/PuzzleBoards.h"
#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "board/PlayLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "generator/DailyPuzzle.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleCode.h"
#include "levels/HelpPages.h"
#include "levels/LevelBoard.h"
#include "levels/PatternData.h"
#include "levels/PatternManager.h"
#include "platform/PlatformServices.h"
#include "screens/BackgroundLayer.h"
#include "screens/BackgroundMove.h"
#include "screens/CalendarLayer.h"
#include "screens/ClearLayer.h"
#include "screens/HelpLayer.h"
#include "screens/HudLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OptionLayer.h"
#include "screens/PuzzleLayer.h"
#include "screens/RecordsLayer.h"
#include "ui/FrameCover.h"
#include "ui/GameEvents.h"
#include "ui/KeyTouch.h"
#include "ui/MessageBoxLayer.h"

#include <algorithm>
#include <utility>

namespace {

// Drawing order: the screens, then the HUD with its blind, the dimming overlay, message boxes,
// and options and help on top.
constexpr int kScreenZ = 0;
constexpr int kHudZ = 1;
constexpr int kOverlayZ = 10;
constexpr int kMessageBoxZ = 20;
constexpr int kPanelZ = 30;
// The records open from the options, over them.
constexpr int kRecordsZ = 31;

constexpr engine::Color4B kOverlayColor(34, 37, 46, 255);
constexpr uint8_t kOverlayShown = 200;
constexpr float kOverlaySeconds = 0.3f;

constexpr int kMusic = 0;

// Message-box button sets.
constexpr int kOkButton = 2;
constexpr int kYesNoButtons = 3;

} // namespace

// One registered kind of screen. The stack keeps its screens in the order of the table below,
// which is the order input is offered to them; the z sets the drawing order apart from it.
struct MainScene::ScreenKind {
    LayerType type;
    int z;
    // The game's binding of the back key on this screen; null lets the key further down.
    bool (MainScene::*onBack)() = nullptr;
    // Replaces the screen's own onKey, for keys that reach beyond the screen.
    bool (MainScene::*onKey)(engine::KeyCode) = nullptr;
    // Runs before the screen is removed.
    void (*release)(BaseLayer*) = nullptr;
};

namespace {

template <class T, void (T::*Step)()> void releaseWith(BaseLayer* layer)
{
    (static_cast<T*>(layer)->*Step)();
}

} // namespace

std::span<const MainScene::ScreenKind> MainScene::getKinds()
{
    // Topmost first: the modal screens (which must come first), then the HUD over the main
    // screens, the background last.
    static const ScreenKind kKinds[] = {
        {LayerType::MessageBox, kMessageBoxZ, &MainScene::onBackOnMessageBox},
        {LayerType::Records, kRecordsZ, &MainScene::onBackOnRecords},
        // Opens from the options, over them, as the records do.
        {LayerType::Puzzle, kRecordsZ, &MainScene::onBackOnPuzzle},
        {LayerType::Calendar, kPanelZ, &MainScene::onBackOnCalendar},
        {LayerType::Option, kPanelZ, &MainScene::onBackOnOptions},
        // Help closes only through its own button; the back key stops at it as at any modal one.
        {LayerType::Help, kPanelZ, nullptr, nullptr, &releaseWith<HelpLayer, &HelpLayer::onUnInitialize>},
        {LayerType::Hud, kHudZ},
        {LayerType::Clear, kScreenZ, &MainScene::onBackOnResult},
        {LayerType::LevelSelect, kScreenZ, &MainScene::onBackOnMap, nullptr,
         &releaseWith<LevelSelectLayer, &LevelSelectLayer::onUnInitialize>},
        {LayerType::Play, kScreenZ, &MainScene::onBackOnBoard, &MainScene::onBoardKey,
         &releaseWith<PlayLayer, &PlayLayer::onReleaseGame>},
        {LayerType::Background, kScreenZ},
    };
    return kKinds;
}

const MainScene::ScreenKind* MainScene::findKind(LayerType type)
{
    for (const ScreenKind& kind : getKinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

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
    AudioManager::getInstance()->playSound(SoundId::Silent);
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
        onCloseBlind(BlindType::ToBoard);
        return;
    }
    onCreateLevelSelectLayer();
    if (auto* layer = getLevelSelectLayer()) layer->showLayerFromRight(0.3f);
    onCreateHudLayer();
    if (auto* layer = getHudLayer()) layer->showLayerFromRight(0.3f);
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
    listener->onText = [this](const std::string& text, engine::Event* /*e*/) { onText(text); };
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
    // A screen that has slid away is removed; the object is ignored.
    for (const ScreenKind& kind : getKinds()) {
        if (const char* name = BaseLayer::getRemoveEventName(kind.type))
            centre->addObserver(
                this, [this, type = kind.type](engine::Ref*) { removeScreen(type); }, name);
    }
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
    observe(events::kShowRecords, &MainScene::onShowRecords);
    observe(events::kHideRecords, &MainScene::onHideRecords);
    observe(events::kShowPuzzle, &MainScene::onShowPuzzle);
    observe(events::kHidePuzzle, &MainScene::onHidePuzzle);
    observe(events::kPlayPuzzle, &MainScene::onPlayPuzzle);
    observe(events::kRefusePuzzle, &MainScene::onRefusePuzzle);
    observe(events::kShowCalendar, &MainScene::onShowCalendar);
    observe(events::kHideCalendar, &MainScene::onHideCalendar);
    observe(events::kPlayDaily, &MainScene::onPlayDaily);
}

void MainScene::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

// ---- input ----
// Every input goes down the stack the same way. The modal screens hold everything below them
// from the start of their slide-in to the end of their slide-out; while the main screen changes
// nothing under the blind may start another change; the other screens hold only what they take.

bool MainScene::offer(const std::function<bool(BaseLayer*)>& modal,
                      const std::function<bool(BaseLayer*)>& other, bool gateModal)
{
    if (gateModal && isChangingScreens()) return false;
    // A copy, as what a screen does may change the stack; a screen gone meanwhile is skipped.
    const std::vector<BaseLayer*> screens = screens_;
    auto there = [this](BaseLayer* screen) {
        return std::find(screens_.begin(), screens_.end(), screen) != screens_.end();
    };
    auto it = screens.begin();
    for (; it != screens.end() && (*it)->isModal(); ++it)
        if (there(*it) && modal(*it)) return true;
    if (isChangingScreens()) return false;
    for (; it != screens.end(); ++it)
        if (there(*it) && other(*it)) return true;
    return false;
}

bool MainScene::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    auto claim = [this, touch](BaseLayer* screen) {
        if (!screen->onTouchBegin(touch)) return false;
        touchOwner_ = screen->getLayerType();
        return true;
    };
    // Once leaving, a modal screen takes no touch, though it still holds it from those below.
    return offer(
        [&](BaseLayer* screen) { return (!screen->isLeaving() && claim(screen)) || screen->getDisplay(); },
        claim);
}

void MainScene::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (BaseLayer* owner = getScreen(touchOwner_)) owner->onTouchDrag(touch);
}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    // A swallowed touch ends with no call.
    BaseLayer* owner = getScreen(std::exchange(touchOwner_, LayerType::None));
    if (!owner) return;
    // What a touch end sets off may remove the very layer it ended on; hold it until it returns.
    engine::RefPtr<engine::Node> keep(owner);
    owner->onTouchEnd(touch);
}

void MainScene::onKeyPressed(engine::KeyCode code, engine::Event* event)
{
    using K = engine::KeyCode;
    // Held down, the arrows and Backspace repeat; the other keys act once a press.
    const bool repeats = code == K::KEY_LEFT_ARROW || code == K::KEY_RIGHT_ARROW || code == K::KEY_UP_ARROW ||
                         code == K::KEY_DOWN_ARROW || code == K::KEY_HOME || code == K::KEY_END ||
                         code == K::KEY_PG_UP || code == K::KEY_PG_DOWN || code == K::KEY_BACKSPACE;
    if (event && event->isRepeat() && !repeats) return;
    // A key never cuts into a finger (or a mouse button) that is down.
    if (code == K::KEY_BACK || engine::Director::getInstance()->getEventDispatcher()->isTouchDown()) return;
    // The screen on top takes the key, as it would take the touch; a modal one takes every key.
    auto press = [this, code](BaseLayer* screen) {
        const ScreenKind* kind = findKind(screen->getLayerType());
        return kind && kind->onKey ? (this->*kind->onKey)(code) : screen->onKey(code);
    };
    offer(
        [&](BaseLayer* screen) {
            if (!screen->isLeaving()) press(screen);
            return true;
        },
        press);
}

void MainScene::onText(const std::string& text)
{
    if (engine::Director::getInstance()->getEventDispatcher()->isTouchDown()) return;
    offer(
        [&](BaseLayer* screen) {
            if (!screen->isLeaving()) screen->onText(text);
            return true;
        },
        [&](BaseLayer* screen) { return screen->onText(text); });
}

void MainScene::onMouseScroll(float steps, engine::Event* /*event*/)
{
    if (steps == 0 || engine::Director::getInstance()->getEventDispatcher()->isTouchDown()) return;
    // A modal screen holds the wheel, and may use it (the records' list).
    offer(
        [steps](BaseLayer* screen) {
            screen->onScroll(steps);
            return true;
        },
        [steps](BaseLayer* screen) { return screen->onScroll(steps); });
}

void MainScene::onKeyReleased(engine::KeyCode code, engine::Event* /*event*/)
{
    if (code != engine::KeyCode::KEY_BACK) return;
    // A layer still exists while it slides out, so a second press acts on it again.
    auto back = [this](BaseLayer* screen) {
        const ScreenKind* kind = findKind(screen->getLayerType());
        return kind && kind->onBack && (this->*kind->onBack)();
    };
    // Mid-change the screens the back key acts on may be on their way out or not yet in, modal
    // ones included.
    offer([&](BaseLayer* screen) { return back(screen) || true; }, back, true);
}

bool MainScene::onBackOnMessageBox()
{
    onCloseMessageBox();
    return true;
}

bool MainScene::onBackOnOptions()
{
    onHideOption(nullptr);
    return true;
}

bool MainScene::onBackOnRecords()
{
    onHideRecords(nullptr);
    return true;
}

bool MainScene::onBackOnPuzzle()
{
    onHidePuzzle(nullptr);
    return true;
}

bool MainScene::onBackOnCalendar()
{
    onHideCalendar(nullptr);
    return true;
}

bool MainScene::onBackOnMap()
{
    onShowQuitMessage(nullptr);
    return true;
}

bool MainScene::onBackOnResult()
{
    onExitGame(nullptr);
    return true;
}

bool MainScene::onBackOnBoard()
{
    onShowExitMessage(nullptr);
    return true;
}

bool MainScene::onBoardKey(engine::KeyCode code)
{
    PlayLayer* board = getPlayLayer();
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
        if (engine::Vec2 at; board->getKeyBackTouch(at)) KeyTouch::drag(at, at);
        return true;
    case K::KEY_ENTER:
    case K::KEY_SPACE:
        board->onKeyChooseStart();
        return true;
    default:
        // The HUD's keys press its buttons over the board, and nowhere else.
        if (HudLayer* hud = getHudLayer()) KeyTouch::tap(hud->getButtonForKey(code));
        return true;
    }
    if (engine::Vec2 from, to; board->getKeyStepTouch(dx, dy, from, to)) KeyTouch::drag(from, to);
    return true;
}

bool MainScene::isChangingScreens() const
{
    const HudLayer* hud = getHudLayer();
    const PlayLayer* board = getPlayLayer();
    return (hud && hud->isBlindRunning()) || (board && board->isSolved());
}

void MainScene::onCancelTouch()
{
    // Its moves and its end now reach no one.
    if (BaseLayer* owner = getScreen(std::exchange(touchOwner_, LayerType::None))) owner->onTouchCancel();
}

void MainScene::onCloseBlind(BlindType blindType)
{
    HudLayer* hud = getHudLayer();
    if (!hud) return;
    onCancelTouch();
    hud->onShowBlind(blindType);
}

// ---- overlay ----

void MainScene::onCreateOverlay()
{
    auto overlay = engine::LayerColor::create(kOverlayColor);
    if (!overlay) return;
    overlay->setOpacity(0);
    addChild(overlay, kOverlayZ);
    // The whole frame, the strips beside a wide screen's game too, so the dimming has no edge.
    frame_cover::coverFrame(overlay.get());
    overlay_ = overlay.get();
}

// Not counted: the last call wins.
void MainScene::onShowOverlay()
{
    if (!overlay_) return;
    // A window may have been resized to another shape since.
    frame_cover::coverFrame(overlay_);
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

template <class T, class... Args> T* MainScene::createLayer(LayerType type, Args&&... initArgs)
{
    const ScreenKind* kind = findKind(type);
    if (!kind) return nullptr;
    auto layer = T::create();
    if (!layer) return nullptr;
    // In the stack before it is set up, so whatever its set-up sets off finds it there. Its place
    // is its kind's place in the table.
    layer->setLayerType(type);
    const auto at = std::find_if(screens_.begin(), screens_.end(), [kind](const BaseLayer* screen) {
        return findKind(screen->getLayerType()) > kind;
    });
    screens_.insert(at, layer.get());
    placeLayer(layer);
    layer->onInitialize(type, std::forward<Args>(initArgs)...);
    addChild(layer, kind->z);
    return layer.get();
}

BaseLayer* MainScene::getScreen(LayerType type) const
{
    for (BaseLayer* screen : screens_)
        if (screen->getLayerType() == type) return screen;
    return nullptr;
}

// Each kind is made by its own class, so the cast holds.
BackgroundLayer* MainScene::getBackgroundLayer() const
{
    return static_cast<BackgroundLayer*>(getScreen(LayerType::Background));
}
LevelSelectLayer* MainScene::getLevelSelectLayer() const
{
    return static_cast<LevelSelectLayer*>(getScreen(LayerType::LevelSelect));
}
PlayLayer* MainScene::getPlayLayer() const
{
    return static_cast<PlayLayer*>(getScreen(LayerType::Play));
}
ClearLayer* MainScene::getClearLayer() const
{
    return static_cast<ClearLayer*>(getScreen(LayerType::Clear));
}
HudLayer* MainScene::getHudLayer() const
{
    return static_cast<HudLayer*>(getScreen(LayerType::Hud));
}
OptionLayer* MainScene::getOptionLayer() const
{
    return static_cast<OptionLayer*>(getScreen(LayerType::Option));
}
RecordsLayer* MainScene::getRecordsLayer() const
{
    return static_cast<RecordsLayer*>(getScreen(LayerType::Records));
}
PuzzleLayer* MainScene::getPuzzleLayer() const
{
    return static_cast<PuzzleLayer*>(getScreen(LayerType::Puzzle));
}

HelpLayer* MainScene::getHelpLayer() const
{
    return static_cast<HelpLayer*>(getScreen(LayerType::Help));
}
MessageBoxLayer* MainScene::getMessageBoxLayer() const
{
    return static_cast<MessageBoxLayer*>(getScreen(LayerType::MessageBox));
}

void MainScene::onCreateBackgroundLayer()
{
    removeScreen(LayerType::Background);
    if (auto* layer = createLayer<BackgroundLayer>(LayerType::Background)) layer->onUpdateBackground(1);
}

void MainScene::onCreateLevelSelectLayer()
{
    // A board a puzzle code named has no button on the map: it opens at the furthest level.
    auto* game = GameManager::getInstance();
    if (game->getSelectLevel() == PatternManager::kPuzzleLevel) game->setSelectLevel(0);
    if (game->getSelectLevel() == PatternManager::kDailyLevel) game->setSelectLevel(0);
    // The level to solve next is on the map as the current one, an endless level too (made ahead
    // while the one before it was played): after a clear, the level just cleared shows its tick
    // with the next one above it.
    const int saved = game->getSavedLevel(game->getGameMode());
    if (EndlessLevels::isEndless(saved)) EndlessSupply::getInstance()->ensure(saved, true);
    removeScreen(LayerType::LevelSelect);
    createLayer<LevelSelectLayer>(LayerType::LevelSelect);
    narrator_.onMap(
        std::min(game->getSavedLevel(game->getGameMode()), PatternManager::getInstance()->getCount()));
}

void MainScene::onCreatePlayLayer()
{
    // A new board starts with an empty progress ring, before it reports its own.
    if (HudLayer* hud = getHudLayer()) hud->onUpdateProcess(0);
    removeScreen(LayerType::Play);
    // Said before the board reports its start.
    const int level = GameManager::getInstance()->getSelectLevel();
    const int64_t day = DailyRecords::getInstance()->getPlaying();
    if (const PatternData* data = PatternManager::getInstance()->getData(level)) {
        if (level == PatternManager::kPuzzleLevel)
            narrator_.onPuzzle(PuzzleBoards::getInstance()->getCode(level), data->getPatternType());
        else if (level == PatternManager::kDailyLevel)
            narrator_.onDaily(DailyPuzzle::formatDate(day), data->getPatternType());
        else
            narrator_.onLevel(level, data->getPatternType());
    }
    createLayer<PlayLayer>(LayerType::Play);
    if (PlayLayer* board = getPlayLayer()) board->setRefusedListener([this] { narrator_.onRefusedStep(); });
}

void MainScene::onCreateClearLayer()
{
    removeScreen(LayerType::Clear);
    createLayer<ClearLayer>(LayerType::Clear);
}

void MainScene::onCreateHudLayer()
{
    removeScreen(LayerType::Hud);
    createLayer<HudLayer>(LayerType::Hud);
}

void MainScene::onCreateOptionLayer()
{
    const bool inGame = getPlayLayer() != nullptr;
    // Making a puzzle is offered over the map alone, where nothing is left behind for it.
    const bool offerPuzzle = !inGame && getLevelSelectLayer() && !getClearLayer();
    // A board made on the device, or its result, shares its code.
    const std::string code =
        inGame || getClearLayer()
            ? PuzzleBoards::getInstance()->getCode(GameManager::getInstance()->getSelectLevel())
            : std::string();
    removeScreen(LayerType::Option);
    if (auto* layer = createLayer<OptionLayer>(LayerType::Option, inGame, offerPuzzle))
        layer->setShareCode(code);
}

void MainScene::onCreateRecordsLayer()
{
    removeScreen(LayerType::Records);
    createLayer<RecordsLayer>(LayerType::Records);
}

void MainScene::onCreatePuzzleLayer()
{
    removeScreen(LayerType::Puzzle);
    createLayer<PuzzleLayer>(LayerType::Puzzle);
}

void MainScene::onCreateHelpLayer()
{
    removeScreen(LayerType::Help);
    createLayer<HelpLayer>(LayerType::Help);
}

// ---- removal ----
// The screen leaves the stack before the child leaves, so nothing that runs while it leaves can
// reach it. A removal inside the layer's own hide-done call-back is safe: the action manager
// holds the layer until its call-back has returned.

void MainScene::removeScreen(LayerType type)
{
    BaseLayer* layer = getScreen(type);
    if (!layer) return;
    if (const ScreenKind* kind = findKind(type); kind && kind->release) kind->release(layer);
    // The release step may itself have removed it.
    const auto it = std::find(screens_.begin(), screens_.end(), layer);
    if (it == screens_.end()) return;
    screens_.erase(it);
    removeChild(layer, true);
}

// ---- events ----

void MainScene::onShowGame(engine::Ref* /*object*/)
{
    auto* game = GameManager::getInstance();
    if (game->getSelectLevel() == PatternManager::kPuzzleLevel && PuzzleBoards::getInstance()->isAsked()) {
        // Made on the worker while the blind closed; what is left to make is waited for here.
        if (std::string error; !PuzzleBoards::getInstance()->take(&error)) {
            engine::log("%s", error.c_str());
            game->setSelectLevel(0);
            showMessage(
                "message_puzzle_failed", kOkButton, [this] { onCloseMessageBox(); }, nullptr);
            return;
        }
    }
    if (auto* layer = getLevelSelectLayer()) layer->hideLayerToLeft(0.3f);
    onCreatePlayLayer();
    if (auto* layer = getPlayLayer()) layer->showLayerFromRight(0.3f);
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
    if (HudLayer* hud = getHudLayer(); percent && hud) hud->onUpdateProcess(percent->getValue());
    if (percent) narrator_.onProgress(percent->getValue());
}

void MainScene::onUpdateClearTileEvent(engine::Ref* /*object*/)
{
    if (auto* layer = getHudLayer()) layer->onUpdateClearEvent();
}

void MainScene::onUpdateBackground(engine::Ref* object)
{
    auto* direction = dynamic_cast<engine::Integer*>(object);
    BackgroundLayer* background = getBackgroundLayer();
    if (background && direction) background->onMove(static_cast<BackgroundMove>(direction->getValue()));
}

// The hint button toggles the hint.
void MainScene::onShowHint(engine::Ref* /*object*/)
{
    PlayLayer* board = getPlayLayer();
    if (board && board->getShowHint())
        onHideHint();
    else if (board)
        board->onShowHint();
}

void MainScene::onHideHint()
{
    if (auto* layer = getPlayLayer()) layer->onHideHint();
}

void MainScene::onSelectLevel(engine::Ref* /*object*/)
{
    onCloseBlind(BlindType::ToBoard);
}

void MainScene::onClearLevel(engine::Ref* /*object*/)
{
    auto* daily = DailyRecords::getInstance();
    const RecordBook::Clear& clear = RecordBook::getInstance()->getLastClear();
    if (clear.level == PatternManager::kDailyLevel && daily->getPlaying() != DailyRecords::kNoDay)
        daily->onSolve(daily->getPlaying(), clear.seconds, clear.steps, daily->isPlayingOnTime());
    onCloseBlind(BlindType::ToResult);
}

void MainScene::onRetryGame(engine::Ref* /*object*/)
{
    onCloseBlind(BlindType::ToRetry);
}

void MainScene::onNextLevel(engine::Ref* /*object*/)
{
    auto* game = GameManager::getInstance();
    if (game->getSelectLevel() == PatternManager::kPuzzleLevel ||
        game->getSelectLevel() == PatternManager::kDailyLevel) {
        // A puzzle code's board and the day's are followed by no level: Next leads to the map.
        onExitGame(nullptr);
        return;
    }
    const int next = game->getSelectLevel() + 1;
    // An endless level is usually made ahead by now; if not, the blind waits for it.
    if (!EndlessSupply::getInstance()->ensure(next, true)) {
        // The level just finished was the last: the selected level stays where it is.
        onShowAllClearMessage(nullptr);
        return;
    }
    game->setSelectLevel(next);
    EndlessSupply::getInstance()->askUpTo(next + 1);
    onCloseBlind(BlindType::ToNextLevel);
}

void MainScene::onExitGame(engine::Ref* /*object*/)
{
    onHideOption(nullptr);
    onCloseBlind(BlindType::ToMap);
}

void MainScene::onProcessClearLevel(engine::Ref* /*object*/)
{
    if (PlayLayer* board = getPlayLayer()) {
        board->onHideHint();
        board->hideLayerToLeft(0); // removed on the next frame by its removal event
    }
    onCreateClearLayer();
    if (auto* layer = getClearLayer()) layer->showLayerFromUp(0.1f);
    const int level = GameManager::getInstance()->getSelectLevel();
    if (level == PatternManager::kPuzzleLevel)
        narrator_.onPuzzleCleared(PuzzleBoards::getInstance()->getCode(level));
    else if (level == PatternManager::kDailyLevel)
        narrator_.onDailyCleared(DailyPuzzle::formatDate(DailyRecords::getInstance()->getPlaying()));
    else
        narrator_.onCleared(level);
}

void MainScene::onProcessRetryLevel(engine::Ref* /*object*/)
{
    removeScreen(LayerType::Clear);
    removeScreen(LayerType::Play);
    onCreatePlayLayer();
    if (auto* layer = getPlayLayer()) layer->showLayerFromRight(0.1f);
}

void MainScene::onProcessNextLevel(engine::Ref* /*object*/)
{
    if (auto* layer = getClearLayer()) layer->hideLayerToUp(0);
    onCreatePlayLayer();
    if (auto* layer = getPlayLayer()) layer->showLayerFromRight(0.1f);
}

void MainScene::onProcessExit(engine::Ref* /*object*/)
{
    removeScreen(LayerType::Play);
    removeScreen(LayerType::Clear);
    onCreateLevelSelectLayer();
    if (auto* layer = getLevelSelectLayer()) layer->showLayerFromLeft(0.1f);
}

void MainScene::onShowOption(engine::Ref* /*object*/)
{
    onCancelTouch();
    onCreateOptionLayer();
    if (auto* layer = getOptionLayer()) layer->showLayerFromUp(0.3f);
    narrator_.onOptions();
    onShowOverlay();
}

void MainScene::onHideOption(engine::Ref* /*object*/)
{
    if (auto* layer = getOptionLayer()) layer->hideLayerToUp(0.3f);
    onHideOverlay();
}

int MainScene::getHelpPage(int level, bool fromButton)
{
    // The levels that introduce a rule have their page whoever asks; the button opens the family's.
    if (const int page = HelpPages::getRulePage(level)) return page;
    if (!fromButton) return 0;
    const PatternData* pattern = PatternManager::getInstance()->getData(level);
    return pattern ? LevelBoard::getFamily(pattern->getPatternType()).getHelpPage() : 0;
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
    if (HelpLayer* help = getHelpLayer()) {
        help->onUpdateHelp(page);
        help->showLayerFromDown(0.3f);
    }
    onShowOverlay();
}

void MainScene::onHideHelp(engine::Ref* /*object*/)
{
    if (auto* layer = getHelpLayer()) layer->hideLayerToDown(0.3f);
    onHideOverlay();
}

void MainScene::onShowRecords(engine::Ref* /*object*/)
{
    onCancelTouch();
    onCreateRecordsLayer();
    if (auto* layer = getRecordsLayer()) layer->showLayerFromDown(0.3f);
    onShowOverlay();
}

void MainScene::onHideRecords(engine::Ref* /*object*/)
{
    if (auto* layer = getRecordsLayer()) layer->hideLayerToDown(0.3f);
    // The options the records opened from stay dimmed behind.
    if (!getOptionLayer()) onHideOverlay();
}

void MainScene::onShowPuzzle(engine::Ref* /*object*/)
{
    onCancelTouch();
    onCreatePuzzleLayer();
    if (auto* layer = getPuzzleLayer()) layer->showLayerFromDown(0.3f);
    narrator_.onPuzzlePanel();
    onShowOverlay();
}

void MainScene::onHidePuzzle(engine::Ref* /*object*/)
{
    if (auto* layer = getPuzzleLayer()) layer->hideLayerToDown(0.3f);
    // The options it opened from stay dimmed behind.
    if (!getOptionLayer()) onHideOverlay();
}

void MainScene::onPlayPuzzle(engine::Ref* /*object*/)
{
    if (auto* layer = getPuzzleLayer()) layer->hideLayerToDown(0.3f);
    if (auto* layer = getOptionLayer()) layer->onClose();
    onHideOverlay();
    GameManager::getInstance()->setSelectLevel(PatternManager::kPuzzleLevel);
    onCloseBlind(BlindType::ToBoard);
}

void MainScene::onRefusePuzzle(engine::Ref* object)
{
    if (auto* code = dynamic_cast<engine::String*>(object)) narrator_.onPuzzleRefused(code->getString());
}

void MainScene::onShowCalendar(engine::Ref* /*object*/)
{
    onCancelTouch();
    removeScreen(LayerType::Calendar);
    if (auto* layer = createLayer<CalendarLayer>(LayerType::Calendar)) layer->showLayerFromDown(0.3f);
    onShowOverlay();
}

void MainScene::onHideCalendar(engine::Ref* /*object*/)
{
    if (auto* layer = getScreen(LayerType::Calendar)) layer->hideLayerToDown(0.3f);
    onHideOverlay();
}

void MainScene::onPlayDaily(engine::Ref* object)
{
    auto* day = dynamic_cast<engine::Integer*>(object);
    if (!day || isChangingScreens()) return;
    LevelRow row;
    std::string error;
    // Made ahead while the map was shown; a day the worker has not reached yet is made now.
    if (!DailySupply::getInstance()->take(day->getValue(), &row, &error)) {
        engine::log("%s", error.c_str());
        return;
    }
    PuzzleRequest request;
    if (DailySupply::getInstance()->getRequest(day->getValue(), &request, &error))
        PuzzleBoards::getInstance()->setRequest(PatternManager::kDailyLevel, request);
    LevelRow shown = row;
    shown.seed = -1;
    engine::log("Puzzle of %s (%s): %s", DailyPuzzle::formatDate(day->getValue()).c_str(),
                PuzzleCode::encode(request).c_str(), shown.toLine().c_str());
    auto* daily = DailyRecords::getInstance();
    // Opened on its own day, it counts for the streak however late it is finished.
    daily->setPlaying(day->getValue(), day->getValue() == daily->getToday());
    daily->onOpenDay(day->getValue());
    PatternManager::getInstance()->setDailyPattern(row.makePattern());
    GameManager::getInstance()->setSelectLevel(PatternManager::kDailyLevel);
    onHideCalendar(nullptr);
    onCloseBlind(BlindType::ToBoard);
}

void MainScene::onProcessResetLevel()
{
    if (auto* layer = getPlayLayer()) layer->onRestartGame();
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
    removeScreen(LayerType::MessageBox);
    onCancelTouch();
    const std::string text = StringManager::getInstance()->getString(textKey);
    narrator_.onMessage(textKey);
    createLayer<MessageBoxLayer>(LayerType::MessageBox, buttonSet, text, std::move(onButton1),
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
    if (auto* layer = getMessageBoxLayer()) layer->showLayerFromLeft(0.2f);
    onShowOverlay();
    AudioManager::getInstance()->playSound(SoundId::MessageBox);
}

void MainScene::onCloseMessageBox()
{
    if (auto* layer = getMessageBoxLayer()) layer->hideLayerToRight(0.3f);
    onHideOverlay();
}

void MainScene::onQuitGameMessage()
{
    onCloseMessageBox();
    platform::quit();
}
