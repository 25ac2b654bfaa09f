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

    // The pieces are walked with those of the last frame: equal ones are passed over; where
    // they part, a piece a few places on that equals the other list's next one means the pieces
    // between came or went (a line drawn as the finger enters a tile), else the two are one piece
    // that moved or changed. Each changed piece gives where it was and where it is. Only when no
    // piece pairs up at all (a screen coming or going) is the frame a new one.
    auto serialOf = [](const DrawList::Item& item) {
        return item.texture ? item.texture->getSerial() : 0ULL;
    };
    const size_t now = items.size(), before = pieces_.size();
    auto sameKind = [&](size_t i, size_t j) {
        const DrawList::Item& item = items[i];
        const Piece& piece = pieces_[j];
        return serialOf(item) == piece.texture && item.vertexCount == piece.vertexCount &&
               item.indexCount == piece.indexCount && item.quad == piece.quad &&
               item.clipped == piece.clipped;
    };
    auto same = [&](size_t i, size_t j) {
        if (!sameKind(i, j)) return false;
        const DrawList::Item& item = items[i];
        const Piece& piece = pieces_[j];
        // Indices count from each piece's first corner, which moves when a piece before it came
        // or went.
        for (int k = 0; k < item.indexCount; ++k)
            if (indices[static_cast<size_t>(item.firstIndex + k)] - item.firstVertex !=
                indices_[static_cast<size_t>(piece.firstIndex + k)] - piece.firstVertex)
                return false;
        const Vertex* v = vertices.data() + item.firstVertex;
        const Vertex* w = vertices_.data() + piece.firstVertex;
        for (int k = 0; k < item.vertexCount; ++k)
            if (!sameVertex(v[k], w[k])) return false;
        return true;
    };
    auto was = [&](size_t j) {
        if (pieces_[j].vertexCount > 0)
            areas.push_back(boundsOf(vertices_.data() + pieces_[j].firstVertex, pieces_[j].vertexCount));
    };
    auto is = [&](size_t i) {
        if (items[i].vertexCount > 0)
            areas.push_back(boundsOf(vertices.data() + items[i].firstVertex, items[i].vertexCount));
    };
    constexpr size_t kLookAhead = 4;
    bool paired = false;
    size_t i = 0, j = 0;
    if (known_) {
        while (i < now && j < before) {
            if (same(i, j)) {
                paired = true;
                ++i;
                ++j;
                continue;
            }
            bool skipped = false;
            for (size_t k = 1; k <= kLookAhead && !skipped; ++k) {
                if (i + k < now && same(i + k, j)) {
                    for (size_t n = i; n < i + k; ++n)
                        is(n);
                    i += k;
                    skipped = true;
                } else if (j + k < before && same(i, j + k)) {
                    for (size_t n = j; n < j + k; ++n)
                        was(n);
                    j += k;
                    skipped = true;
                }
            }
            if (skipped) continue;
            paired = paired || sameKind(i, j);
            was(j++);
            is(i++);
        }
        for (; i < now; ++i)
            is(i);
        for (; j < before; ++j)
            was(j);
    }
    const bool comparable = known_ && (paired || (now == 0 && before == 0));

    // Kept for the next frame, in buffers that keep their capacity.
    pieces_.resize(now);
    for (size_t n = 0; n < now; ++n)
        pieces_[n] = {serialOf(items[n]),  items[n].firstVertex, items[n].vertexCount, items[n].firstIndex,
                      items[n].indexCount, items[n].quad,        items[n].clipped};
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
