// The "make a puzzle" panel, opened from the options on the level map: the player picks a family,
// a board size and a difficulty, and gets a fresh board of them; or types a puzzle code into the
// field and plays the board it names (Enter plays, the back key closes). A damaged or unknown code
// is said in one line on the panel and in the log.
#pragma once

#include "app/PuzzleBoards.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/CodeFieldNode.h"
#include "screens/HudButtonNode.h"
#include "screens/OptionButtonNode.h"
#include "ui/BaseLayer.h"

#include <string>

class PuzzleLayer : public BaseLayer {
  public:
    // What a touch began on.
    enum class Part { None, Family, Size, Band, Make, Field, Close };

    static engine::RefPtr<PuzzleLayer> create();
    bool init() override;

    // Makes the panel; the owner has set anchor, size and position.
    void onInitialize(LayerType layerType);

    // Every touch is held; a tap on a choice turns it to the next, on "new puzzle" plays one.
    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    void onTouchCancel() override;
    bool isModal() const override { return true; }
    // Backspace takes a character from the field, Enter plays its code.
    bool onKey(engine::KeyCode code) override;
    bool onText(const std::string& text) override;

    // The next family (keeping the size where the family has it), size and band on offer.
    void onNextFamily();
    void onNextSize();
    void onNextBand();
    // A fresh board of the choices (a new seed each time).
    void onMakePuzzle();
    // The field's code: its board, or one line saying why not.
    void onPlayCode();
    void onClose();

    // The choices as a request (seed 0).
    const PuzzleRequest& getChoice() const { return choice_; }
    // The line under the field: empty, or why the typed code plays no board.
    std::string getStatus() const;

    engine::Scale9Sprite* getPanel() const { return panel_; }
    OptionButtonNode* getFamilyButton() const { return familyButton_; }
    OptionButtonNode* getSizeButton() const { return sizeButton_; }
    OptionButtonNode* getBandButton() const { return bandButton_; }
    OptionButtonNode* getMakeButton() const { return makeButton_; }
    CodeFieldNode* getField() const { return field_; }
    HudButtonNode* getCloseButton() const { return closeButton_; }

  private:
    engine::Node* getPart(Part part) const;
    OptionButtonNode* addButton(int type, const engine::Rect& area, float y, float height);
    void onUpdateCaptions();
    // Asks no more and tells the main scene that a puzzle is on its way.
    void onPlay();
    void setStatus(const std::string& text);

    PuzzleRequest choice_;
    Part touched_ = Part::None;
    bool asked_ = false;
    engine::Scale9Sprite* panel_ = nullptr;
    engine::Label* title_ = nullptr;
    OptionButtonNode* familyButton_ = nullptr;
    OptionButtonNode* sizeButton_ = nullptr;
    OptionButtonNode* bandButton_ = nullptr;
    OptionButtonNode* makeButton_ = nullptr;
    CodeFieldNode* field_ = nullptr;
    engine::Label* status_ = nullptr;
    HudButtonNode* closeButton_ = nullptr;
};
