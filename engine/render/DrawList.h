// What one frame draws: textured, tinted triangles in design coordinates, batched by texture
// in drawing order, with quads kept apart from free triangles so that a device can draw a quad
// that is a rectangle on screen as one exact image copy. The scene graph fills it; the render
// device turns it into pixels.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

struct Vertex {
    float x = 0, y = 0; // design coordinates, y up
    float u = 0, v = 0; // texture coordinates, 0..1, v down (image rows)
    Color4B color;      // premultiplied by nothing: straight alpha
};

class DrawList {
  public:
    struct Batch {
        Texture* texture = nullptr; // null draws flat colour
        int firstIndex = 0;
        int indexCount = 0;
        // True when the batch holds only quads: six indices per quad, {q, q+1, q+2, q, q+2, q+3}
        // over four consecutive vertices bottom-left, bottom-right, top-right, top-left.
        bool quads = false;
        // False for what may cover the whole frame, the strips beside the visible area included;
        // everything else is cut to the visible area.
        bool clipped = true;
    };

    // Appends triangles; consecutive calls with the same texture join one batch.
    void addTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    // A quad given as bottom-left, bottom-right, top-right, top-left; consecutive quads with the
    // same texture join one batch of quads.
    void addQuad(Texture* texture, const Vertex quad[4]);
    // Whether what is added from now on is cut to the visible area (true at the start of a
    // frame); returns the previous setting so that a subtree can restore it.
    bool setClipped(bool clipped);
    void clear();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    void append(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                bool quads);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    bool clipped_ = true;
};

} // namespace engine
