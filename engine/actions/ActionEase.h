// The base of the easings: it runs an inner interval action over the same duration and bends
// the time fraction it hands to it.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The eased fraction for the time fraction t (0 gives 0, 1 gives 1).
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    explicit ActionEase(ActionInterval* inner);

  private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
