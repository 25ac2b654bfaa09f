// A round button of the result screen: dark base, inner disc and the icon of its choice. The
// result screen does the hit test; a press only clicks.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class ResultButtonNode : public engine::Node {
  public:
    static engine::RefPtr<ResultButtonNode> create();
    bool init() override;

    // Builds the sprites to fit the content size the owner has set.
    // Kinds: 1 retry, 2 next level, 3 exit; others show no icon.
    void onInitialize(int kind);
    void select();   // clicks
    void unselect(); // changes nothing

    engine::Sprite* getBase() const { return base_; }
    engine::Sprite* getInner() const { return inner_; }
    engine::Sprite* getIcon() const { return icon_; }

    static const char* getIconFrameName(int kind);

  private:
    engine::Sprite* base_ = nullptr;
    engine::Sprite* inner_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
