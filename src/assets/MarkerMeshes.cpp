// Range and hint markers and the two gifts. Range markers carry texture
// coordinates on their visible face, so the red and green marker materials
// can show their patterns (a cross, a ring) as well as their colours.
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

#include <cmath>

namespace game::meshes {

using namespace palette;

namespace {

void markerTile(MeshBuilder& b, float y, float half) {
    b.setUvMode(UvMode::Plain);
    b.addBox(Vec3(-half, y, -half), Vec3(half, y + 0.02f, half), kWhite, kWhite, false);
    b.setUvMode(UvMode::PlanarXZ);
    const float s = half + 0.002f;
    b.addQuad(Vec3(-s, y + 0.021f, -s), Vec3(s, y + 0.021f, -s), Vec3(s, y + 0.021f, s), Vec3(-s, y + 0.021f, s),
              kWhite, Vec3(0, 1, 0));
    b.setUvMode(UvMode::Plain);
}

}  // namespace

MeshPtr rangeTile() {
    MeshBuilder b;
    markerTile(b, kGroundTop + 0.01f, 0.42f);
    return b.build("inRange");
}

MeshPtr rangeStairTile() {
    MeshBuilder b;
    // Floats at the hero's standing height on the stair.
    markerTile(b, kStairStand + 0.02f, 0.32f);
    return b.build("inRangeStairs");
}

MeshPtr rangeLadderPanel() {
    MeshBuilder b;
    // Upright in front of the ladder on the -X wall, facing into the cell.
    const float x = -0.33f;
    b.addBox(Vec3(x - 0.02f, 0.12f, -0.34f), Vec3(x, 0.88f, 0.34f), kWhite);
    b.setUvMode(UvMode::PlanarZY);
    b.addQuad(Vec3(x + 0.001f, 0.1f, -0.4f), Vec3(x + 0.001f, 0.1f, 0.4f), Vec3(x + 0.001f, 0.9f, 0.4f),
              Vec3(x + 0.001f, 0.9f, -0.4f), kWhite, Vec3(1, 0, 0));
    return b.build("inRangeDrabina");
}

MeshPtr hintArrow(float height) {
    MeshBuilder b;
    // The hint's road wears magenta, which nothing else in a level does, so
    // it never reads as a platform's gold arrow or its cyan start sign: a
    // raised arrowhead rimmed in white, pointing along -Z (the forward that
    // lookAt turns), led by two dots behind it, so the markers of the cells
    // in a row join into one dotted road.
    const float y0 = height + 0.06f, y1 = y0 + 0.04f;
    const Vec4 rim = kWhite;
    const Vec4 top = kHintMagenta;
    // The glow material is see-through and writes no depth, so faces are
    // drawn in the order made: no bottoms, and each magenta top after the
    // white below it. The white rim: a thin plate of the same shapes a
    // little larger, under the magenta ones.
    b.addPrism({Vec2(0, -0.45f), Vec2(0.27f, -0.1f), Vec2(-0.27f, -0.1f)}, y0 - 0.015f, y0, rim, rim, false);
    for (float z : {0.1f, 0.32f}) b.addFrustum(Vec3(0.0f, y0 - 0.015f, z), 0.085f, 0.085f, 0.015f, 10, rim, rim, false);
    b.addPrism({Vec2(0, -0.39f), Vec2(0.2f, -0.13f), Vec2(-0.2f, -0.13f)}, y0, y1, rim, top, false);
    for (float z : {0.1f, 0.32f}) b.addFrustum(Vec3(0.0f, y0, z), 0.06f, 0.06f, y1 - y0, 10, rim, top, false);
    return b.build(height > 0.5f ? "hintStairs1" : "hint1");
}

MeshPtr giftBox() {
    MeshBuilder b;
    const float s = 0.17f, h = 0.3f, y = kGroundTop;
    b.addBevelledBox(Vec3(-s, y, -s), Vec3(s, y + h, s), 0.02f, kCoral, rgb(250, 150, 134));
    // Ribbon round the box and a bow on top.
    b.addBox(Vec3(-0.035f, y, -s - 0.005f), Vec3(0.035f, y + h + 0.005f, s + 0.005f), kGold);
    b.addBox(Vec3(-s - 0.005f, y, -0.035f), Vec3(s + 0.005f, y + h + 0.005f, 0.035f), kGold);
    for (float sign : {-1.0f, 1.0f}) {
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(sign * 0.06f, y + h + 0.04f, 0.0f));
        m = glm::rotate(m, glm::radians(sign * 35.0f), Vec3(0, 0, 1));
        b.setTransform(m);
        b.addSphere(Vec3(0.0f), Vec3(0.07f, 0.035f, 0.045f), 2, 6, kGold);
    }
    return b.build("Gift");
}

