// Machine parts: trapdoor frame and flap, magnet, magnet pad, elevator
// platform and cage, the bridge panel of horizontal platforms and the
// platform arrows.
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceMeshes.h"

#include <cmath>

namespace game::meshes {

using namespace palette;

MeshPtr trapdoorFrame() {
    MeshBuilder b;
    b.setColorJitter(0.03f);
    // The opening is 0.8 wide. The two Z strips run the full width and the two X strips fit
    // between them, so the corners do not overlap.
    const float in = 0.4f, out = 0.5f, h = kGroundTop;
    b.addBox(Vec3(-out, 0, -out), Vec3(out, h, -in), kMetalDark, kMetal);
    b.addBox(Vec3(-out, 0, in), Vec3(out, h, out), kMetalDark, kMetal);
    b.addBox(Vec3(-out, 0, -in), Vec3(-in, h, in), kMetalDark, kMetal);
    b.addBox(Vec3(in, 0, -in), Vec3(out, h, in), kMetalDark, kMetal);
    return b.build("Zapadnia");
}

// The flap in its hinge's space: it lies along +X from the hinge, so a turn
// about the local z axis by -90 degrees swings it down.
MeshPtr trapdoorFlap(float width) {
    MeshBuilder b;
    b.setColorJitter(0.05f);
    const float half = width * 0.5f;
    const int planks = 4;
    for (int i = 0; i < planks; ++i) {
        // Each plank stops 0.008 short of the next to leave a visible gap. With width 0.8 the
        // first runs from -0.4 to -0.208 and the second starts at -0.2.
        float z0 = -half + width * float(i) / planks, z1 = -half + width * float(i + 1) / planks - 0.008f;
        b.addBox(Vec3(0.0f, -0.05f, z0), Vec3(width, 0.0f, z1), kWoodDark, kWood);
    }
    // The handle sits 70 to 80 percent of the way out from the hinge and rises above the flap's
    // top, which is at local y = 0.
    b.addBox(Vec3(width * 0.7f, 0.0f, -0.08f), Vec3(width * 0.8f, 0.015f, 0.08f), kMetalDark, kGold);
    return b.build("ZapadniaObject");
}

MeshPtr magnetBody() {
    MeshBuilder b;
    b.addBox(Vec3(-0.26f, 0.94f, -0.26f), Vec3(0.26f, 1.0f, 0.26f), kMetalDark, kMetal);
    // The rod spans 0.8 to 0.94, exactly from the horseshoe's top to the underside of the ceiling
    // plate.
    b.addCylinder(Vec3(0, 0.8f, 0), 0.035f, 0.14f, 6, kMetalDark, false);
    // The horseshoe: a bridge and two legs, opening downwards.
    b.addBox(Vec3(-0.22f, 0.72f, -0.08f), Vec3(0.22f, 0.8f, 0.08f), rgb(214, 92, 88), rgb(236, 120, 110));
    // Here x is a leg's left edge, not its middle: the legs cover -0.22 to -0.14 and 0.14 to 0.22,
    // flush with the bridge's ends.
    for (float x : {-0.22f, 0.14f})
        b.addBox(Vec3(x, 0.56f, -0.08f), Vec3(x + 0.08f, 0.72f, 0.08f), rgb(214, 92, 88), rgb(236, 120, 110));
    return b.build("Magnes");
}

MeshPtr magnetPoles() {
    MeshBuilder b;
    // The poles repeat the legs' x values and end at 0.56, where the legs of magnetBody begin.
    // They are a separate mesh, so moving the legs means moving these as well.
    for (float x : {-0.22f, 0.14f}) b.addBox(Vec3(x, 0.48f, -0.08f), Vec3(x + 0.08f, 0.56f, 0.08f), kWhite);
    return b.build("magesObject");
}

MeshPtr magnetGlow() {
    MeshBuilder b;
    // The rings widen as they descend: heights 0.42, 0.30 and 0.18 with outer radii 0.15, 0.21 and
    // 0.27. addRing makes upward faces only.
    for (int i = 0; i < 3; ++i) b.addRing(Vec3(0, 0.42f - 0.12f * float(i), 0), 0.12f + 0.06f * float(i),
                                          0.15f + 0.06f * float(i), 10, kGlowYellow);
    return b.build("effect");
}

MeshPtr magnetPad() {
    MeshBuilder b;
    b.setColorJitter(0.03f);
    b.addBevelledBox(Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, kGroundTop, 0.5f), 0.035f, rgb(196, 178, 150),
                     rgb(238, 226, 200));
    const float y = kGroundTop;
    b.addFrustum(Vec3(0, y, 0), 0.34f, 0.31f, 0.015f, 12, kMetalDark, kMetal, false);
    // A horseshoe emblem on the pad.
    const float e = y + 0.015f;
    // The emblem starts at the disc's top: this bar closes the horseshoe at +Z, the two legs run
    // towards -Z, and the white boxes continue them as pole tips.
    b.addBox(Vec3(-0.14f, e, 0.06f), Vec3(0.14f, e + 0.012f, 0.12f), kCoral);
    b.addBox(Vec3(-0.14f, e, -0.12f), Vec3(-0.08f, e + 0.012f, 0.06f), kCoral);
    b.addBox(Vec3(0.08f, e, -0.12f), Vec3(0.14f, e + 0.012f, 0.06f), kCoral);
    b.addBox(Vec3(-0.14f, e, -0.18f), Vec3(-0.08f, e + 0.012f, -0.12f), kWhite);
    b.addBox(Vec3(0.08f, e, -0.18f), Vec3(0.14f, e + 0.012f, -0.12f), kWhite);
    return b.build("MagnesPsymbol");
}

