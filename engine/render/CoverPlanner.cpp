// The cover planner: drops what opaque pieces above hide, keeping the visible parts of pieces
// partly hidden where clipping to them draws the same pixels.
#include "engine/render/CoverPlanner.h"

#include <algorithm>

namespace engine {

namespace {

// Negative sizes count as empty too: intersect relies on this, since rectangles that lie apart
// give it a negative width or height.
bool empty(const PixelRect& r)
{
    return r.w <= 0 || r.h <= 0;
}

bool equal(const PixelRect& a, const PixelRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

long long pixels(const PixelRect& r)
{
    // Widened before multiplying, so the product of two large ints cannot overflow.
    return static_cast<long long>(r.w) * r.h;
}

} // namespace

bool CoverPlanner::intersect(const PixelRect& a, const PixelRect& b, PixelRect& out)
{
    if (empty(a) || empty(b)) {
        out.w = out.h = 0;
        return false;
    }
    const int left = std::max(a.x, b.x), right = std::min(a.x + a.w, b.x + b.w);
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    out = {left, top, right - left, bottom - top};
    return !empty(out);
}

// When c covers r whole it returns true with nothing appended, which is how place learns that a
// part is gone.
bool CoverPlanner::subtract(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out)
{
    PixelRect in;
    if (!intersect(r, c, in)) return false;
    // Bands above and below take r's full width, those at the sides only the overlap's height, so
    // no two parts share a pixel. {0,0,10,10} less {2,3,4,5} gives {0,0,10,3}, {0,8,10,2},
    // {0,3,2,5} and {6,3,4,5}.
    if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
    return true;
}

void CoverPlanner::begin()
{
    covers_.clear();
    parts_.clear();
}

// Covers are kept largest first, so that a small one inside a large one cuts nothing more,
// and those within another are dropped.
void CoverPlanner::addCover(const PixelRect& c)
{
    PixelRect in;
    for (const PixelRect& k : covers_)
        if (intersect(k, c, in) && equal(in, c)) return;
    covers_.erase(std::remove_if(covers_.begin(), covers_.end(),
                                 [&](const PixelRect& k) {
                                     PixelRect i;
                                     return intersect(k, c, i) && equal(i, k);
                                 }),
                  covers_.end());
    if (covers_.size() >= kMostCovers) return;
    auto at = std::find_if(covers_.begin(), covers_.end(),
                           [&](const PixelRect& k) { return pixels(k) < pixels(c); });
    covers_.insert(at, c);
}

// Pieces must come topmost first, as only covers from earlier calls can hide this one. `firstPart`
// is written only when the count returned is above 0.
int CoverPlanner::place(const PixelRect& bounds, bool covers, bool exactWhenCut, int& firstPart)
{
    int partCount = -1;
    rest_.assign(1, bounds);
    bool hidden = false, partly = false;
    PixelRect overlap;
    for (const PixelRect& cover : covers_) {
        if (!intersect(cover, bounds, overlap)) continue;
        restNext_.clear();
        for (const PixelRect& r : rest_) {
            if (subtract(r, cover, restNext_))
                partly = true;
            else
                restNext_.push_back(r);
        }
        rest_.swap(restNext_);
        if (rest_.empty()) {
            hidden = true;
            break;
        }
        // Leaving rest_ over the limit fails the size test below, so the result stays -1.
        if (rest_.size() > kMostParts) break; // too cut up to be worth it: drawn whole
    }
    if (hidden) {
        partCount = 0;
    } else if (partly && exactWhenCut && rest_.size() <= kMostParts) {
        // An index, not a pointer: parts_ may reallocate as later pieces add theirs.
        firstPart = static_cast<int>(parts_.size());
        partCount = static_cast<int>(rest_.size());
        parts_.insert(parts_.end(), rest_.begin(), rest_.end());
    }
    // The whole bounds serve even for a piece partly hidden, since covers above already hide the
    // rest; a hidden piece would add nothing.
    if (covers && !hidden) addCover(bounds);
    return partCount;
}

} // namespace engine
