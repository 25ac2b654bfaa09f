// A plain node as large as the design space, anchored at its lower-left corner: the base of
// the game's screens.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    // Content size: the stage's design size (win size); anchor (0, 0).
    bool init() override;
};

} // namespace engine
