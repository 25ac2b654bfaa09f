// Makes the target visible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static RefPtr<Show> create();
    void update(float t) override;
};

} // namespace engine
