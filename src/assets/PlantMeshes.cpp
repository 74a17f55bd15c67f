// Plant meshes: bushes of leaf balls, mushrooms with caps, and trees of
// eighteen silhouettes, each varied by its recipe's seed. Every shape stays
// within its recipe's height so that trees fit the free space they are chosen
// for. A mesh made for a larger size has finer facets (more rings, segments,
// blades, fronds and frond pieces) but the same outline, so a grown plant
// still reads as foliage rather than as its small facets blown up.
#include "assets/PlantMeshes.h"

#include "assets/MeshBuilder.h"
#include "assets/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

namespace {

using namespace palette;

// Bark for trunks and boughs; a recipe's colours do not affect it.
const Vec4 kTrunk = rgb(150, 110, 84);
// Stem colour shared by the mushrooms.
const Vec4 kStem = rgb(242, 232, 214);

// Deterministic variation (no standard distributions: they differ between
// standard libraries).
class Dice {
public:
    // The multiplication spreads neighbouring seeds such as 1 and 2 far apart. The arithmetic is
    // unsigned, so it wraps instead of overflowing.
    explicit Dice(int seed) : state_(std::uint32_t(seed) * 2654435761u + 12345u) {}
    // Gives a value from 0 up to but not including 1: the state's top 24 bits, which a float holds
    // exactly, are divided by 2 to the power 24.
    float unit() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24);
    }
    // Takes one draw from the sequence, so adding, removing or moving a call changes the later
    // details of the same plant.
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// The recipe, its dice and how much finer than the plain mesh to make it.
struct Grower {
    // The builder and the recipe are borrowed and must outlive the grower; plantMesh() keeps both
    // for the length of its call.
    MeshBuilder& b;
    const PlantRecipe& r;
    // One sequence serves the whole plant. Helpers take the Grower by reference because a copy
    // would repeat the same draws.
    Dice d;
    // For a plant shown at size 7 it is 2.65, so n(6) gives 16 and n(1) gives 3; at size 2 it is
    // 1.41, giving 8 and 1. The plain count is the floor.
    float fineness = 1.0f;  // the square root of the size it is made for

    // A count of facets, blades or fronds made `fineness` times as many.
    int n(int plain) const { return std::max(plain, int(std::lround(float(plain) * fineness))); }
};

// A point on a circle around the Y axis: 0 degrees is +X and 90 is +Z. The height passes through
// unchanged, so callers use the result as a position or as an offset from another point.
Vec3 polar(float radius, float degrees, float y) {
    float a = glm::radians(degrees);
    return Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
}

// Flattened to 0.9 of its radius vertically, so a ball centred at y reaches y + 0.9 r. The crown
// heights below count on this.
void leafBall(Grower& g, const Vec3& c, float r, const Vec4& color) {
    g.b.addSphere(c, Vec3(r, r * 0.9f, r), g.n(3), g.n(6), color);
}

// A small ball of colour: a flower, a berry, a spot.
void dot(Grower& g, const Vec3& c, float r, int rings, int segments, const Vec4& color) {
    g.b.addSphere(c, Vec3(r), g.n(rings), g.n(segments), color);
}

// Starts 0.03 below the plant's base and is made that much longer, so the top still lies exactly
// `height` above the base.
void trunk(Grower& g, float height, float radius) {
    g.b.addFrustum(Vec3(0, kPlantBase - 0.03f, 0), radius * 1.3f, radius * 0.8f, height + 0.03f, g.n(6), kTrunk, kTrunk,
                   false);
}

