// The result screen's badge: the dark base and inner disc with the cleared level's number.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class ResultScoreNode : public engine::Node {
  public:
    static engine::RefPtr<ResultScoreNode> create();
    bool init() override;

    // Builds the badge to fit the content size the owner has set, showing the level number.
    void onInitialize(int level);

    engine::Sprite* getBase() const { return base_; }
    engine::Sprite* getInner() const { return inner_; }
    engine::Label* getNumber() const { return number_; }

  private:
    engine::Sprite* base_ = nullptr;
    engine::Sprite* inner_ = nullptr;
    engine::Label* number_ = nullptr;
};
