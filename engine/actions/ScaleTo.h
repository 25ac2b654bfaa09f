// Scales the target to a uniform or a per-axis scale.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY)
    {
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace engine