void roundBush(Grower& g, bool flowers) {
    const PlantRecipe& r = g.r;
    float h = r.height, base = kPlantBase;
    leafBall(g, Vec3(0, base + h * 0.5f, 0), h * 0.5f, r.leaves);
    // The balls stand 120 degrees apart with up to 40 of random turn, so two neighbours are never
    // closer than 80 degrees.
    for (int i = 0; i < 3; ++i)
        leafBall(g, polar(h * 0.42f, 120.0f * float(i) + g.d.range(0, 40), base + h * 0.32f), h * 0.32f,
                 shade(r.leaves, 0.9f));
    if (!flowers) return;
    // The same idea with 60 degrees and up to 30, which keeps blossoms at least 30 degrees apart.
    for (int i = 0; i < 6; ++i) {
        Vec3 p = polar(h * 0.45f, 60.0f * float(i) + g.d.range(0, 30), base + h * g.d.range(0.55f, 0.85f));
        dot(g, p, h * 0.09f, 2, 5, r.accent);
    }
}

void flatBush(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height, base = kPlantBase;
    for (int i = 0; i < 5; ++i) {
        // The first ball is the raised middle; the other four circle it a little lower. They reach
        // 0.9 h + 0.75 h = 1.65 h sideways, which for the tallest flat bush (0.3) is 0.495, just
        // inside half a cell.
        Vec3 c = i == 0 ? Vec3(0, base + h * 0.45f, 0)
                        : polar(h * 0.9f, 90.0f * float(i) + g.d.range(0, 30), base + h * 0.35f);
        g.b.addSphere(c, Vec3(h * 0.75f, h * 0.45f, h * 0.75f), g.n(3), g.n(7),
                      i == 0 ? r.leaves : shade(r.leaves, 0.88f));
    }
    for (int i = 0; i < 4; ++i)
        dot(g, polar(h * 0.7f, 90.0f * float(i) + 45.0f, base + h * 0.75f), h * 0.12f, 2, 5, r.accent);
}

void grassTuft(Grower& g) {
    const PlantRecipe& r = g.r;
    float base = kPlantBase;
    // Nine blades in the plain mesh, 24 in the one made for size 7.
    const int blades = g.n(9);
    for (int i = 0; i < blades; ++i) {
        // The blades share 0.9 of the circle: with nine, they are 36 degrees apart before the
        // random turn.
        float a = 360.0f / float(blades) * 0.9f * float(i) + g.d.range(0, 20);
        // At most the recipe's height, so no tip rises above it.
        float tall = r.height * g.d.range(0.6f, 1.0f);
        Vec3 root = polar(0.05f, a, base);
        Vec3 tip = polar(0.05f + tall * 0.35f, a, base + tall);
        // Half a blade's width, at right angles to the direction it leans.
        Vec3 side = polar(0.03f, a + 90.0f, 0.0f);
        // A blade bends outwards halfway up: two panels, not one flat sheet.
        Vec3 knee = polar(0.05f + tall * 0.12f, a, base + tall * 0.55f);
        const Vec4 color = i % 3 ? r.leaves : shade(r.leaves, 0.85f);
        // Both panels use the same two points at the knee, so they meet without a gap. The width
        // falls to 0.7 there and to 0.2 at the tip.
        g.b.addTwoSidedQuad(root - side, root + side, knee + side * 0.7f, knee - side * 0.7f, shade(color, 0.92f));
        g.b.addTwoSidedQuad(knee - side * 0.7f, knee + side * 0.7f, tip + side * 0.2f, tip - side * 0.2f, color);
    }
    for (int i = 0; i < 3; ++i) dot(g, polar(0.12f, 120.0f * float(i), base + r.height * 0.8f), 0.03f, 2, 5, r.accent);
}

