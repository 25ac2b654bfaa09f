// A quarter sine wave: fast at first, gentle at the end; the fraction covered is sin(t * pi / 2).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
  public:
    static RefPtr<EaseSineOut> create(ActionInterval* action);
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
