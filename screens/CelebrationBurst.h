// The result screen's moment of success: small tiles in the board's colours burst out of the
// badge, turn and fade, all within the first second after the screen arrives (before the first
// button flies out), and then remove themselves.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class CelebrationBurst : public engine::Node {
  public:
    static constexpr int kTiles = 14;
    static constexpr float kSeconds = 0.9f;

    static engine::RefPtr<CelebrationBurst> create();
    bool init() override;

    // Starts the burst around the node's position; `reach` is how far the tiles fly and `tile`
    // their side, in the parent's units. The node removes itself when the last tile has faded.
    void play(float reach, float tile);
};