MeshPtr giftGem() {
    MeshBuilder b;
    const float y = kGroundTop;
    b.addFrustum(Vec3(0, y, 0), 0.16f, 0.13f, 0.06f, 6, rgb(150, 140, 180), rgb(196, 188, 226));
    // An octahedron-like gem: two cones base to base.
    b.addFrustum(Vec3(0, y + 0.24f, 0), 0.14f, 0.0f, 0.16f, 6, rgb(200, 170, 250), rgb(200, 170, 250), false);
    Mat4 flip = glm::translate(Mat4(1.0f), Vec3(0, y + 0.24f, 0));
    flip = glm::rotate(flip, glm::radians(180.0f), Vec3(1, 0, 0));
    b.setTransform(flip);
    b.addFrustum(Vec3(0.0f), 0.14f, 0.0f, 0.14f, 6, kViolet, kViolet, false);
    return b.build("GiftSpecial");
}

MeshPtr heroFigure() {
    MeshBuilder b;
    const float foot = 0.03f;
    Vec4 body = rgb(255, 178, 102), bodyDark = rgb(236, 150, 84), face = rgb(255, 224, 190);
    for (float x : {-0.08f, 0.08f}) b.addBox(Vec3(x - 0.05f, foot, -0.07f), Vec3(x + 0.05f, foot + 0.06f, 0.05f), kInk);
    b.addFrustum(Vec3(0, foot + 0.06f, 0), 0.17f, 0.14f, 0.26f, 8, bodyDark, body, true, 22.5f);
    b.addSphere(Vec3(0, foot + 0.46f, 0), Vec3(0.17f, 0.16f, 0.17f), 4, 8, face);
    // Eyes and a smile on the -Z side: that is where the hero looks.
    for (float x : {-0.06f, 0.06f})
        b.addBox(Vec3(x - 0.022f, foot + 0.46f, -0.172f), Vec3(x + 0.022f, foot + 0.51f, -0.14f), kInk);
    b.addBox(Vec3(-0.04f, foot + 0.4f, -0.168f), Vec3(0.04f, foot + 0.415f, -0.14f), kCoral);
    // A leaf sprout on the head.
    b.addCylinder(Vec3(0, foot + 0.6f, 0), 0.012f, 0.08f, 4, kGrassDark, false);
    b.setTransform(glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.05f, foot + 0.68f, 0)), glm::radians(25.0f),
                               Vec3(0, 0, 1)));
    b.addSphere(Vec3(0.0f), Vec3(0.06f, 0.02f, 0.035f), 2, 6, kGrass);
    return b.build("Hero");
}

MeshPtr heroSparkle() {
    MeshBuilder b;
    b.addRing(Vec3(0, 0.08f, 0), 0.26f, 0.32f, 12, kGlowYellow);
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * float(i));
        b.addSphere(Vec3(std::cos(a) * 0.3f, 0.3f + 0.12f * float(i % 2), std::sin(a) * 0.3f), Vec3(0.03f), 2, 4,
                    kGlowYellow);
    }
    return b.build("takeEffect");
}

}  // namespace game::meshes
