// The root layer of the game's one scene: it keeps the screens in one ordered stack, makes and
// removes them, dims the screens below a modal one, offers each touch, key and back press down
// the stack, and is the one observer of every named event the screens post.
#pragma once

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "scene/Narrator.h"
#include "screens/BlindType.h"
#include "ui/BaseLayer.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

// The screens: whoever reaches one through the getters below includes its header.
class BackgroundLayer;
class ClearLayer;
class HelpLayer;
class HudLayer;
class LevelSelectLayer;
class MessageBoxLayer;
class OptionLayer;
class PlayLayer;
class PuzzleLayer;
class RecordsLayer;

class MainScene : public engine::Layer {
  public:
    // A new scene holding one new MainScene as its only child.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<MainScene> create();

    bool init() override;
    // Observers are registered while the layer is on the stage, and only then.
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);
    // Typed text goes down the stack as a key does.
    void onText(const std::string& text);
    // The wheel scrolls the level map as the Up and Down arrows do.
    void onMouseScroll(float steps, engine::Event* event);

    void initialize();
    void initTouchEvent();
    void initKeyboardEvent();

    void onCreateOverlay();
    void onShowOverlay();
    void onHideOverlay();

    // Each creator first removes a layer of its kind that still exists, with its running slide.
    void onCreateBackgroundLayer();
    void onCreateLevelSelectLayer();
    void onCreatePlayLayer();
    void onCreateClearLayer();
    void onCreateHudLayer();
    void onCreateOptionLayer();
    void onCreateHelpLayer();
    void onCreateRecordsLayer();
    void onCreatePuzzleLayer();

    // Runs the screen's release step, removes it with clean-up and forgets it; nothing when no
    // screen of the kind exists. Also the handler of each screen's removal event.
    void removeScreen(LayerType type);

    // Event handlers; each tolerates a missing layer and a missing or unexpected object.
    void onShowGame(engine::Ref* object);
    void onResetGame(engine::Ref* object);
    void onForceExitGame(engine::Ref* object);
    void onUpdateProcess(engine::Ref* object);
    void onUpdateClearTileEvent(engine::Ref* object);
    void onUpdateBackground(engine::Ref* object);
    void onShowHint(engine::Ref* object);
    void onSelectLevel(engine::Ref* object);
    void onClearLevel(engine::Ref* object);
    void onRetryGame(engine::Ref* object);
    void onNextLevel(engine::Ref* object);
    void onExitGame(engine::Ref* object);
    void onProcessClearLevel(engine::Ref* object);
    void onProcessRetryLevel(engine::Ref* object);
    void onProcessNextLevel(engine::Ref* object);
    void onProcessExit(engine::Ref* object);
    void onShowOption(engine::Ref* object);
    void onHideOption(engine::Ref* object);
    void onShowHelp(engine::Ref* object);
    void onHideHelp(engine::Ref* object);
    void onShowRecords(engine::Ref* object);
    void onHideRecords(engine::Ref* object);
    void onShowPuzzle(engine::Ref* object);
    void onHidePuzzle(engine::Ref* object);
    // The panel has asked for a puzzle: the panels close and the blind brings its board.
    void onPlayPuzzle(engine::Ref* object);
    // The panel refused a typed code (a String).
    void onRefusePuzzle(engine::Ref* object);
    // The day's puzzle: its calendar opens and closes, and a day of it is played.
    void onShowCalendar(engine::Ref* object);
    void onHideCalendar(engine::Ref* object);
    void onPlayDaily(engine::Ref* object);

    void onProcessResetLevel();
    void onProcessForceExitGame();

    // Message boxes: each replaces a box that still exists, at once.
    void onShowQuitMessage(engine::Ref* object);
    void onShowExitMessage(engine::Ref* object);
    void onShowPrevLevelMessage(engine::Ref* object);
    void onShowAllClearMessage(engine::Ref* object);
    void onShowMessageBox();
    void onCloseMessageBox();
    void onQuitGameMessage();

    // The help page for a level: the fixed page of a level that introduces a rule, else with
    // fromButton the page of the level's family; 0 for none.
    static int getHelpPage(int level, bool fromButton);

    // What exists now (non-owning; the child list holds each layer).
    const engine::Rect& getVisibleRect() const { return visibleRect_; }
    // The kind of screen whose touch is in progress; None when no screen has one.
    LayerType getTouchOwner() const { return touchOwner_; }
    engine::LayerColor* getOverlay() const { return overlay_; }
    // The screens, topmost first in the order input is offered to them.
    const std::vector<BaseLayer*>& getScreens() const { return screens_; }
    BaseLayer* getScreen(LayerType type) const;
    BackgroundLayer* getBackgroundLayer() const;
    LevelSelectLayer* getLevelSelectLayer() const;
    PlayLayer* getPlayLayer() const;
    ClearLayer* getClearLayer() const;
    HudLayer* getHudLayer() const;
    OptionLayer* getOptionLayer() const;
    HelpLayer* getHelpLayer() const;
    MessageBoxLayer* getMessageBoxLayer() const;
    RecordsLayer* getRecordsLayer() const;
    PuzzleLayer* getPuzzleLayer() const;

  private:
    struct ScreenKind;
    // Every kind of screen the stack may hold, in its order.
    static std::span<const ScreenKind> getKinds();
    // The registered kind of a screen; null for a kind never registered.
    static const ScreenKind* findKind(LayerType type);

    // Anchor (0, 0), the visible size and the visible origin: how every screen is placed.
    void placeLayer(engine::Node* layer) const;
    // A new layer of the kind, placed, set up with the arguments, added at the kind's z and put
    // in the stack at the kind's place; null when it cannot be made. The caller has removed the
    // old one.
    template <class T, class... Args> T* createLayer(LayerType type, Args&&... initArgs);
    // The blind is running, or the board is solved and its result screen still to come: nothing
    // under the blind may start another change.
    bool isChangingScreens() const;
    // Offers an input down the stack: `modal` to the modal screens (true ends the offer), then,
    // unless the screens are changing, `other` to the rest until one returns true. With
    // `gateModal` a change holds the input from the modal screens too. The one place where a
    // change of screens holds input back.
    bool offer(const std::function<bool(BaseLayer*)>& modal, const std::function<bool(BaseLayer*)>& other,
               bool gateModal = false);
    // Ends the touch in progress on the screen that owns it, as if it had been taken away.
    void onCancelTouch();
    // Every screen change behind the blind starts here, so no touch outlives its screen.
    void onCloseBlind(BlindType blindType);
    // The game's keys on the board: the arrows, Home, End, Page Up and Page Down step the path,
    // Backspace steps it back, Enter and Space pick a start, and the HUD's keys press its buttons.
    bool onBoardKey(engine::KeyCode code);
    // The back key on each screen that answers it.
    bool onBackOnMessageBox();
    bool onBackOnOptions();
    bool onBackOnRecords();
    bool onBackOnPuzzle();
    bool onBackOnCalendar();
    bool onBackOnMap();
    bool onBackOnResult();
    bool onBackOnBoard();
    void onHideHint();
    void showMessage(const char* textKey, int buttonSet, std::function<void()> onButton1,
                     std::function<void()> onButton2);

    engine::Rect visibleRect_;
    LayerType touchOwner_ = LayerType::None;
    engine::LayerColor* overlay_ = nullptr;
    std::vector<BaseLayer*> screens_;
    Narrator narrator_;
};
