// Frame-to-frame comparison of draw lists, piece by piece.
#include "engine/render/FrameDamage.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

bool sameVertex(const Vertex& a, const Vertex& b)
{
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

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

    // Pieces pair up with those of the last frame from the front and from the back while each
    // has the same picture, corners and kind: a piece added or taken away between them (a line
    // drawn as the finger enters a tile) then changes only its own place, and the pairs around
    // it are compared as they are. Only when no piece pairs up (a screen coming or going) is the
    // frame a new one.
    auto serialOf = [](const DrawList::Item& item) {
        return item.texture ? item.texture->getSerial() : 0ULL;
    };
    auto pairs = [&](const DrawList::Item& item, const Piece& piece) {
        return serialOf(item) == piece.texture && item.vertexCount == piece.vertexCount &&
               item.indexCount == piece.indexCount && item.quad == piece.quad &&
               item.clipped == piece.clipped;
    };
    const size_t now = items.size(), before = pieces_.size();
    size_t front = 0, back = 0;
    if (known_) {
        while (front < now && front < before && pairs(items[front], pieces_[front]))
            ++front;
        while (back < now - front && back < before - front &&
               pairs(items[now - 1 - back], pieces_[before - 1 - back]))
            ++back;
    }
    const bool comparable = known_ && (front + back > 0 || (now == 0 && before == 0));

    if (comparable) {
        auto compareAt = [&](size_t i, size_t j) {
            const DrawList::Item& item = items[i];
            const Piece& piece = pieces_[j];
            const Vertex* v = vertices.data() + item.firstVertex;
            const Vertex* w = vertices_.data() + piece.firstVertex;
            bool same = true;
            // Indices count from each piece's first corner, which moves when a piece before it
            // came or went.
            for (int k = 0; same && k < item.indexCount; ++k)
                same = indices[static_cast<size_t>(item.firstIndex + k)] - item.firstVertex ==
                       indices_[static_cast<size_t>(piece.firstIndex + k)] - piece.firstVertex;
            for (int k = 0; same && k < item.vertexCount; ++k)
                same = sameVertex(v[k], w[k]);
            if (same) return;
            areas.push_back(boundsOf(w, piece.vertexCount));
            areas.push_back(boundsOf(v, item.vertexCount));
        };
        for (size_t i = 0; i < front; ++i)
            compareAt(i, i);
        for (size_t k = 0; k < back; ++k)
            compareAt(now - 1 - k, before - 1 - k);
        // What lies between the pairs came or went: where it was, and where it is.
        for (size_t j = front; j < before - back; ++j)
            if (pieces_[j].vertexCount > 0)
                areas.push_back(boundsOf(vertices_.data() + pieces_[j].firstVertex, pieces_[j].vertexCount));
        for (size_t i = front; i < now - back; ++i)
            if (items[i].vertexCount > 0)
                areas.push_back(boundsOf(vertices.data() + items[i].firstVertex, items[i].vertexCount));
    }

    // Kept for the next frame, in buffers that keep their capacity.
    pieces_.resize(now);
    for (size_t i = 0; i < now; ++i)
        pieces_[i] = {serialOf(items[i]),  items[i].firstVertex, items[i].vertexCount, items[i].firstIndex,
                      items[i].indexCount, items[i].quad,        items[i].clipped};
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
