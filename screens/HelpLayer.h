// A help page: a panel rising from the bottom with the rule of one puzzle family explained in
// words, a small board on which a finger plays the rule over and over, and a start button that
// closes the panel.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/HelpPlayNode.h"
#include "screens/OptionButtonNode.h"
#include "ui/BaseLayer.h"

class HelpLayer : public BaseLayer {
  public:
    // The text's size: the smallest the game draws, so that the explanation is legible on the
    // smallest screens; a text too long for its strip grows the panel upwards instead.
    static constexpr float kMessageFontSize = 11;
    static constexpr float kMessageLineSpacing = 5;
    // The text keeps this fraction of the panel's width clear on each side, as the options' rows do.
    static constexpr float kMessageMargin = 0.075f;

    static engine::RefPtr<HelpLayer> create();
    bool init() override;
    // The panel has arrived: the finger starts.
    void onShowDone() override;
    void onHideDone() override;

    // The help page shown, 1 to 9; 0 until onUpdateHelp.
    virtual int getType() const;
    virtual void setType(int page);

    // Makes the panel; the owner has set anchor, size and position.
    void onInitialize(LayerType layerType);
    // The page's board, its text above it and the start button below.
    void onUpdateHelp(int helpPage);
    // Releases the demonstration before the layer is removed.
    void onUnInitialize();

    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    bool isModal() const override { return true; }
    // Enter and Space tap the start button.
    bool onKey(engine::KeyCode code) override;

    // The text key of a help page, or "" for a page there is none of.
    static const char* getMessageKey(int page);

    engine::Scale9Sprite* getPanel() const { return panel_; }
    engine::Label* getMessage() const { return message_; }
    HelpPlayNode* getBoard() const { return board_; }
    OptionButtonNode* getStartButton() const { return startButton_; }

  protected:
    void onCreateFrame();
    void onCreateBoard(int page);
    void onCreateMessage(int page);
    void onCreateButton();

  private:
    // The panel's box, or where it is meant to be when its art is missing.
    engine::Rect getPanelRect() const;
    // The panel's width as a share of the layer's.
    float getPanelWidthShare() const;
    // The width the board and the button are sized from.
    static float getShapeWidth(const engine::Rect& panel);
    // The board's box as it is laid out in the panel.
    engine::Rect getBoardRect() const;

    int page_ = 0;
    engine::Scale9Sprite* panel_ = nullptr;
    engine::Label* message_ = nullptr;
    HelpPlayNode* board_ = nullptr;
    OptionButtonNode* startButton_ = nullptr;
};
