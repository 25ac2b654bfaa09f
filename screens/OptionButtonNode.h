// The wide button of the options and help screens: a stretchable tinted plate with a localised
// caption and, for the music and sound switches, a check box showing the switch.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <string>

class OptionButtonNode : public engine::Scale9Sprite {
  public:
    // Button types.
    static constexpr int kMusicOn = 1;
    static constexpr int kMusicOff = 2;
    static constexpr int kSoundOn = 3;
    static constexpr int kSoundOff = 4;
    static constexpr int kLeaderboard = 5;
    static constexpr int kShare = 6;
    static constexpr int kRate = 7;
    static constexpr int kExit = 8;
    static constexpr int kStart = 9;
    // The language switch: its caption is the language's own name.
    static constexpr int kLanguage = 10;
    // Closes the records screen.
    static constexpr int kClose = 11;
    // The options' way to the "make a puzzle" panel, the panel's choices (their caption set by
    // setCaption) and its button that makes a fresh board.
    static constexpr int kPuzzle = 12;
    static constexpr int kChoice = 13;
    static constexpr int kMakePuzzle = 14;
    // Seconds a press darkens the plate, and a release restores it.
    static constexpr float kTintSeconds = 0.2f;
    // How much a press darkens each channel.
    static constexpr int kPressDarken = 30;

    // A plate of "button_messagebox.png" of type 0 (none), without parts; null without the frame.
    static engine::RefPtr<OptionButtonNode> createButton();

    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }

    // Recolours the plate, swaps the check box and makes the caption once, then takes the type.
    // Needs the content size to be set first: every part is sized from it.
    void onUpdateButton(int type);
    // Makes the caption again, in the language now in use.
    void onUpdateCaption();
    // Shows `text` as the caption in place of the type's own.
    void setCaption(const std::string& text);
    // The plate colour of a type; white for a type the game does not use.
    static engine::Color3B getTypeColor(int type);
    // The caption's text key of a type, or "" for a type without one.
    static const char* getCaptionKey(int type);

    // A press: the plate darkens and the button clicks.
    void select();
    // A release: the plate returns to its colour.
    void unselect();

    engine::Sprite* getCheckBox() const { return checkBox_; }
    engine::Label* getCaption() const { return caption_; }

  protected:
    // Each of these sees the button's old type.
    void onUpdateColor(int type);
    void onUpdateIcon(int type);
    void onUpdateText(int type);

  private:
    void makeCaption(const std::string& text);
    void tintTo(const engine::Color3B& color);

    int type_ = 0;
    engine::Sprite* checkBox_ = nullptr;
    engine::Label* caption_ = nullptr;
};
