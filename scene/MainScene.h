// The root layer of the game's one scene: it makes and removes every screen layer, dims the
// screens below a modal one, hands each touch to exactly one screen, acts on the back key, and
// is the one observer of every named event the screens post.
#pragma once

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "scene/Narrator.h"

#include <functional>

// The screens: whoever reaches one through the getters below includes its header.
class BackgroundLayer;
class ClearLayer;
class HelpLayer;
class HudLayer;
class LevelSelectLayer;
class MessageBoxLayer;
class OptionLayer;
class PlayLayer;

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

    // The removers run the screen's release step, remove it with clean-up and forget it. Each is
    // also the handler of its screen's removal event; the object is ignored.
    void onRemoveBackgroundLayer(engine::Ref* object = nullptr);
    void onRemoveLevelSelectLayer(engine::Ref* object = nullptr);
    void onRemovePlayLayer(engine::Ref* object = nullptr);
    void onRemoveClearLayer(engine::Ref* object = nullptr);
    void onRemoveHudLayer(engine::Ref* object = nullptr);
    void onRemoveOptionLayer(engine::Ref* object = nullptr);
    void onRemoveHelpLayer(engine::Ref* object = nullptr);
    void onRemoveMessageBoxLayer(engine::Ref* object = nullptr);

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
    int getTouchOwner() const { return touchOwner_; }
    engine::LayerColor* getOverlay() const { return overlay_; }
    BackgroundLayer* getBackgroundLayer() const { return backgroundLayer_; }
    LevelSelectLayer* getLevelSelectLayer() const { return levelSelectLayer_; }
    PlayLayer* getPlayLayer() const { return playLayer_; }
    ClearLayer* getClearLayer() const { return clearLayer_; }
    HudLayer* getHudLayer() const { return hudLayer_; }
    OptionLayer* getOptionLayer() const { return optionLayer_; }
    HelpLayer* getHelpLayer() const { return helpLayer_; }
    MessageBoxLayer* getMessageBoxLayer() const { return messageBoxLayer_; }

  private:
    // Anchor (0, 0), the visible size and the visible origin: how every screen is placed.
    void placeLayer(engine::Node* layer) const;
    // A new layer of the kind in `field`, placed, set up with the arguments and added at z; null,
    // with the field untouched, when it cannot be made. The caller has removed the old one.
    template <class T, class... Args> T* createLayer(T*& field, int z, Args&&... initArgs);
    // Runs the layer's release step (if any), forgets it and removes it with clean-up.
    template <class T> void removeLayer(T*& field, void (T::*release)() = nullptr);
    // The blind is running, or the board is solved and its result screen still to come.
    bool isChangingScreens() const;
    // Ends the touch in progress on the screen that owns it, as if it had been taken away.
    void onCancelTouch();
    // Every screen change behind the blind starts here, so no touch outlives its screen.
    void onCloseBlind(int blindType);
    // A key stands for a touch, which goes the way every touch goes: pressed at `from`, moved to
    // `to` when they differ, lifted at `to` (world space).
    void onKeyTouch(const engine::Vec2& from, const engine::Vec2& to);
    // A tap on the centre of a button, wherever its parent stands.
    void onKeyTap(const engine::Node* button);
    // Keys on the board: the arrows, Home, End, Page Up and Page Down step the path, Backspace
    // steps it back, Enter and Space pick a start, R, H and F1 press the HUD's buttons.
    void onBoardKey(engine::KeyCode code);
    // Keys on the level map: Up and Down scroll it, Enter opens the current level.
    void onMapKey(engine::KeyCode code);
    void onHideHint();
    void showMessage(const char* textKey, int buttonSet, std::function<void()> onButton1,
                     std::function<void()> onButton2);

    engine::Rect visibleRect_;
    int touchOwner_ = 0;
    engine::LayerColor* overlay_ = nullptr;
    BackgroundLayer* backgroundLayer_ = nullptr;
    LevelSelectLayer* levelSelectLayer_ = nullptr;
    PlayLayer* playLayer_ = nullptr;
    ClearLayer* clearLayer_ = nullptr;
    HudLayer* hudLayer_ = nullptr;
    OptionLayer* optionLayer_ = nullptr;
    HelpLayer* helpLayer_ = nullptr;
    MessageBoxLayer* messageBoxLayer_ = nullptr;
    Narrator narrator_;
};
