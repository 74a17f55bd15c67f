// Ladder pieces: the ladder on the cell's -X wall, the free-standing peg
// ladder climbable from every side, and the hatch frame that marks a
// ladder's top.
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

#include <cmath>

namespace game::meshes {

using namespace palette;

MeshPtr ladder() {
    MeshBuilder b;
    const float x = -0.4f;
    for (float z : {-0.28f, 0.28f}) b.addBeam(Vec3(x, 0.0f, z), Vec3(x, 1.0f, z), 0.07f, kWood);
    for (int i = 0; i < 5; ++i) {
        float y = 0.1f + 0.2f * float(i);
        b.addBeam(Vec3(x + 0.01f, y, -0.28f), Vec3(x + 0.01f, y, 0.28f), 0.045f, kWoodDark);
    }
    return b.build("Drabina");
}

MeshPtr ladderFourWays() {
    MeshBuilder b;
    b.addCylinder(Vec3(0, kGroundTop, 0), 0.09f, 0.02f, 8, kWoodDark);
    b.addCylinder(Vec3(0, kGroundTop, 0), 0.05f, 1.0f - kGroundTop, 6, kWood, false);
    // Pegs turning a quarter at each step, so the hero can climb from any side.
    for (int i = 0; i < 8; ++i) {
        float y = 0.14f + 0.11f * float(i);
        float a = glm::radians(90.0f * float(i % 4));
        Vec3 dir(std::cos(a), 0.0f, std::sin(a));
        b.addBeam(Vec3(0, y, 0) - dir * 0.22f, Vec3(0, y, 0) + dir * 0.22f, 0.04f, kWoodDark);
    }
    return b.build("Drabina4ways");
}

MeshPtr ladderStop() {
    MeshBuilder b;
    b.setColorJitter(0.03f);
    // A frame round the shaft's opening with a post at each corner.
    const float in = 0.36f, out = 0.5f, h = kGroundTop + 0.02f;
    b.addBox(Vec3(-out, 0, -out), Vec3(out, h, -in), kWood, rgb(222, 178, 128));
    b.addBox(Vec3(-out, 0, in), Vec3(out, h, out), kWood, rgb(222, 178, 128));
    b.addBox(Vec3(-out, 0, -in), Vec3(-in, h, in), kWood, rgb(222, 178, 128));
    b.addBox(Vec3(in, 0, -in), Vec3(out, h, in), kWood, rgb(222, 178, 128));
    for (float x : {-0.43f, 0.43f})
        for (float z : {-0.43f, 0.43f}) {
            b.addCylinder(Vec3(x, h, z), 0.035f, 0.28f, 6, kWoodDark, false);
            b.addFrustum(Vec3(x, h + 0.28f, z), 0.05f, 0.0f, 0.06f, 6, kGold, kGold, true);
        }
    return b.build("Stop");
}

}  // namespace game::meshes
