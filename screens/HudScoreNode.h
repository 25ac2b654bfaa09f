// The HUD's level badge: a dark disc with the level number in the middle and a red ring around
// it that fills as the board is solved.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

class HudScoreNode : public engine::Node {
  public:
    static engine::RefPtr<HudScoreNode> create();
    bool init() override;

    // Builds the badge to fit the content size the owner has set. The value is not shown: the
    // badge starts at "0" until onUpdateScore.
    void onInitialize(int value);
    void onUpdateScore(int number);
    // The ring's fill, 0 (empty) to 100 (full).
    void onUpdateProcess(float percent);

    engine::Sprite* getBase() const { return base_; }
    engine::Sprite* getInner() const { return inner_; }
    engine::Label* getNumber() const { return number_; }
    engine::ProgressTimer* getRing() const { return ring_; }

  protected:
    void onCreateBaseNode();
    void onCreateProcessNode();
    void onCreateInnerNode();
    void onCreateScoreNode(int value);

  private:
    engine::Sprite* base_ = nullptr;
    engine::Sprite* inner_ = nullptr;
    engine::Label* number_ = nullptr;
    engine::ProgressTimer* ring_ = nullptr;
};
