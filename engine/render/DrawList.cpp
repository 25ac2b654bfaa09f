// Batching of triangles by texture in drawing order.
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::addTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) return;
    int base = static_cast<int>(vertices_.size());
    items_.push_back({texture, base, vertexCount, static_cast<int>(indices_.size()), indexCount});
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<int>(indices_.size()), 0});
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
    batches_.back().indexCount += indexCount;
}

void DrawList::addQuad(Texture* texture, const Vertex quad[4])
{
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(texture, quad, 4, kQuad, 6);
}

void DrawList::clear()
{
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    items_.clear();
}

} // namespace engine
