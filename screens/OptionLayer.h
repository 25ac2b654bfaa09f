// The options panel that drops over the level map or a running level: music and sound switches,
// the language, the leaderboard, sharing the progress, rating the game and, in a level, leaving it. Its
// buttons pop in one after another once the panel has arrived and shrink away when it closes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/HudButtonNode.h"
#include "screens/OptionButtonNode.h"
#include "ui/BaseLayer.h"

#include <string>

class OptionLayer : public BaseLayer {
  public:
    // Codes of the button a touch began on.
    static constexpr int kNoButton = 0;
    static constexpr int kMusicCode = 1;
    static constexpr int kLanguageCode = 2;
    static constexpr int kSoundCode = 3;
    static constexpr int kLeaderboardCode = 5;
    static constexpr int kShareCode = 6;
    static constexpr int kRateCode = 7;
    static constexpr int kExitCode = 8;
    static constexpr int kPuzzleCode = 9;
    static constexpr int kCloseCode = 1000;
    // Button pop-in: each waits this much longer than the one before, then springs to full size.
    static constexpr float kPopStagger = 0.05f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopPeriod = 3.0f;
    static constexpr float kShrinkSeconds = 0.1f;

    static engine::RefPtr<OptionLayer> create();
    bool init() override;
    // The panel has arrived: the buttons pop in.
    void onShowDone() override;
    void onHideDone() override;

    // inGame: opened over a level, so the panel offers leaving it; offerPuzzle: over the map, so
    // it offers making a puzzle. The owner has set anchor, size and position.
    void onInitialize(LayerType layerType, bool inGame, bool offerPuzzle = false);

    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    // The options answer to touches and the back key only.
    bool isModal() const override { return true; }

    // The actions of the buttons.
    void onToggleMusic();
    void onToggleSound();
    // The next language on offer, at once: the captions change, and the choice is kept.
    void onChangeLanguage();
    void onLeaderboard();
    void onShare();
    void onRate();
    void onClose();
    void onExitGame();
    void onShowPuzzle();

    // The text shared: the number of cleared levels and the localised message, and the code of
    // the board it was shared from, if any.
    static std::string getShareText(const std::string& code = "");
    // The code of the board the options opened over (empty: none), for the shared text.
    void setShareCode(const std::string& code) { shareCode_ = code; }

    // The panel offers leaving the level.
    bool isInGame() const { return exitButton_ != nullptr; }
    int getTouchedButton() const { return touchedButton_; }
    engine::Scale9Sprite* getPanel() const { return panel_; }
    engine::Node* getButtonArea() const { return buttonArea_; }
    OptionButtonNode* getMusicButton() const { return musicButton_; }
    OptionButtonNode* getSoundButton() const { return soundButton_; }
    OptionButtonNode* getLanguageButton() const { return languageButton_; }
    OptionButtonNode* getLeaderboardButton() const { return leaderboardButton_; }
    OptionButtonNode* getShareButton() const { return shareButton_; }
    OptionButtonNode* getRateButton() const { return rateButton_; }
    OptionButtonNode* getExitButton() const { return exitButton_; }
    OptionButtonNode* getPuzzleButton() const { return puzzleButton_; }
    HudButtonNode* getCloseButton() const { return closeButton_; }

  protected:
    void onCreateFrame();
    void onCreateButtonFrame(bool inGame);
    void onCreateButtons(bool inGame, bool offerPuzzle, const engine::Size& rowSize);
    void onShowButtons();
    void onHideButtons();

  private:
    // The panel's box, or where it is meant to be when its art is missing.
    engine::Rect getPanelRect() const;
    // A hidden wide button of the row size at height y in the button area's column.
    OptionButtonNode* addButton(int type, float y, const engine::Size& rowSize);
    // The node of a touched-button code, or null.
    engine::Node* getButton(int code) const;

    int touchedButton_ = kNoButton;
    engine::Scale9Sprite* panel_ = nullptr;
    engine::Node* buttonArea_ = nullptr;
    OptionButtonNode* soundButton_ = nullptr;
    OptionButtonNode* languageButton_ = nullptr;
    OptionButtonNode* musicButton_ = nullptr;
    OptionButtonNode* leaderboardButton_ = nullptr;
    OptionButtonNode* shareButton_ = nullptr;
    OptionButtonNode* rateButton_ = nullptr;
    OptionButtonNode* exitButton_ = nullptr;
    OptionButtonNode* puzzleButton_ = nullptr;
    HudButtonNode* closeButton_ = nullptr;
    std::string shareCode_;
};
