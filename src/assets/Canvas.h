// A small vector painter for interface pictures and material patterns:
// shapes given as signed distance functions in the picture's unit square
// (0..1, y up) are filled with one-pixel anti-aliased edges and composited
// over what is there. Must not know what the pictures mean.
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

using engine::Vec2;
using engine::Vec4;

// Signed distance in units of the picture's height: negative inside.
using Shape = std::function<float(Vec2)>;

namespace shapes {
Shape circle(Vec2 center, float radius);
Shape ring(Vec2 center, float radius, float halfWidth);
Shape roundedBox(Vec2 center, Vec2 halfSize, float cornerRadius);
// A stroke along a segment with round ends.
Shape segment(Vec2 a, Vec2 b, float halfWidth);
// A stroke along a polyline.
Shape polyline(std::vector<Vec2> points, float halfWidth);
// A closed polygon (any simple polygon, either winding).
Shape polygon(std::vector<Vec2> points);
// A five-pointed star.
Shape star(Vec2 center, float outer, float inner, float turnDegrees = 90.0f);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape cut);
Shape intersect(Shape a, Shape b);
// The shape grown (or, for negative amounts, shrunk) by `amount`.
Shape grow(Shape s, float amount);
Shape moved(Shape s, Vec2 offset);
}  // namespace shapes

class Canvas {
public:
    Canvas(int width, int height, Vec4 clear = Vec4(0.0f));
    int width() const { return width_; }
    int height() const { return height_; }
    // Composites `color` over the canvas where the shape is, with soft edges.
    // `softness` widens the edge (in pixels) for glows and shadows.
    void fill(const Shape& shape, const Vec4& color, float softness = 1.0f);
    // A vertical gradient from `bottom` to `top` inside the shape.
    void fillGradient(const Shape& shape, const Vec4& bottom, const Vec4& top);
    Vec4 pixel(int x, int y) const;
    std::shared_ptr<engine::Texture> toTexture(const std::string& name) const;

private:
    Vec2 unitOf(int x, int y) const;
    void blend(int x, int y, const Vec4& color, float coverage);
    template <class ColorAt>
    void paint(const Shape& shape, float softness, ColorAt colorAt);

    int width_;
    int height_;
    std::vector<Vec4> pixels_;  // straight alpha, rows bottom to top
};

}  // namespace game
