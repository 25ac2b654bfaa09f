// Batching of triangles by texture in drawing order.
#include "engine/render/DrawList.h"

namespace engine {

// Gathers a frame's triangles into shared vertex and index arrays and cuts the indices into
// batches of equal texture, quad flag and clip setting. Both add methods go through append, which
// extends the last batch or opens a new one, so drawing order holds even when a texture comes back
// later.
void DrawList::append(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, bool quads)
{
    // Callers count indices from their own first vertex: with 4 vertices stored, a quad's 0, 1, 2,
    // 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().quads != quads ||
        batches_.back().clipped != clipped_)
        batches_.push_back({texture, static_cast<int>(indices_.size()), 0, quads, clipped_});
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
    batches_.back().indexCount += indexCount;
}

void DrawList::addTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) return;
    append(texture, vertices, vertexCount, indices, indexCount, false);
}

void DrawList::addQuad(Texture* texture, const Vertex quad[4])
{
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    append(texture, quad, 4, kQuad, 6, true);
}

bool DrawList::setClipped(bool clipped)
{
    bool was = clipped_;
    clipped_ = clipped;
    return was;
}

void DrawList::clear()
{
    clipped_ = true;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

} // namespace engine
