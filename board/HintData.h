// One step of the board's hint: the cell the finger glides to.
#pragma once

#include "board/PlayLayer.h"
#include "engine/core/Ref.h"

class PlayLayer::HintData : public engine::Ref {
  public:
    static engine::RefPtr<HintData> create(int x, int y);
    ~HintData() override;

    int getSlotX() const { return slotX_; }
    void setSlotX(int x) { slotX_ = x; }
    int getSlotY() const { return slotY_; }
    void setSlotY(int y) { slotY_ = y; }

  private:
    int slotX_ = -1;
    int slotY_ = -1;
};
