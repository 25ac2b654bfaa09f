// The chain's glide. Each step covers exactly the distance under the falling speed for the time
// stepped, so where a fling lands does not depend on how the time was cut into frames.
#include "screens/ChainMotion.h"

#include <algorithm>

bool ChainMotion::onMove(float distance, float elapsed)
{
    const float time = elapsed > 0 ? elapsed : kInstantStep;
    speed_ = distance / time;
    if (speed_ <= kDragSpeed) return false;
    remaining_ = kGlideSeconds;
    gliding_ = true;
    carried_ = true;
    return true;
}

void ChainMotion::stop()
{
    speed_ = 0;
    remaining_ = 0;
    gliding_ = false;
    carried_ = false;
}

float ChainMotion::step(float dt)
{
    if (!gliding_ || dt <= 0) return 0;
    if (carried_) {
        carried_ = false;
        remaining_ = kGlideSeconds - kInstantStep;
        return speed_ * dt;
    }
    // With r of the glide left the speed is speed x (r + lead) / glide: its integral from
    // `remaining_` down to `remaining_ - covered`.
    const float covered = std::min(dt, std::max(remaining_, 0.0f));
    const float distance = speed_ * covered * (remaining_ + kLeadSeconds - covered / 2) / kGlideSeconds;
    // A glide with no time left still has its last, motionless frame.
    remaining_ -= dt;
    if (remaining_ < 0) stop();
    return distance;
}
