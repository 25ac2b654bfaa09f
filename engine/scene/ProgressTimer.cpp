// The radial display: the centre, the top middle, every corner the sweep has passed and the
// point where the sweep's edge meets the rectangle make one fan of triangles.
#include "engine/scene/ProgressTimer.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

// Draws part of a held sprite's picture as triangles of its own. init and setSprite fix the anchor
// and size, setPercentage the share shown. draw builds an outline in node space, as a rectangle or
// a fan, then derives both the screen position and the texture coordinates from each point, so the
// picture is cut off, not squeezed. The sprite itself is not drawn; it supplies frame, texture,
// colour, opacity and size.
RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    auto timer = makeRef<ProgressTimer>();
    return timer->initWithSprite(sprite) ? timer : nullptr;
}

bool ProgressTimer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    sprite_ = sprite;
    // The size is taken over at this moment; if the sprite is resized later, setSprite has to be
    // called again for the timer to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                         uint8_t displayedOpacity)
{
    if (!sprite_ || percentage_ <= 0) return;
    SpriteFrame* frame = sprite_->getSpriteFrame();
    Texture* texture = sprite_->getTexture();
    float w = contentSize_.width, h = contentSize_.height;
    if (!frame || !texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 || w <= 0 ||
        h <= 0)
        return;
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color3B& sc = sprite_->getColor();
    Color4B c(mul(sc.r, displayedColor.r), mul(sc.g, displayedColor.g), mul(sc.b, displayedColor.b),
              mul(sprite_->getOpacity(), displayedOpacity));
    if (c.a == 0) return;

    // Points in the node's space, y up.
    std::vector<Vec2> points;
    std::vector<int> indices;
    if (type_ == Type::Bar) {
        float x = w * percentage_ / 100;
        float x0 = reverse_ ? w - x : 0, x1 = reverse_ ? w : x;
        points = {{x0, 0}, {x1, 0}, {x1, h}, {x0, h}};
        indices = {0, 1, 2, 0, 2, 3};
    } else {
        Vec2 centre(w / 2, h / 2);
        float sweep = percentage_ / 100 * 360; // degrees clockwise from 12 o'clock
        // Angle from 12 o'clock to the top right corner; the others follow by symmetry. A square
        // gives 45, 135, 225 and 315, a wider rectangle a larger first angle.
        float cornerAngle = std::atan2(w / 2, h / 2) * 180 / std::numbers::pi_v<float>;
        const float angles[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
        const Vec2 corners[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};
        points.push_back(centre);
        points.push_back({w / 2, h});
        // The comparison is strict because at an equal angle the edge point computed below is that
        // corner itself.
        for (int i = 0; i < 4; ++i)
            if (angles[i] < sweep) points.push_back(corners[i]);
        if (sweep >= 360) {
            points.push_back({w / 2, h});
        } else {
            float rad = sweep * std::numbers::pi_v<float> / 180;
            // The sweep's edge as a unit direction; the float sine of a right angle is a hair off
            // zero, which must not move an edge point off the rectangle's middle.
            float dx = std::sin(rad), dy = std::cos(rad);
            if (std::fabs(dx) < 1e-6f) dx = 0;
            if (std::fabs(dy) < 1e-6f) dy = 0;
            float tx = dx != 0 ? (w / 2) / std::fabs(dx) : INFINITY;
            float ty = dy != 0 ? (h / 2) / std::fabs(dy) : INFINITY;
            // The nearer side is the one the ray meets first. For 100 x 100 at 25 percent the
            // sweep is 90 degrees, tx is 50 and ty infinite, so the edge point is (100, 50) and
            // the fan has two triangles.
            float t = std::min(tx, ty);
            points.push_back(
                {std::clamp(centre.x + dx * t, 0.0f, w), std::clamp(centre.y + dy * t, 0.0f, h)});
        }
        if (reverse_)
            for (auto& p : points)
                p.x = w - p.x;
        for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
            indices.push_back(0);
            // Mirroring the points turns the winding round; swapping the two outer indices
            // restores it.
            indices.push_back(reverse_ ? i + 1 : i);
            indices.push_back(reverse_ ? i : i + 1);
        }
    }

    const Rect& r = frame->getRectInPixels();
    float tw = static_cast<float>(texture->getPixelsWide()),
          th = static_cast<float>(texture->getPixelsHigh());
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& p : points) {
        Vec2 q = world.apply(p);
        // Taken from the points after mirroring, so a reversed sweep uncovers the picture from the
        // other side without flipping it. v is turned over because p.y grows upwards: p.y = h
        // reads the frame's getMinY() edge.
        float u = (r.getMinX() + p.x / w * r.size.width) / tw;
        float v = (r.getMinY() + (1 - p.y / h) * r.size.height) / th;
        vertices.push_back({q.x, q.y, u, v, c});
    }
    list.addTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                      static_cast<int>(indices.size()));
}

} // namespace engine
