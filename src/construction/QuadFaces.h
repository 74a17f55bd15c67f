// The one-cube mesh of a brick cell as plain data: which faces to build (the
// faces towards brick neighbours are left out, the bottom never built) and
// the fixed 14-corner table with its texture coordinates and the six faces'
// index lists. No engine here: the QuadCreator component makes the mesh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Coordinates.h"
#include "model/Tower.h"

namespace game {

struct QuadFaces {
    bool front = true;    // z = 0
    bool back = true;     // z = 1
    bool top = true;      // y = 1
    bool bottom = false;  // y = 0, never built
    bool left = true;     // x = 0
    bool right = true;    // x = 1
};

// A face is dropped when the neighbour across it lies inside the tower and is
// a brick; faces on the tower's edge always stay. Without a tower, or for a
// cell outside it, nothing can be looked up and the five faces all stay.
QuadFaces quadFaces(const Tower* tower, const Coordinates& co);

// One corner of the unit cube, from the object's origin.
struct QuadCorner {
    float x, y, z;
    float u, v;
};
inline constexpr std::size_t QuadCornerCount = 14;
const std::array<QuadCorner, QuadCornerCount>& quadCorners();

// The index lists of the faces still wanted, six per face, in the order
// front, back, top, bottom, left, right.
std::vector<std::uint32_t> quadTriangles(const QuadFaces& faces);

}  // namespace game
