// Plant meshes: bushes of leaf balls, mushrooms with caps, and trees of
// eighteen silhouettes, each varied by its recipe's seed. Every shape stays
// within its recipe's height so that trees fit the free space they are chosen
// for.
#include "assets/PlantMeshes.h"

#include "assets/MeshBuilder.h"
#include "assets/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

using namespace palette;

// Trunk and stem colours are fixed here, so recipes vary the foliage and caps but not the wood.
const Vec4 kTrunk = rgb(150, 110, 84);
const Vec4 kStem = rgb(242, 232, 214);

// Deterministic variation (no standard distributions: they differ between
// standard libraries).
class Dice {
public:
    // The large multiplier drives neighbouring seeds far apart: seed 1 starts at 2654448106 and
    // seed 2 at 1013916571. The arithmetic is unsigned, so overflow wraps in a defined way.
    explicit Dice(int seed) : state_(std::uint32_t(seed) * 2654435761u + 12345u) {}
    float unit() {
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, so the result runs from 0 up to
        // but not including 1. The dropped low bits are the least random ones in this kind of
        // generator.
        return float(state_ >> 8) / float(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// Degrees start at +X and turn towards +Z; y passes through unchanged.
Vec3 polar(float radius, float degrees, float y) {
    float a = glm::radians(degrees);
    return Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
}

// The ball is squashed to 90 percent in height, so one centred a radius below the plant's top ends
// slightly under it.
void leafBall(MeshBuilder& b, const Vec3& c, float r, const Vec4& color) {
    b.addSphere(c, Vec3(r, r * 0.9f, r), 3, 6, color);
}

// Starts 0.03 below the plant's base to leave no gap at the ground, and adds the same 0.03 to the
// length, so the top still ends at the height the caller asked for.
void trunk(MeshBuilder& b, float height, float radius) {
    b.addFrustum(Vec3(0, kPlantBase - 0.03f, 0), radius * 1.3f, radius * 0.8f, height + 0.03f, 6, kTrunk, kTrunk,
                 false);
}

void roundBush(MeshBuilder& b, const PlantRecipe& r, Dice& d, bool flowers) {
    float h = r.height, base = kPlantBase;
    leafBall(b, Vec3(0, base + h * 0.5f, 0), h * 0.5f, r.leaves);
    // Three lower balls stand 120 degrees apart. The random turn is under 40 degrees, so they
    // cannot bunch up on one side.
    for (int i = 0; i < 3; ++i)
        leafBall(b, polar(h * 0.42f, 120.0f * float(i) + d.range(0, 40), base + h * 0.32f), h * 0.32f,
                 shade(r.leaves, 0.9f));
    if (!flowers) return;
    // Flowers sit 0.45 of the height from the axis, near the surface of the middle ball, whose
    // radius is half the height.
    for (int i = 0; i < 6; ++i) {
        Vec3 p = polar(h * 0.45f, 60.0f * float(i) + d.range(0, 30), base + h * d.range(0.55f, 0.85f));
        b.addSphere(p, Vec3(h * 0.09f), 2, 5, r.accent);
    }
}

void flatBush(MeshBuilder& b, const PlantRecipe& r, Dice& d) {
    float h = r.height, base = kPlantBase;
    for (int i = 0; i < 5; ++i) {
        // Ball 0 is the raised middle; balls 1 to 4 form a ring at 90-degree steps. The accents
        // below sit at 45 degrees, between those steps.
        Vec3 c = i == 0 ? Vec3(0, base + h * 0.45f, 0) : polar(h * 0.9f, 90.0f * float(i) + d.range(0, 30), base + h * 0.35f);
        b.addSphere(c, Vec3(h * 0.75f, h * 0.45f, h * 0.75f), 3, 7, i == 0 ? r.leaves : shade(r.leaves, 0.88f));
    }
    for (int i = 0; i < 4; ++i)
        b.addSphere(polar(h * 0.7f, 90.0f * float(i) + 45.0f, base + h * 0.75f), Vec3(h * 0.12f), 2, 5, r.accent);
}

void grassTuft(MeshBuilder& b, const PlantRecipe& r, Dice& d) {
    float base = kPlantBase;
    for (int i = 0; i < 9; ++i) {
        float a = 40.0f * float(i) + d.range(0, 20);
        // Blades reach 60 to 100 percent of the recipe's height, so none goes above it.
        float tall = r.height * d.range(0.6f, 1.0f);
        Vec3 root = polar(0.05f, a, base);
        Vec3 tip = polar(0.05f + tall * 0.35f, a, base + tall);
        // Points across the blade, at right angles to its lean. The root uses it in full and the
        // tip a fifth of it, so the blade narrows from 0.06 to 0.012.
        Vec3 side = polar(0.03f, a + 90.0f, 0.0f);
        b.addTwoSidedQuad(root - side, root + side, tip + side * 0.2f, tip - side * 0.2f, i % 3 ? r.leaves : shade(r.leaves, 0.85f));
    }
    for (int i = 0; i < 3; ++i) b.addSphere(polar(0.12f, 120.0f * float(i), base + r.height * 0.8f), Vec3(0.03f), 2, 5, r.accent);
}

void fernBush(MeshBuilder& b, const PlantRecipe& r, Dice& d) {
    float base = kPlantBase;
    for (int i = 0; i < 7; ++i) {
        float a = glm::radians(360.0f / 7.0f * float(i) + d.range(0, 15));
        // Matrices multiplied on the right act on the points first: a frond is tilted up, then
        // turned around the stem, then lifted to the base. The steepest tilt, 55 degrees, takes a
        // frond 1.1 heights long to about 0.9 of the height.
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(0, base, 0));
        // The angle is negated because a positive turn about Y takes +X towards -Z, the opposite
        // of polar().
        m = glm::rotate(m, -a, Vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(d.range(35.0f, 55.0f)), Vec3(0, 0, 1));
        b.setTransform(m);
        // A leaf frond: a long flat cone lying along +X before it is tilted up.
        b.addPolygon({Vec3(0, 0, -0.04f), Vec3(r.height * 1.1f, 0, 0), Vec3(0, 0, 0.04f)}, r.leaves, Vec3(0, 1, 0));
        // The same triangle facing down, in a darker shade, so the frond has an underside when
        // seen from below.
        b.addPolygon({Vec3(0, 0, -0.04f), Vec3(r.height * 1.1f, 0, 0), Vec3(0, 0, 0.04f)}, shade(r.leaves, 0.8f),
                     Vec3(0, -1, 0));
    }
    // Without this reset the middle ball would be placed in the last frond's tilted frame.
    b.setTransform(Mat4(1.0f));
    leafBall(b, Vec3(0, base + 0.05f, 0), 0.08f, shade(r.leaves, 0.85f));
}

// A domed cap ends exactly at the full height (0.62 + 0.14 + 0.24 = 1), while a flat one is wider
// and ends at 0.78. The recipe's leaf colour serves as the cap colour.
void mushroom(MeshBuilder& b, Vec3 at, float h, const PlantRecipe& r, bool spots, bool flat) {
    float capR = flat ? h * 0.6f : h * 0.5f;
    b.addFrustum(at + Vec3(0, -0.03f, 0), h * 0.16f, h * 0.12f, h * 0.68f, 6, kStem, kStem, false);
    Vec3 capBase = at + Vec3(0, h * 0.62f, 0);
    if (flat) {
        b.addFrustum(capBase, capR, capR * 0.8f, h * 0.16f, 8, shade(r.leaves, 0.85f), r.leaves);
    } else {
        b.addFrustum(capBase, capR, capR * 0.75f, h * 0.14f, 8, shade(r.leaves, 0.85f), r.leaves, true);
        b.addFrustum(capBase + Vec3(0, h * 0.14f, 0), capR * 0.75f, 0.0f, h * 0.24f, 8, r.leaves, r.leaves, false);
    }
    // Spot positions fit the domed cap: 0.2 of the height above its base the cone's radius is
    // about 0.56 of capR, and the spots are centred at 0.55, so they sit half sunk in the surface.
    if (!spots) return;
    for (int i = 0; i < 5; ++i)
        b.addSphere(capBase + polar(capR * 0.55f, 72.0f * float(i), h * 0.2f), Vec3(h * 0.06f), 2, 4, r.accent);
}

void mushroomCluster(MeshBuilder& b, const PlantRecipe& r, Dice& d) {
    float h = r.height;
    mushroom(b, Vec3(0, kPlantBase, 0), h, r, false, false);
    for (int i = 0; i < 3; ++i)
        mushroom(b, polar(h * 0.42f, 120.0f * float(i) + d.range(0, 40), kPlantBase), h * d.range(0.45f, 0.7f), r,
                 false, i == 1);
}

// The trunk stops at the crown's centre, so its end is hidden inside the ball.
void roundTree(MeshBuilder& b, const PlantRecipe& r) {
    float h = r.height, crown = h * 0.3f;
    trunk(b, h - crown, h * 0.04f);
    leafBall(b, Vec3(0, kPlantBase + h - crown, 0), crown, r.leaves);
    leafBall(b, Vec3(crown * 0.5f, kPlantBase + h - crown * 1.5f, crown * 0.3f), crown * 0.6f, shade(r.leaves, 0.9f));
}

void coneTree(MeshBuilder& b, const PlantRecipe& r, int tiers) {
    float h = r.height, trunkH = h * 0.2f;
    trunk(b, trunkH + 0.05f, h * 0.05f);
    // Tiers start 0.6 of a tier apart, so n of them stack to 0.6n + 0.4 tiers. With three tiers
    // and a height of 1.5, the 1.2 above the trunk is divided by 2.2, giving 0.545 per tier, and
    // the last tip lands at 1.5.
    float tierH = (h - trunkH) / (0.6f * float(tiers) + 0.4f);
    for (int i = 0; i < tiers; ++i) {
        float y = kPlantBase + trunkH + tierH * 0.6f * float(i);
        // The radius loses 22 percent of the first tier's for each step up, so four tiers end at
        // 0.34 of it. A sixth tier would get a negative radius.
        float radius = h * 0.3f * (1.0f - 0.22f * float(i));
        b.addFrustum(Vec3(0, y, 0), radius, 0.0f, tierH, 7, i % 2 ? shade(r.leaves, 0.9f) : r.leaves,
                     r.leaves, true, 10.0f * float(i));
    }
}

void columnTree(MeshBuilder& b, const PlantRecipe& r) {
    float h = r.height;
    trunk(b, h * 0.2f, h * 0.04f);
    // The crown spans 0.16 to 1.0 of the height, so it covers the top of the trunk, which ends at
    // 0.2.
    b.addSphere(Vec3(0, kPlantBase + h * 0.58f, 0), Vec3(h * 0.17f, h * 0.42f, h * 0.17f), 5, 7, r.leaves);
}

void cloudTree(MeshBuilder& b, const PlantRecipe& r, Dice& d) {
    // The crown stops growing at a radius of 0.7, reached at a height of about 3.2, so taller
    // trees get a longer trunk instead of a wider top.
    float h = r.height, crown = std::min(h * 0.22f, 0.7f);
    trunk(b, h - crown * 1.4f, h * 0.035f);
    leafBall(b, Vec3(0, kPlantBase + h - crown, 0), crown, r.leaves);
    for (int i = 0; i < 4; ++i)
        leafBall(b, polar(crown * 0.9f, 90.0f * float(i) + d.range(0, 40), kPlantBase + h - crown * d.range(1.3f, 1.7f)),
                 crown * 0.65f, shade(r.leaves, 0.88f + 0.04f * float(i % 2)));
}

void umbrellaTree(MeshBuilder& b, const PlantRecipe& r) {
    // The radius limit of 0.8 takes hold from a height of about 3.64.
    float h = r.height, crownH = h * 0.2f, radius = std::min(h * 0.22f, 0.8f);
    trunk(b, h - crownH * 0.8f, h * 0.03f);
    float y = kPlantBase + h - crownH;
    b.addFrustum(Vec3(0, y, 0), radius * 0.55f, radius, crownH * 0.45f, 9, shade(r.leaves, 0.85f), r.leaves, true);
    b.addFrustum(Vec3(0, y + crownH * 0.45f, 0), radius, radius * 0.45f, crownH * 0.55f, 9, r.leaves, r.leaves, false);
    // A smaller second canopy below the first.
    float y2 = y - crownH * 1.1f;
    b.addFrustum(Vec3(0, y2, 0), radius * 0.4f, radius * 0.75f, crownH * 0.35f, 9, shade(r.leaves, 0.8f),
                 shade(r.leaves, 0.9f), true, 20.0f);
    b.addFrustum(Vec3(0, y2 + crownH * 0.35f, 0), radius * 0.75f, radius * 0.3f, crownH * 0.4f, 9,
                 shade(r.leaves, 0.9f), r.leaves, false, 20.0f);
    for (int i = 0; i < 5; ++i)
        b.addSphere(polar(radius * 0.6f, 72.0f * float(i), y + crownH * 0.8f), Vec3(h * 0.02f), 2, 4, r.accent);
}

void boxTree(MeshBuilder& b, const PlantRecipe& r) {
    float h = r.height, s = std::min(h * 0.19f, 0.75f);
    // The trunk ends two half-widths below the top, inside the main box, which reaches down to
    // 2.2.
    trunk(b, h - s * 2.0f, h * 0.035f);
    float top = kPlantBase + h;
    // Replaces the 0.04 set in plantMesh with a stronger variation for the boxes. The trunk is
    // added earlier and keeps the weaker one.
    b.setColorJitter(0.06f);
    b.addBevelledBox(Vec3(-s, top - s * 2.2f, -s), Vec3(s, top, s), s * 0.25f, shade(r.leaves, 0.9f), r.leaves);
    b.addBevelledBox(Vec3(-s * 1.5f, top - s * 3.0f, -s * 0.7f), Vec3(-s * 0.2f, top - s * 1.6f, s * 0.6f), s * 0.2f,
                     shade(r.leaves, 0.85f), r.leaves);
    b.addBevelledBox(Vec3(s * 0.3f, top - s * 3.3f, -s * 0.5f), Vec3(s * 1.4f, top - s * 2.1f, s * 0.8f), s * 0.2f,
                     shade(r.leaves, 0.85f), r.leaves);
    b.setColorJitter(0.0f);
}

void tieredTree(MeshBuilder& b, const PlantRecipe& r) {
    float h = r.height;
    // The trunk runs up through the three discs, which start at 0.38, 0.60 and 0.82 of the height,
    // and ends inside the small ball on top.
    trunk(b, h * 0.92f, h * 0.04f);
    for (int i = 0; i < 3; ++i) {
        float y = kPlantBase + h * (0.38f + 0.22f * float(i));
        float radius = h * (0.3f - 0.07f * float(i));
        b.addFrustum(Vec3(0, y, 0), radius, radius * 0.8f, h * 0.09f, 8, shade(r.leaves, 0.85f), r.leaves, true,
                     15.0f * float(i));
    }
    leafBall(b, Vec3(0, kPlantBase + h * 0.94f, 0), h * 0.06f, r.leaves);
}

void twinTree(MeshBuilder& b, const PlantRecipe& r) {
    float h = r.height, crown = std::min(h * 0.2f, 0.75f);
    trunk(b, h * 0.45f, h * 0.04f);
    for (float sign : {-1.0f, 1.0f}) {
        // The -X crown reaches the full height and the other 0.82 of it, so the two tops differ.
        // Both beams start at 0.42, inside the trunk that ends at 0.45, which hides the joint.
        float top = sign < 0 ? h - crown : h * 0.82f - crown;
        Vec3 fork(0, kPlantBase + h * 0.42f, 0), end(sign * h * 0.14f, kPlantBase + top, 0);
        b.addBeam(fork, end, h * 0.045f, kTrunk);
        leafBall(b, end, crown, sign < 0 ? r.leaves : shade(r.leaves, 0.9f));
    }
}

void lollipopTree(MeshBuilder& b, const PlantRecipe& r) {
    // A crown radius of 0.8 is the limit, reached at a height of 4. The accents sit 0.9 of that
    // radius out, so they are partly sunk in the ball.
    float h = r.height, crown = std::min(h * 0.2f, 0.8f);
    trunk(b, h - crown, h * 0.03f);
    b.addSphere(Vec3(0, kPlantBase + h - crown, 0), Vec3(crown), 4, 8, r.leaves);
    for (int i = 0; i < 4; ++i)
        b.addSphere(polar(crown * 0.9f, 90.0f * float(i) + 20.0f, kPlantBase + h - crown * 1.1f), Vec3(h * 0.025f), 2, 4,
                    r.accent);
}

}  // namespace

// Builder and dice are made anew for each plant, so its shape depends on its own recipe and not on
// which plants were built before it.
std::shared_ptr<engine::Mesh> plantMesh(const PlantRecipe& r) {
    MeshBuilder b;
    b.setColorJitter(0.04f);
    Dice d(r.seed);
    // There is no default case, so a shape added to the enum without a case here would yield a
    // mesh with nothing in it.
    switch (r.shape) {
        case PlantShape::RoundBush: roundBush(b, r, d, false); break;
        case PlantShape::FlowerBush: roundBush(b, r, d, true); break;
        case PlantShape::FlatBush: flatBush(b, r, d); break;
        case PlantShape::GrassTuft: grassTuft(b, r, d); break;
        case PlantShape::FernBush: fernBush(b, r, d); break;
        case PlantShape::SpottedMushroom: mushroom(b, Vec3(0, kPlantBase, 0), r.height, r, true, false); break;
        case PlantShape::FlatMushroom: mushroom(b, Vec3(0, kPlantBase, 0), r.height, r, false, true); break;
        case PlantShape::MushroomCluster: mushroomCluster(b, r, d); break;
        case PlantShape::RoundTree: roundTree(b, r); break;
        // Pine and fir share one builder and differ in the number of tiers.
        case PlantShape::PineTree: coneTree(b, r, 3); break;
        case PlantShape::FirTree: coneTree(b, r, 4); break;
        case PlantShape::ColumnTree: columnTree(b, r); break;
        case PlantShape::CloudTree: cloudTree(b, r, d); break;
        case PlantShape::UmbrellaTree: umbrellaTree(b, r); break;
        case PlantShape::BoxTree: boxTree(b, r); break;
        case PlantShape::TieredTree: tieredTree(b, r); break;
        case PlantShape::TwinTree: twinTree(b, r); break;
        case PlantShape::LollipopTree: lollipopTree(b, r); break;
    }
    return b.build(r.name);
}

}  // namespace game
