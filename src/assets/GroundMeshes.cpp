// Ground tiles, brick blocks and the start and end pads.
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

namespace game::meshes {

using namespace palette;

// The slab has the same size, bevel and colours as the base of magnetPad, so change the two
// together if they are to match.
MeshPtr groundTile() {
    MeshBuilder b;
    b.setColorJitter(0.03f);
    b.addBevelledBox(Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, kGroundTop, 0.5f), 0.035f, rgb(196, 178, 150),
                     rgb(238, 226, 200));
    return b.build("flatGround");
}

MeshPtr brickBlock() {
    MeshBuilder b;
    b.setColorJitter(0.05f);
    // Two courses of bricks: the groove between them keeps tall walls readable.
    b.addBevelledBox(Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 0.5f, 0.5f), 0.03f, kBrick, kBrickDark, true);
    // The bottom is left out because this course rests on the lower one, whose bevel narrows its
    // top to +/-0.47 and so forms the groove.
    b.addBevelledBox(Vec3(-0.5f, 0.5f, -0.5f), Vec3(0.5f, 1.0f, 0.5f), 0.04f, kBrick, rgb(226, 178, 150), false);
    return b.build("cube");
}

MeshPtr startPad() {
    MeshBuilder b;
    b.addFrustum(Vec3(0, kGroundTop, 0), 0.40f, 0.36f, 0.03f, 10, rgb(120, 170, 220), rgb(160, 205, 240));
    // Lying 0.002 above the frustum's top at +0.03 keeps the ring from flickering against that
    // surface.
    b.addRing(Vec3(0, kGroundTop + 0.032f, 0), 0.22f, 0.28f, 10, kWhite);
    b.addFrustum(Vec3(0, kGroundTop + 0.03f, 0), 0.12f, 0.1f, 0.02f, 8, kWhite, kWhite, false);
    return b.build("StartGround");
}

MeshPtr endPlinth() {
    MeshBuilder b;
    b.setColorJitter(0.04f);
    // The 22.5 degree turn points flat sides, not corners, along the axes. The top's sides then
    // lie 0.42 * cos(22.5) = 0.388 from the centre, so the ring's 0.36 corners stay on it.
    b.addFrustum(Vec3(0, kGroundTop, 0), 0.46f, 0.42f, 0.05f, 8, rgb(150, 140, 190), rgb(190, 182, 226), true,
                 22.5f);
    b.addRing(Vec3(0, kGroundTop + 0.052f, 0), 0.3f, 0.36f, 8, kGold);
    return b.build("ENDflatGround");
}

MeshPtr endIdleGlow() {
    MeshBuilder b;
    // A soft toxic-green swirl of floating shards above the plinth.
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 60.0f;
        // Heights repeat as 0.2, 0.28, 0.36, so shards opposite each other float level.
        float y = 0.2f + 0.08f * float(i % 3);
        Mat4 m = glm::rotate(Mat4(1.0f), glm::radians(a), Vec3(0, 1, 0));
        // Translating after the rotation moves along the turned X axis, which spreads the shards
        // on a circle of radius 0.26.
        m = glm::translate(m, Vec3(0.26f, y, 0.0f));
        b.setTransform(m);
        b.addSphere(Vec3(0.0f), Vec3(0.04f, 0.07f, 0.04f), 2, 4, kGlowGreen);
    }
    // The transform stays set between calls; without this reset the ring would be placed at the
    // last shard.
    b.setTransform(Mat4(1.0f));
    b.addRing(Vec3(0, 0.13f, 0), 0.16f, 0.22f, 12, kGlowGreen);
    return b.build("toxic");
}

MeshPtr endFinaleBurst() {
    MeshBuilder b;
    b.addFrustum(Vec3(0, 0.1f, 0), 0.28f, 0.08f, 2.2f, 10, kGlowYellow, kGlowYellow, false);
    for (int i = 0; i < 8; ++i) {
        Mat4 m = glm::rotate(Mat4(1.0f), glm::radians(45.0f * float(i)), Vec3(0, 1, 0));
        b.setTransform(m);
        b.addPolygon({Vec3(0.12f, 0.12f, -0.04f), Vec3(0.7f, 0.14f, 0.0f), Vec3(0.12f, 0.12f, 0.04f)}, kGlowYellow,
                     Vec3(0, 1, 0));
    }
    return b.build("spectacular");
}

}  // namespace game::meshes
