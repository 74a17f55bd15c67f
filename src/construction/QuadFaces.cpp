// The one-cube mesh data (see the header).
#include "construction/QuadFaces.h"

namespace game {

namespace {

// Does no range check of its own; the caller must first make sure the neighbour's index lies
// inside the tower.
bool brickAt(const Tower& tower, std::int32_t y, std::int32_t x, std::int32_t z) {
    return tower.at(Coordinates(y, x, z)).SpecialFunction.BRICK;
}

}  // namespace

QuadFaces quadFaces(const Tower* tower, const Coordinates& co) {
    QuadFaces faces;
    if (tower == nullptr || !tower->contains(co)) return faces;
    const std::int32_t x = co.X, y = co.Y, z = co.Z;
    // The bound is tested first, so the lookup never leaves the tower. In a tower with X = 4, a
    // cell at x = 3 skips the lookup and keeps its right face.
    if (x + 1 < tower->X && brickAt(*tower, y, x + 1, z)) faces.right = false;
    if (x - 1 >= 0 && brickAt(*tower, y, x - 1, z)) faces.left = false;
    if (y + 1 < tower->Y && brickAt(*tower, y + 1, x, z)) faces.top = false;
    if (z + 1 < tower->Z && brickAt(*tower, y, x, z + 1)) faces.back = false;
    if (z - 1 >= 0 && brickAt(*tower, y, x, z - 1)) faces.front = false;
    return faces;
}

// Cube corners repeat where faces need different texture coordinates: (0, 1, 0) stands at indices
// 0, 8 and 10. quadTriangles refers to these positions, so the order must not change.
const std::array<QuadCorner, QuadCornerCount>& quadCorners() {
    static const std::array<QuadCorner, QuadCornerCount> corners{{
        {0, 1, 0, 0.0f, 0.66f},
        {0, 0, 0, 0.25f, 0.66f},
        {1, 1, 0, 0.0f, 0.33f},
        {1, 0, 0, 0.25f, 0.33f},
        {0, 0, 1, 0.5f, 0.66f},
        {1, 0, 1, 0.5f, 0.33f},
        {0, 1, 1, 0.75f, 0.66f},
        {1, 1, 1, 0.75f, 0.33f},
        {0, 1, 0, 1.0f, 0.66f},
        {1, 1, 0, 1.0f, 0.33f},
        {0, 1, 0, 0.25f, 1.0f},
        {0, 1, 1, 0.5f, 1.0f},
        {1, 1, 0, 0.25f, 0.0f},
        {1, 1, 1, 0.5f, 0.0f},
    }};
    return corners;
}

std::vector<std::uint32_t> quadTriangles(const QuadFaces& faces) {
    struct Face {
        bool wanted;
        std::array<std::uint32_t, 6> indices;
    };
    const std::array<Face, 6> all{{
        {faces.front, {0, 2, 1, 1, 2, 3}},
        {faces.back, {4, 5, 6, 5, 7, 6}},
        {faces.top, {6, 7, 8, 7, 9, 8}},
        {faces.bottom, {1, 3, 4, 3, 5, 4}},
        {faces.left, {1, 11, 10, 1, 4, 11}},
        {faces.right, {3, 12, 5, 5, 12, 13}},
    }};
    // Dropped faces remove only indices and the corners keep their numbers. The default faces give
    // 5 x 6 = 30 indices.
    std::vector<std::uint32_t> out;
    for (const Face& face : all)
        if (face.wanted) out.insert(out.end(), face.indices.begin(), face.indices.end());
    return out;
}

}  // namespace game
