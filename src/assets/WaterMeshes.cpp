// Water pieces: the falling column under a river start and its foam, the
// channel on a road cell beside a river start (flowing out by the -X side),
// its transparent surface, and the pool with its water.
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

#include <cmath>

namespace game::meshes {

using namespace palette;

// Builds the water meshes out of simple shapes. Each function fills its own MeshBuilder and
// returns what build() makes under the given name, so the calls share no state and may come in any
// order. The channel and its surface strip are both measured from kGroundTop, while the column,
// foam and pool pieces start from zero. The two basins share basinRim, and poolWater spans the
// same inner square as the rim leaves open.
MeshPtr waterColumn() {
    MeshBuilder b;
    b.addFrustum(Vec3(0, 0, 0), 0.3f, 0.3f, 1.0f, 8, kWater, kWater, false, 22.5f);
    return b.build("Water");
}

MeshPtr waterFoam() {
    MeshBuilder b;
    for (int i = 0; i < 3; ++i) {
        // Rings sit at 0.15, 0.48 and 0.81 with outer radii 0.36, 0.38 and 0.36; the inner radius
        // 0.3 equals the column's, so they hug it.
        float y = 0.15f + 0.33f * float(i);
        b.addRing(Vec3(0, y, 0), 0.3f, 0.36f + 0.02f * float(i % 2), 8, kFoam);
    }
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * float(i) + 15.0f);
        // Angles run 15, 75 and so on to 315 degrees, and heights go 0.3, 0.4, 0.5 twice round.
        Vec3 c(std::cos(a) * 0.38f, 0.3f + 0.1f * float(i % 3), std::sin(a) * 0.38f);
        b.addSphere(c, Vec3(0.035f), 2, 4, kFoam);
    }
    return b.build("WaterEffect");
}

MeshPtr waterChannel(bool withSpring) {
    MeshBuilder b;
    const float y = kGroundTop;
    // Stone lips either side of the channel, water bed between them.
    b.addBox(Vec3(-0.5f, y, -0.22f), Vec3(0.1f, y + 0.04f, -0.16f), kStoneDark, kStone);
    b.addBox(Vec3(-0.5f, y, 0.16f), Vec3(0.1f, y + 0.04f, 0.22f), kStoneDark, kStone);
    b.addBox(Vec3(-0.5f, y, -0.16f), Vec3(0.16f, y + 0.012f, 0.16f), kWaterDeep, rgb(110, 180, 236));
    if (withSpring) {
        b.addFrustum(Vec3(0.16f, y, 0), 0.17f, 0.14f, 0.06f, 8, kStoneDark, kStone);
        b.addFrustum(Vec3(0.16f, y + 0.06f, 0), 0.1f, 0.1f, 0.004f, 8, kWaterDeep, rgb(130, 196, 240), false);
    }
    return b.build(withSpring ? "WaterStart" : "WaterStartClean");
}

MeshPtr waterSurfaceStrip() {
    MeshBuilder b;
    // 0.03 lies between the channel bed's top (0.012) and the lips' top (0.04), so the surface
    // covers the bed but stays inside the stone.
    const float y = kGroundTop + 0.03f;
    b.addQuad(Vec3(-0.5f, y, -0.16f), Vec3(0.16f, y, -0.16f), Vec3(0.16f, y, 0.16f), Vec3(-0.5f, y, 0.16f), kWater,
              Vec3(0, 1, 0));
    for (int i = 0; i < 3; ++i) {
        float x = -0.42f + 0.18f * float(i);
        // Foam bars start at x -0.42, -0.24 and -0.06, raised 0.004 so they don't flicker against
        // the surface in the same plane.
        b.addQuad(Vec3(x, y + 0.004f, -0.1f), Vec3(x + 0.05f, y + 0.004f, -0.1f), Vec3(x + 0.05f, y + 0.004f, 0.1f),
                  Vec3(x, y + 0.004f, 0.1f), kFoam, Vec3(0, 1, 0));
    }
    return b.build("WaterOnly");
}

namespace {

void basinRim(MeshBuilder& b) {
    const float h = 0.22f, out = 0.5f, in = 0.38f;
    b.setColorJitter(0.04f);
    b.addBevelledBox(Vec3(-out, 0, -out), Vec3(out, h, -in), 0.02f, kStoneDark, kStone);
    b.addBevelledBox(Vec3(-out, 0, in), Vec3(out, h, out), 0.02f, kStoneDark, kStone);
    // The side walls run only between the two long ones, so the corners are not built twice.
    b.addBevelledBox(Vec3(-out, 0, -in), Vec3(-in, h, in), 0.02f, kStoneDark, kStone);
    b.addBevelledBox(Vec3(in, 0, -in), Vec3(out, h, in), 0.02f, kStoneDark, kStone);
    // Jitter is builder state: without this reset it would also apply to the bed that poolBasin
    // adds next.
    b.setColorJitter(0.0f);
}

}  // namespace

MeshPtr poolBasin() {
    MeshBuilder b;
    basinRim(b);
    b.addBox(Vec3(-0.38f, 0, -0.38f), Vec3(0.38f, 0.04f, 0.38f), kWaterDeep, rgb(84, 150, 214));
    return b.build("Basen");
}

MeshPtr poolWater() {
    MeshBuilder b;
    const float y = 0.17f;
    b.addQuad(Vec3(-0.38f, y, -0.38f), Vec3(0.38f, y, -0.38f), Vec3(0.38f, y, 0.38f), Vec3(-0.38f, y, 0.38f), kWater,
              Vec3(0, 1, 0));
    b.addRing(Vec3(0.08f, y + 0.004f, -0.05f), 0.12f, 0.15f, 10, kFoam);
    return b.build("WaterInBasen");
}

MeshPtr poolTrapdoorBasin() {
    MeshBuilder b;
    basinRim(b);
    return b.build("BasenZapadnia");
}

}  // namespace game::meshes
