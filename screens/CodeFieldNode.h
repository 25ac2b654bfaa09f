// The text field of the "make a puzzle" panel: a dark plate that shows what the player has typed
// of a puzzle code, with a caret, or a grey prompt while it is empty. It keeps only what a code
// may hold (letters, digits, spaces and dashes), so nothing else reaches the log or the screen.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

#include <string>

class CodeFieldNode : public engine::Scale9Sprite {
  public:
    // Room for the longest code with a dash between its groups.
    static constexpr size_t kMaxLength = 16;

    // A plate of "button_messagebox.png"; null without the frame.
    static engine::RefPtr<CodeFieldNode> create();
    // The prompt shown while empty; the owner has set the content size.
    void onInitialize(const std::string& prompt);

    // Adds what of `text` a code may hold, up to the length; true when anything was added.
    bool insert(const std::string& text);
    // Takes away the last character; false when there was none.
    bool erase();
    void clear();
    const std::string& getText() const { return text_; }

    engine::Label* getLabel() const { return label_; }

  private:
    void onUpdateLabel();

    std::string text_;
    std::string prompt_;
    engine::Label* label_ = nullptr;
};