void fernBush(Grower& g) {
    const PlantRecipe& r = g.r;
    float base = kPlantBase;
    const int fronds = g.n(7);
    // One piece in the plain mesh and at size 2, three at size 7.
    const int pieces = g.n(1);
    for (int i = 0; i < fronds; ++i) {
        float a = glm::radians(360.0f / float(fronds) * float(i) + g.d.range(0, 15));
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(0, base, 0));
        // A positive turn about Y carries +X towards -Z, so the angle is negated to run the same
        // way round as polar().
        m = glm::rotate(m, -a, Vec3(0, 1, 0));
        // Written last, so applied first: a frond is tilted up, then turned, then lifted to the
        // base. Even at 55 degrees its tip stays near 0.78 of the plant's height.
        m = glm::rotate(m, glm::radians(g.d.range(35.0f, 55.0f)), Vec3(0, 0, 1));
        g.b.setTransform(m);
        // A leaf frond: a long spear lying along +X before it is tilted up,
        // arching down towards its tip; made larger, it follows the arch in
        // more pieces instead of one flat blade.
        const float length = r.height * 1.1f;
        // Gives an edge point after k pieces: the sag grows with the square of the distance, to
        // 0.2 of the length, while the width shrinks to nothing.
        auto along = [&](int k, float side) {
            const float t = float(k) / float(pieces);
            return Vec3(length * t, -0.2f * length * t * t, side * 0.04f * (1.0f - t));
        };
        for (int k = 0; k < pieces; ++k) {
            std::vector<Vec3> piece{along(k, -1.0f), along(k + 1, -1.0f), along(k + 1, 1.0f), along(k, 1.0f)};
            // At the tip the width is zero, so both far corners coincide; dropping one leaves a
            // clean triangle.
            if (k + 1 == pieces) piece.erase(piece.begin() + 2);  // the tip is a point
            // Points upwards for the four-cornered pieces and for the tip's triangle alike,
            // because corners 0, 1 and 2 keep the same turning sense in both.
            const Vec3 up = glm::cross(piece[2] - piece[0], piece[1] - piece[0]);
            g.b.addPolygon(piece, k % 2 ? shade(r.leaves, 0.93f) : r.leaves, up);
            // The same outline again, facing down and darker, so the frond is visible from below.
            g.b.addPolygon(piece, shade(r.leaves, 0.8f), -up);
        }
    }
    // Back to no transform; otherwise the middle ball would be tilted and turned with the last
    // frond.
    g.b.setTransform(Mat4(1.0f));
    leafBall(g, Vec3(0, base + 0.05f, 0), 0.08f, shade(r.leaves, 0.85f));
}

void mushroom(Grower& g, Vec3 at, float h, bool spots, bool flat) {
    const PlantRecipe& r = g.r;
    // A flat cap is wider than a domed one but lower: it ends at 0.62 h + 0.16 h = 0.78 h.
    float capR = flat ? h * 0.6f : h * 0.5f;
    g.b.addFrustum(at + Vec3(0, -0.03f, 0), h * 0.16f, h * 0.12f, h * 0.68f, g.n(6), kStem, kStem, false);
    Vec3 capBase = at + Vec3(0, h * 0.62f, 0);
    if (flat) {
        g.b.addFrustum(capBase, capR, capR * 0.8f, h * 0.16f, g.n(8), shade(r.leaves, 0.85f), r.leaves);
    } else {
        // A domed cap is two stacked parts that share the radius 0.75 capR at their seam. The
        // heights add up to 0.62 + 0.14 + 0.24 = 1, so the point sits exactly at h.
        g.b.addFrustum(capBase, capR, capR * 0.75f, h * 0.14f, g.n(8), shade(r.leaves, 0.85f), r.leaves, true);
        g.b.addFrustum(capBase + Vec3(0, h * 0.14f, 0), capR * 0.75f, 0.0f, h * 0.24f, g.n(8), r.leaves, r.leaves,
                       false);
    }
    if (!spots) return;
    // At 0.2 h above the cap's base the upper cone is about 0.56 capR wide, so spots centred at
    // 0.55 capR are half sunk in it. The figures suit the domed cap only.
    for (int i = 0; i < 5; ++i)
        dot(g, capBase + polar(capR * 0.55f, 72.0f * float(i), h * 0.2f), h * 0.06f, 2, 4, r.accent);
}

