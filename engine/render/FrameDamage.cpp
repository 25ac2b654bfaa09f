// Frame-to-frame comparison of draw lists, piece by piece.
#include "engine/render/FrameDamage.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// Decides how much of a frame differs from the one before. compare first checks that both lists
// have the same structure, then looks for pieces whose texture, indices or corners differ, and
// stores the new list whatever the answer. Corners are compared exactly, so the smallest movement
// counts as a change.
bool sameVertex(const Vertex& a, const Vertex& b)
{
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// The box grows from the first vertex, so count must be at least 1.
Rect boundsOf(const Vertex* v, int count)
{
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

// The old copies stay in their buffers; compare ignores them until it has stored a new frame and
// set known_ again.
void FrameDamage::forget()
{
    known_ = false;
}

FrameDamage::Change FrameDamage::compare(const DrawList& list, std::vector<Rect>& areas)
{
    areas.clear();
    const auto& items = list.items();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();

    // The same pieces in the same order, each with as many corners as before: only then can a
    // change be placed; anything else (a screen coming or going) is a new frame.
    bool comparable = known_ && items.size() == pieces_.size() && vertices.size() == vertices_.size() &&
                      indices.size() == indices_.size();
    // Equal counts piece by piece let the new list's firstVertex and firstIndex address the old
    // copies below, provided the pieces lie one after another in the arrays.
    for (size_t i = 0; comparable && i < items.size(); ++i)
        comparable = items[i].vertexCount == pieces_[i].vertexCount &&
                     items[i].indexCount == pieces_[i].indexCount && items[i].quad == pieces_[i].quad &&
                     items[i].clipped == pieces_[i].clipped;

    if (comparable) {
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawList::Item& item = items[i];
            // A serial can be compared even when the old frame's texture no longer exists, which a
            // kept pointer would not allow.
            const unsigned long long texture = item.texture ? item.texture->getSerial() : 0;
            const Vertex* now = vertices.data() + item.firstVertex;
            const Vertex* before = vertices_.data() + item.firstVertex;
            // A new texture or index order marks the piece as changed even if its corners stand
            // still.
            bool same = texture == pieces_[i].texture &&
                        std::equal(indices.begin() + item.firstIndex,
                                   indices.begin() + item.firstIndex + item.indexCount,
                                   indices_.begin() + item.firstIndex);
            for (int k = 0; same && k < item.vertexCount; ++k)
                same = sameVertex(now[k], before[k]);
            if (same) continue;
            // The old place needs redrawing as well as the new: a piece 10 wide that moves from x
            // 0 to 5 gives 0 to 10 and 5 to 15. The two are not merged.
            areas.push_back(boundsOf(before, item.vertexCount));
            areas.push_back(boundsOf(now, item.vertexCount));
        }
    }

    // Kept for the next frame, in buffers that keep their capacity.
    pieces_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        pieces_[i] = {items[i].texture ? items[i].texture->getSerial() : 0, items[i].vertexCount,
                      items[i].indexCount, items[i].quad, items[i].clipped};
    // This must follow the comparison, which still reads the previous frame's vertices and
    // indices.
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());

    const bool wasKnown = known_;
    known_ = true;
    if (!wasKnown || !comparable) {
        areas.clear();
        return Change::Whole;
    }
    return areas.empty() ? Change::Nothing : Change::Areas;
}

} // namespace engine
