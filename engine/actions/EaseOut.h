// Starts fast and settles softly: the fraction covered after a fraction t of the time is
// t^(1/rate).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
  public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float getRate() const { return rate_; }

  private:
    float rate_;
};

} // namespace engine
