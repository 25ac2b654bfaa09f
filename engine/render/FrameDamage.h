// What changed on screen from one frame to the next: each frame's draw list is kept and compared
// with the next, piece by piece, so a frame where only a ring turns redraws only that ring's area,
// and a frame where nothing moved draws nothing.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class FrameDamage {
  public:
    enum class Change {
        Nothing, // the frame is the last one again
        Areas,   // only the given areas differ
        Whole,   // the frame must be drawn whole: the first one, or one whose pieces are all others
    };

    // Compares the list with the one before and keeps it for the next frame. For Areas, `areas`
    // gets the bounds, in design units, of every piece that changed: where it was and where it is.
    Change compare(const DrawList& list, std::vector<Rect>& areas);
    // The next comparison says Whole (the pixels drawn so far are lost, or the view changed).
    void forget();

  private:
    struct Piece {
        unsigned long long texture = 0; // the texture's serial, 0 for flat colour
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool quad = false;
        bool clipped = true;
    };

    bool known_ = false;
    std::vector<Piece> pieces_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
