// Starts slowly and speeds up: the fraction covered after a fraction t of the time is t^rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
  public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float getRate() const { return rate_; }

  private:
    float rate_;
};

} // namespace engine
