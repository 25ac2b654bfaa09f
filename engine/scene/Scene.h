// The root of what is on screen: a node as large as the design space, put on stage by the director.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    // Content size: the stage's design size (win size).
    bool init() override;
};

} // namespace engine