// One full-height mushroom with three smaller ones around it, of which the second always has a
// flat cap.
void mushroomCluster(Grower& g) {
    float h = g.r.height;
    mushroom(g, Vec3(0, kPlantBase, 0), h, false, false);
    for (int i = 0; i < 3; ++i)
        mushroom(g, polar(h * 0.42f, 120.0f * float(i) + g.d.range(0, 40), kPlantBase), h * g.d.range(0.45f, 0.7f),
                 false, i == 1);
}

void roundTree(Grower& g) {
    const PlantRecipe& r = g.r;
    // The crown's centre is 0.7 h up and its flattened top 0.27 h above that, so the tree ends at
    // 0.97 h. The trunk runs to that centre, hiding its end among the leaves.
    float h = r.height, crown = h * 0.3f;
    trunk(g, h - crown, h * 0.04f);
    leafBall(g, Vec3(0, kPlantBase + h - crown, 0), crown, r.leaves);
    leafBall(g, Vec3(crown * 0.5f, kPlantBase + h - crown * 1.5f, crown * 0.3f), crown * 0.6f, shade(r.leaves, 0.9f));
}

void coneTree(Grower& g, int tiers) {
    const PlantRecipe& r = g.r;
    float h = r.height, trunkH = h * 0.2f;
    trunk(g, trunkH + 0.05f, h * 0.05f);
    // Each tier starts 0.6 of a tier above the one below, so a stack is 0.6 (tiers - 1) + 1 tiers
    // high. Dividing by that puts the top point exactly at h: with three tiers, one is 0.8 h / 2.2
    // = 0.36 h.
    float tierH = (h - trunkH) / (0.6f * float(tiers) + 0.4f);
    for (int i = 0; i < tiers; ++i) {
        float y = kPlantBase + trunkH + tierH * 0.6f * float(i);
        // Each tier loses 0.22 of the lowest radius, which stays positive for up to five tiers; a
        // sixth would make it negative.
        float radius = h * 0.3f * (1.0f - 0.22f * float(i));
        g.b.addFrustum(Vec3(0, y, 0), radius, 0.0f, tierH, g.n(7), i % 2 ? shade(r.leaves, 0.9f) : r.leaves, r.leaves,
                       true, 10.0f * float(i));
    }
}

void columnTree(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height;
    trunk(g, h * 0.2f, h * 0.04f);
    // Spans 0.16 h to exactly h, and the trunk ends at 0.2 h, just inside it.
    g.b.addSphere(Vec3(0, kPlantBase + h * 0.58f, 0), Vec3(h * 0.17f, h * 0.42f, h * 0.17f), g.n(5), g.n(7), r.leaves);
}

void cloudTree(Grower& g) {
    const PlantRecipe& r = g.r;
    // The cap of 0.7 takes over from a height of about 3.2, so taller trees gain trunk rather than
    // a wider crown.
    float h = r.height, crown = std::min(h * 0.22f, 0.7f);
    trunk(g, h - crown * 1.4f, h * 0.035f);
    leafBall(g, Vec3(0, kPlantBase + h - crown, 0), crown, r.leaves);
    for (int i = 0; i < 4; ++i)
        leafBall(
            g, polar(crown * 0.9f, 90.0f * float(i) + g.d.range(0, 40), kPlantBase + h - crown * g.d.range(1.3f, 1.7f)),
            crown * 0.65f, shade(r.leaves, 0.88f + 0.04f * float(i % 2)));
}

