// The three staircases. Each climbs from the cell's floor on its -X side to
// the floor above (y = 1): straight out of the +X side, or turning a quarter
// to leave by the -Z or +Z side. The tread under the cell's centre is at the
// hero's standing height on stairs (0.75).
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

#include <cmath>

namespace game::meshes {

using namespace palette;

namespace {

constexpr float kTreadHeights[4] = {0.25f, 0.5f, kStairStand, 1.0f};

Vec4 treadColor(int i) { return mix(rgb(226, 210, 182), rgb(244, 234, 212), float(i) / 3.0f); }

void straightSteps(MeshBuilder& b) {
    // Edges chosen so the third tread is centred on x = 0.
    const float edges[5] = {-0.5f, -0.3125f, -0.125f, 0.125f, 0.5f};
    for (int i = 0; i < 4; ++i)
        b.addBevelledBox(Vec3(edges[i], 0.0f, -0.5f), Vec3(edges[i + 1], kTreadHeights[i], 0.5f), 0.02f,
                         rgb(190, 170, 140), treadColor(i), false);
}

// A point where a ray from the pivot at `angle` degrees leaves the unit cell.
Vec2 exitPoint(Vec2 pivot, float angleDegrees) {
    float a = glm::radians(angleDegrees);
    Vec2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (std::fabs(d.x) > 1e-6f) t = std::fmin(t, ((d.x > 0 ? 0.5f : -0.5f) - pivot.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::fmin(t, ((d.y > 0 ? 0.5f : -0.5f) - pivot.y) / d.y);
    return pivot + d * t;
}

// Winder treads fanning round the corner opposite the entry and the exit.
// Angles are measured in the XZ plane (x, z) from the pivot corner.
void winderSteps(MeshBuilder& b, float zSign) {
    Vec2 pivot(0.5f, 0.5f * zSign);
    const float cuts[5] = {180.0f, 200.0f, 218.0f, 240.0f, 270.0f};
    const Vec2 corners[3] = {Vec2(-0.5f, 0.5f * zSign), Vec2(-0.5f, -0.5f * zSign), Vec2(0.5f, -0.5f * zSign)};
    const float cornerAngles[3] = {180.0f, 225.0f, 270.0f};
    for (int i = 0; i < 4; ++i) {
        std::vector<Vec2> poly{pivot, exitPoint(pivot, cuts[i] * zSign)};
        for (int c = 0; c < 3; ++c)
            if (cornerAngles[c] > cuts[i] + 0.01f && cornerAngles[c] < cuts[i + 1] - 0.01f) poly.push_back(corners[c]);
        poly.push_back(exitPoint(pivot, cuts[i + 1] * zSign));
        b.addPrism(poly, 0.0f, kTreadHeights[i], rgb(190, 170, 140), treadColor(i), false);
    }
}

}  // namespace

MeshPtr stairs(StairShape shape) {
    MeshBuilder b;
    b.setColorJitter(0.03f);
    switch (shape) {
        case StairShape::Straight: straightSteps(b); return b.build("Stairs");
        case StairShape::TurnToMinusZ: winderSteps(b, 1.0f); return b.build("StairsAngular");
        case StairShape::TurnToPlusZ: winderSteps(b, -1.0f); return b.build("RewerseStairsAngular");
    }
    return b.build("Stairs");
}

}  // namespace game::meshes
