// The head-up display over the map, the board and the result screen: the level badge with its
// progress ring, the restart, hint, help and menu buttons, the level-menu button of the map, and
// the blind behind which every change of the main screen happens.
#pragma once

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/BlindType.h"
#include "screens/HudButtonNode.h"
#include "screens/HudScoreNode.h"
#include "ui/BaseLayer.h"

#include <span>
#include <vector>

class HudLayer : public BaseLayer {
  public:
    static engine::RefPtr<HudLayer> create();

    bool init() override;
    // The HUD has arrived: the level-menu button drops in.
    void onShowDone() override;
    void onHideDone() override;

    virtual BlindType getBlindType() const;
    virtual void setBlindType(BlindType blindType);

    // Builds the blind, the row of level buttons and the level-menu button, all hidden, to fit
    // the content size the main scene has set.
    void onInitialize(LayerType layerType);
    // Closes the blind; once it covers the screen the event of the type is posted, then it opens
    // again. Asked again before it has opened, it does nothing.
    void onShowBlind(BlindType blindType);
    // From the request until the blind has opened again.
    bool isBlindRunning() const { return getBlindType() != BlindType::None; }
    // The board's progress, 0 to 100, on the badge's ring.
    void onUpdateProcess(float percent);
    // One clearing step of the board: the badge pulses.
    void onUpdateClearEvent();

    // The touch is claimed only when it begins on a visible button.
    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    // The touch was taken away: the pressed button tints back without acting.
    void onTouchCancel() override;

    void onCreateBlinds();
    void onCreateHudButtons();
    void onCreateLevelMenuButton();
    void onShowBlindDone();
    void onHideBlind(float dt);
    void onHideBlindDone();
    void onShowHudScore();
    void onShowHudScoreDone();
    void onShowHudButton(HudButtonNode* button);
    void onHideHudButtons();
    void onShowLevelMenuButton();
    void onHideLevelMenuButton();

    // Button actions, each one event: "RESET_GAME", "SHOW_HINT", "SHOW_HELP" with the text "1",
    // "SHOW_OPTION" (the menu and the level-menu buttons).
    void onRestart();
    void onHint();
    void onHelp();
    void onMenu();

    // The process event a blind type posts when it has closed; null for other types.
    static const char* getProcessEventName(BlindType blindType);
    // The button a key presses, as a tap on it would; null for a key no button is bound to.
    HudButtonNode* getButtonForKey(engine::KeyCode code) const;

    HudScoreNode* getLevelBadge() const { return levelBadge_; }
    // The button of a type; null for a type the HUD does not have.
    HudButtonNode* getButton(HudButtonType type) const;
    HudButtonNode* getRestartButton() const { return getButton(HudButtonType::Restart); }
    HudButtonNode* getHintButton() const { return getButton(HudButtonType::Hint); }
    HudButtonNode* getHelpButton() const { return getButton(HudButtonType::Help); }
    HudButtonNode* getMenuButton() const { return getButton(HudButtonType::Menu); }
    HudButtonNode* getLevelMenuButton() const { return getButton(HudButtonType::LevelMenu); }
    engine::LayerColor* getConnectorBar() const { return connectorBar_; }
    engine::Sprite* getBlind() const { return blind_; }
    HudButtonType getTouchedButton() const { return touchedButton_; }

  private:
    struct ButtonEntry;
    // Every button of the HUD, in the order they are made, laid out and hit.
    static std::span<const ButtonEntry> getButtonTable();
    // The buttons of the level's row, left to right, with the menu button last.
    std::vector<HudButtonNode*> getRowButtons() const;
    // The scale at which the blind's disc covers the screen from its top-left corner.
    float getBlindFullScale() const;
    HudButtonNode* addButton(HudButtonType buttonType, const engine::Size& size,
                             const engine::Vec2& position);

    BlindType blindType_ = BlindType::None;
    HudButtonType touchedButton_ = HudButtonType::None;
    HudScoreNode* levelBadge_ = nullptr;
    // One an entry, in the table's order; null where one could not be made.
    std::vector<HudButtonNode*> buttons_;
    engine::LayerColor* connectorBar_ = nullptr;
    engine::Sprite* blind_ = nullptr;
};
