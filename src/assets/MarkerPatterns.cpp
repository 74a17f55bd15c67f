// Cross and ring marker patterns, drawn with the canvas.
#include "assets/MarkerPatterns.h"

#include "assets/Canvas.h"

namespace game {

namespace {

constexpr int kSize = 128;
const Vec4 kPaper(1.0f, 1.0f, 1.0f, 1.0f);
const Vec4 kMark(0.5f, 0.5f, 0.5f, 1.0f);
const Vec4 kFrame(0.78f, 0.78f, 0.78f, 1.0f);

Canvas framedTile() {
    Canvas canvas(kSize, kSize, kPaper);
    // Subtracting the smaller box leaves a thin band inside the tile's edge. The corner stays
    // paper white, and MeshBuilder's Plain mode samples there, at (0.02, 0.02), about texel 2 of
    // 128.
    canvas.fill(shapes::subtract(shapes::roundedBox(Vec2(0.5f), Vec2(0.44f), 0.1f),
                                 shapes::roundedBox(Vec2(0.5f), Vec2(0.39f), 0.07f)),
                kFrame);
    return canvas;
}

}  // namespace

std::shared_ptr<engine::Texture> crossPattern() {
    Canvas canvas = framedTile();
    // The two diagonal strokes are united into one shape, so the crossing is filled once.
    canvas.fill(shapes::unite(shapes::segment(Vec2(0.3f), Vec2(0.7f), 0.07f),
                              shapes::segment(Vec2(0.3f, 0.7f), Vec2(0.7f, 0.3f), 0.07f)),
                kMark);
    return canvas.toTexture("RedCross");
}

std::shared_ptr<engine::Texture> ringPattern() {
    Canvas canvas = framedTile();
    canvas.fill(shapes::ring(Vec2(0.5f), 0.2f, 0.055f), kMark);
    // The dot is small enough to leave paper showing between it and the ring.
    canvas.fill(shapes::circle(Vec2(0.5f), 0.06f), kMark);
    return canvas.toTexture("GreenRing");
}

}  // namespace game
