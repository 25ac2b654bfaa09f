// Makes the target invisible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
  public:
    static RefPtr<Hide> create();
    void update(float t) override;
};

} // namespace engine