MeshPtr elevatorPlatform() {
    MeshBuilder b;
    b.setColorJitter(0.02f);
    b.addBevelledBox(Vec3(-0.47f, 0.0f, -0.47f), Vec3(0.47f, 0.08f, 0.47f), 0.02f, kMetalDark, kMetal);
    // Four segments with no turn give a square outline with its corners on the axes, so it looks
    // like a diamond on the platform.
    b.addRing(Vec3(0, 0.081f, 0), 0.3f, 0.34f, 4, kGold);
    return b.build("ElevatorPlatform");
}

MeshPtr elevatorCage() {
    MeshBuilder b;
    // The posts start at 0.08, the top of elevatorPlatform, and their outer faces at 0.465 stay
    // within its 0.47 edge.
    const float c = 0.44f, top = 1.0f;
    for (float x : {-c, c})
        for (float z : {-c, c}) b.addBeam(Vec3(x, 0.08f, z), Vec3(x, top, z), 0.05f, kMetalDark);
    // Top frame and a waist rail; the sides stay open so the hero stays visible.
    for (float y : {top - 0.025f, 0.45f}) {
        // Only the top frame, at 0.975, passes this test and becomes gold; the rail at 0.45 stays
        // metal.
        Vec4 col = y > 0.9f ? kGold : kMetal;
        b.addBeam(Vec3(-c, y, -c), Vec3(c, y, -c), 0.04f, col);
        b.addBeam(Vec3(-c, y, c), Vec3(c, y, c), 0.04f, col);
        b.addBeam(Vec3(-c, y, -c), Vec3(-c, y, c), 0.04f, col);
        b.addBeam(Vec3(c, y, -c), Vec3(c, y, c), 0.04f, col);
    }
    return b.build("ElevatorKlatka");
}

MeshPtr bridgePanel() {
    MeshBuilder b;
    b.addBox(Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, kGroundTop, 0.5f), kLaser, kLaser, false);
    for (float z : {-0.44f, 0.44f})
        b.addBox(Vec3(-0.5f, kGroundTop, z - 0.03f), Vec3(0.5f, kGroundTop + 0.012f, z + 0.03f), kWhite);
    return b.build("HorizontalPlatform");
}

namespace {

// A chevron lying flat, pointing along +Z, as a prism.
void chevron(MeshBuilder& b, float y0, float y1, float size, const Vec4& side, const Vec4& top) {
    // A chevron is concave, while addPrism needs a convex outline, so it is made of four
    // triangles. Vec2's second value is Z. For size 0.24, t is 0.108: the tip is at 0.24, the arms
    // end between 0 and -0.108, and the inner notch is at 0.024.
    const float w = size, t = size * 0.45f;
    b.addPrism({Vec2(0, w), Vec2(w, 0), Vec2(w, -t)}, y0, y1, side, top);
    b.addPrism({Vec2(0, w), Vec2(w, -t), Vec2(0, w - t - t)}, y0, y1, side, top);
    b.addPrism({Vec2(0, w), Vec2(0, w - t - t), Vec2(-w, -t)}, y0, y1, side, top);
    b.addPrism({Vec2(0, w), Vec2(-w, -t), Vec2(-w, 0)}, y0, y1, side, top);
}

}  // namespace

MeshPtr platformArrow() {
    MeshBuilder b;
    const float y = kGroundTop;
    chevron(b, y, y + 0.025f, 0.24f, rgb(220, 170, 60), kGold);
    // The shaft ends at -0.04, just short of the chevron's inner edge, so the two solids do not
    // intersect.
    b.addBox(Vec3(-0.06f, y, -0.36f), Vec3(0.06f, y + 0.025f, -0.04f), rgb(220, 170, 60), kGold);
    return b.build("Arrow");
}

MeshPtr platformStartSign() {
    MeshBuilder b;
    for (int i = 0; i < 4; ++i) {
        Mat4 m = glm::rotate(Mat4(1.0f), glm::radians(90.0f * float(i)), Vec3(0, 1, 0));
        // The shift follows the turned Z axis, so the four chevrons point away from the centre,
        // one to each side.
        m = glm::translate(m, Vec3(0, 0, 0.24f));
        b.setTransform(m);
        chevron(b, 0.1f, 0.13f, 0.11f, kLaser, kLaser);
    }
    return b.build("ArrowTEMP");
}

}  // namespace game::meshes
