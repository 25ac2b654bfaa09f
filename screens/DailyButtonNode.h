// The day's puzzle entry on the level map: a round button with today's day of the month, ringed in
// green once today's puzzle is solved, and the word for it under it.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class DailyButtonNode : public engine::Node {
  public:
    // A button of `side` points across; null without the atlas's frames.
    static engine::RefPtr<DailyButtonNode> create(float side, int dayOfMonth, bool solved);

    engine::Label* getDayLabel() const { return dayLabel_; }
    engine::Label* getCaption() const { return caption_; }
    bool isSolvedShown() const { return solved_; }

  private:
    bool build(float side, int dayOfMonth, bool solved);

    engine::Label* dayLabel_ = nullptr;
    engine::Label* caption_ = nullptr;
    bool solved_ = false;
};
