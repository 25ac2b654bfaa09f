// Overshoots and swings back in ever smaller waves before settling: the fraction covered is
// 2^(-10 t) * sin((t - period / 4) * 2 pi / period) + 1, exactly 0 at the start and 1 at the end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseElasticOut : public ActionEase {
  public:
    static RefPtr<EaseElasticOut> create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float ease(float t) const override;
    float getPeriod() const { return period_; }

  private:
    float period_;
};

} // namespace engine
