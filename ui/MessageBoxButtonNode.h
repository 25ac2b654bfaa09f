// A message-box button: a nine-slice plate in the button colour with the localised word of its
// kind (yes, no, ok, cancel, close); it darkens while pressed.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

class MessageBoxButtonNode : public engine::Scale9Sprite {
  public:
    // Null (with the sprite-frame cache's log line) when the button art is missing.
    static engine::RefPtr<MessageBoxButtonNode> createButton();

    virtual int getType() const;
    virtual void setType(int type);

    // Shows kind 1 yes, 2 no, 3 ok, 4 cancel or 5 close; nothing when it already shows it.
    void onUpdateButton(int kind);
    void onUpdateColor(int kind);
    void onUpdateText(int kind);
    // Pressed look, with the button sound.
    void select();
    void unselect();

    engine::Label* getLabel() const { return label_; }

    // The text key of a kind, or "" for an unknown kind.
    static const char* getTextKey(int kind);

  private:
    int type_ = 0;
    engine::Label* label_ = nullptr; // a child of the button
};