void umbrellaTree(Grower& g) {
    const PlantRecipe& r = g.r;
    // The 0.8 limit applies from a height of about 3.64, so the umbrella trees in the catalogue
    // share one radius.
    float h = r.height, crownH = h * 0.2f, radius = std::min(h * 0.22f, 0.8f);
    trunk(g, h - crownH * 0.8f, h * 0.03f);
    float y = kPlantBase + h - crownH;
    const int sides = g.n(9);
    // The canopy widens for 0.45 of its height, then the next part narrows for the other 0.55,
    // ending exactly at h. Both must use the same number of sides and the same middle radius to
    // meet.
    g.b.addFrustum(Vec3(0, y, 0), radius * 0.55f, radius, crownH * 0.45f, sides, shade(r.leaves, 0.85f), r.leaves,
                   true);
    g.b.addFrustum(Vec3(0, y + crownH * 0.45f, 0), radius, radius * 0.45f, crownH * 0.55f, sides, r.leaves, r.leaves,
                   false);
    // A smaller second canopy below the first.
    float y2 = y - crownH * 1.1f;
    // Starts 1.1 crownH below the first canopy and is 0.75 crownH high, which leaves a gap of 0.35
    // crownH where the trunk shows.
    g.b.addFrustum(Vec3(0, y2, 0), radius * 0.4f, radius * 0.75f, crownH * 0.35f, sides, shade(r.leaves, 0.8f),
                   shade(r.leaves, 0.9f), true, 20.0f);
    g.b.addFrustum(Vec3(0, y2 + crownH * 0.35f, 0), radius * 0.75f, radius * 0.3f, crownH * 0.4f, sides,
                   shade(r.leaves, 0.9f), r.leaves, false, 20.0f);
    for (int i = 0; i < 5; ++i)
        dot(g, polar(radius * 0.6f, 72.0f * float(i), y + crownH * 0.8f), h * 0.02f, 2, 4, r.accent);
}

// An oak's outline: the trunk forks into three boughs, each under a clump
// of leaf balls, below a crowning clump, with a few blossoms.
void forkedTree(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height, clump = std::min(h * 0.17f, 0.62f);
    float fork = kPlantBase + h * 0.48f;
    // The trunk goes 0.05 past the fork, so the boughs start inside it.
    trunk(g, h * 0.48f + 0.05f, h * 0.035f);
    // A ball reaches 0.9 of its radius upwards, so the clump ends 0.05 clump below the full
    // height.
    const Vec3 top(0, kPlantBase + h - clump * 0.95f, 0);
    leafBall(g, top, clump, r.leaves);
    leafBall(g, top + polar(clump * 0.7f, g.d.range(0, 360), -clump * 0.35f), clump * 0.62f, shade(r.leaves, 0.92f));
    for (int i = 0; i < 3; ++i) {
        const float a = 120.0f * float(i) + g.d.range(0, 35);
        // The boughs end 1.9 to 2.4 clumps below the top, keeping the three lower clumps under the
        // crowning one.
        const Vec3 end = polar(clump * g.d.range(1.25f, 1.5f), a, kPlantBase + h - clump * g.d.range(1.9f, 2.4f));
        g.b.addBeam(Vec3(0, fork, 0), end, h * 0.03f, kTrunk);
        leafBall(g, end + Vec3(0, clump * 0.2f, 0), clump * 0.8f, shade(r.leaves, 0.86f + 0.05f * float(i)));
        leafBall(g, end + polar(clump * 0.55f, a + 60.0f, clump * 0.05f), clump * 0.5f, shade(r.leaves, 0.95f));
    }
    for (int i = 0; i < 6; ++i)
        dot(g, top + polar(clump * 0.85f, 60.0f * float(i) + g.d.range(0, 20), -clump * g.d.range(0.1f, 0.9f)),
            h * 0.018f, 2, 4, r.accent);
}

void tieredTree(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height;
    trunk(g, h * 0.92f, h * 0.04f);
    // Discs at 0.38, 0.60 and 0.82 h with radii 0.30, 0.23 and 0.16 h, threaded on a trunk that
    // runs to 0.92 h. The ball after them covers its end and reaches about 0.99 h.
    for (int i = 0; i < 3; ++i) {
        float y = kPlantBase + h * (0.38f + 0.22f * float(i));
        float radius = h * (0.3f - 0.07f * float(i));
        g.b.addFrustum(Vec3(0, y, 0), radius, radius * 0.8f, h * 0.09f, g.n(8), shade(r.leaves, 0.85f), r.leaves, true,
                       15.0f * float(i));
    }
    leafBall(g, Vec3(0, kPlantBase + h * 0.94f, 0), h * 0.06f, r.leaves);
}

