// Signed distance shapes and their anti-aliased compositing.
#include "assets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace shapes {

// Builds shapes as functions from a point to a signed distance and paints them into a grid of
// float colours. Combinators wrap other shapes, so one sample may run through a chain of calls.
// Both fills go through one painting loop, which turns distance into coverage and blends the
// colour over the pixel there. Conversion to bytes waits until the texture is made, so layers do
// not add up rounding errors.
Shape circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Shape ring(Vec2 c, float r, float w) {
    return [=](Vec2 p) { return std::fabs(glm::length(p - c) - r) - w; };
}

Shape roundedBox(Vec2 c, Vec2 half, float radius) {
    return [=](Vec2 p) {
        Vec2 q = glm::abs(p - c) - half + Vec2(radius);
        // The box is shrunk by the radius and the result grown back, so the outer size stays as
        // asked. With half size (0.3, 0.1), radius 0.05 and a point 0.4 to the right, q is (0.15,
        // -0.05) and the distance 0.15 - 0.05 = 0.1.
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t gives round ends. A segment of zero length uses t = 0, which avoids a division by
    // zero and measures from the point a.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

Shape segment(Vec2 a, Vec2 b, float w) {
    return [=](Vec2 p) { return segmentDistance(p, a, b) - w; };
}

Shape polyline(std::vector<Vec2> pts, float w) {
    return [pts = std::move(pts), w](Vec2 p) {
        float d = 1e9f;
        // Written as i + 1 < size because size - 1 would wrap on an empty list. Fewer than two
        // points leave the huge distance, so nothing is painted.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i], pts[i + 1]));
        return d - w;
    };
}

Shape polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which includes the closing edge. The crossing
        // test divides only when the edge's ends lie on different sides of p.y, so the divisor is
        // not zero.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, segmentDistance(p, pts[j], pts[i]));
            // Even-odd crossing test for the sign.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape star(Vec2 c, float outer, float inner, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = glm::radians(turn + 36.0f * float(i));
        float r = i % 2 ? inner : outer;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(std::move(pts));
}

// Taking a minimum or maximum may understate the true distance but never makes it change faster
// than its inputs do, which is what the tile test in paint relies on.
Shape unite(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape from, Shape cut) {
    return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}
Shape intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape s, float amount) {
    return [=](Vec2 p) { return s(p) - amount; };
}
Shape moved(Shape s, Vec2 offset) {
    return [=](Vec2 p) { return s(p - offset); };
}

}  // namespace shapes

Canvas::Canvas(int width, int height, Vec4 clear)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::size_t(width_) * height_, clear) {}

Vec2 Canvas::unitOf(int x, int y) const {
    // Units of the picture's height, so circles stay round on wide pictures.
    return Vec2((float(x) + 0.5f) / float(height_), (float(y) + 0.5f) / float(height_));
}

void Canvas::blend(int x, int y, const Vec4& color, float coverage) {
    Vec4& dst = pixels_[std::size_t(y) * width_ + x];
    float a = color.a * coverage;
    float outA = a + dst.a * (1.0f - a);
    // Leaves before dividing by a zero alpha. Over a fully transparent pixel the mix equals the
    // new colour, so the clear colour does not tint soft edges.
    if (outA <= 0.0f) return;
    engine::Vec3 mixed = (engine::Vec3(color) * a + engine::Vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = Vec4(mixed, outA);
}

// Shapes are distance functions that change by at most one unit per unit of
// distance, so one sample at a tile's centre tells whether the whole tile is
// outside (skipped) or inside (filled without sampling each pixel).
template <class ColorAt>
void Canvas::paint(const Shape& shape, float softness, ColorAt colorAt) {
    const float pixel = 1.0f / float(height_);
    // Half the width of the soft band: softness 1 gives half a pixel on each side of the outline,
    // 10 gives five. The lower bound keeps the coverage division from hitting zero.
    const float edge = 0.5f * pixel * std::max(softness, 0.01f);
    constexpr int kTile = 8;
    // A tile's half diagonal, with the factor rounded up slightly: 8 x 0.7072 is about 5.66
    // pixels, so no pixel centre in the tile lies farther from its middle.
    const float reach = pixel * float(kTile) * 0.7072f;
    for (int ty = 0; ty < height_; ty += kTile)
        for (int tx = 0; tx < width_; tx += kTile) {
            float centre = shape(Vec2((float(tx) + kTile * 0.5f) / float(height_), (float(ty) + kTile * 0.5f) / float(height_)));
            if (centre - reach > edge) continue;
            bool whole = centre + reach < -edge;
            for (int y = ty; y < std::min(ty + kTile, height_); ++y)
                for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
                    float coverage = whole ? 1.0f : std::clamp(0.5f - shape(unitOf(x, y)) / (2.0f * edge), 0.0f, 1.0f);
                    if (coverage > 0.0f) blend(x, y, colorAt(y), coverage);
                }
        }
}

void Canvas::fill(const Shape& shape, const Vec4& color, float softness) {
    paint(shape, softness, [&](int) { return color; });
}

void Canvas::fillGradient(const Shape& shape, const Vec4& bottom, const Vec4& top) {
    // Spans the whole canvas, so the first row gets exactly the bottom colour and the last the top
    // one. The minimum of 1 covers a picture one pixel high.
    const float span = float(std::max(height_ - 1, 1));
    paint(shape, 1.0f, [&](int y) { return bottom + (top - bottom) * (float(y) / span); });
}

Vec4 Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    return pixels_[std::size_t(y) * width_ + x];
}

std::shared_ptr<engine::Texture> Canvas::toTexture(const std::string& name) const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels_.size() * 4);
    for (const Vec4& p : pixels_)
        for (int c = 0; c < 4; ++c) rgba.push_back(std::uint8_t(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    auto texture = std::make_shared<engine::Texture>();
    texture->setPixels(width_, height_, std::move(rgba));
    texture->name = name;
    return texture;
}

}  // namespace game