void twinTree(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height, crown = std::min(h * 0.2f, 0.75f);
    trunk(g, h * 0.45f, h * 0.04f);
    // The bough towards -X carries the full height; the other ends 0.18 h lower, so the crowns are
    // uneven. Both start at 0.42 h, inside the trunk's 0.45 h.
    for (float sign : {-1.0f, 1.0f}) {
        float top = sign < 0 ? h - crown : h * 0.82f - crown;
        Vec3 fork(0, kPlantBase + h * 0.42f, 0), end(sign * h * 0.14f, kPlantBase + top, 0);
        g.b.addBeam(fork, end, h * 0.045f, kTrunk);
        leafBall(g, end, crown, sign < 0 ? r.leaves : shade(r.leaves, 0.9f));
    }
}

void lollipopTree(Grower& g) {
    const PlantRecipe& r = g.r;
    float h = r.height, crown = std::min(h * 0.2f, 0.8f);
    trunk(g, h - crown, h * 0.03f);
    // Drawn directly rather than with leafBall(), so it is a true sphere whose top is exactly at
    // h.
    g.b.addSphere(Vec3(0, kPlantBase + h - crown, 0), Vec3(crown), g.n(4), g.n(8), r.leaves);
    for (int i = 0; i < 4; ++i)
        dot(g, polar(crown * 0.9f, 90.0f * float(i) + 20.0f, kPlantBase + h - crown * 1.1f), h * 0.025f, 2, 4,
            r.accent);
}

}  // namespace

// `shownScale` changes only how fine the facets are. The mesh keeps the recipe's own size, so the
// scaling itself is left to whoever shows it.
std::shared_ptr<engine::Mesh> plantMesh(const PlantRecipe& r, float shownScale) {
    MeshBuilder b;
    b.setColorJitter(0.04f);
    // Scales under 1 count as 1, so a small plant is never coarser than the plain mesh. Taking the
    // square root keeps growth modest: a surface split both ways gets about `shownScale` times the
    // facets.
    Grower g{b, r, Dice(r.seed), std::sqrt(std::max(shownScale, 1.0f))};
    // There is no default case: a new shape without a line here would add nothing to the builder.
    switch (r.shape) {
        case PlantShape::RoundBush: roundBush(g, false); break;
        case PlantShape::FlowerBush: roundBush(g, true); break;
        case PlantShape::FlatBush: flatBush(g); break;
        case PlantShape::GrassTuft: grassTuft(g); break;
        case PlantShape::FernBush: fernBush(g); break;
        case PlantShape::SpottedMushroom: mushroom(g, Vec3(0, kPlantBase, 0), r.height, true, false); break;
        case PlantShape::FlatMushroom: mushroom(g, Vec3(0, kPlantBase, 0), r.height, false, true); break;
        case PlantShape::MushroomCluster: mushroomCluster(g); break;
        case PlantShape::RoundTree: roundTree(g); break;
        // Pine and fir differ only in their number of tiers.
        case PlantShape::PineTree: coneTree(g, 3); break;
        case PlantShape::FirTree: coneTree(g, 4); break;
        case PlantShape::ColumnTree: columnTree(g); break;
        case PlantShape::CloudTree: cloudTree(g); break;
        case PlantShape::UmbrellaTree: umbrellaTree(g); break;
        case PlantShape::ForkedTree: forkedTree(g); break;
        case PlantShape::TieredTree: tieredTree(g); break;
        case PlantShape::TwinTree: twinTree(g); break;
        case PlantShape::LollipopTree: lollipopTree(g); break;
    }
    return b.build(r.name);
}

}  // namespace game
