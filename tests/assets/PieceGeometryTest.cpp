// Geometry the movement rules assume: stairs climb towards +X at rotation 0
// with the hero's tread at 0.75, angular stairs leave on the other axis,
// grouped pieces stay inside their cell, every mesh carries the colours
// that floor-group merging keeps, and the hint's road wears colours no
// platform's arrow does.
#include "AssetsFixture.h"

#include "assets/PieceMeshes.h"
#include "assets/PieceTemplates.h"
#include "engine/Colliders.h"
#include "engine/MeshMerge.h"
#include "engine/Raycast.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

using engine::Vec3;
using testing::meshOf;
using testing::prefab;

// Height of a stair's surface at (x, z) of its cell, turned by `yaw` degrees.
float surfaceHeight(const std::string& stair, float yaw, float x, float z) {
    // Each call builds its own world with just this one piece in it, so the ray below cannot meet
    // anything left over from an earlier case.
    engine::World world;
    engine::GameObject* piece = world.instantiate(*prefab(stair), nullptr, Vec3(0.0f), engine::eulerDegrees(Vec3(0, yaw, 0)));
    // The collider goes on the placed copy, not on the template, and is built from the template's
    // own mesh, so the measured height is that of the drawn surface.
    piece->addComponent<engine::MeshCollider>(prefab(stair)->getComponent<engine::MeshFilter>()->sharedMesh());
    // The ray starts at height 5, well above a piece that is at most 1 high, and falls straight
    // down, so it meets the stair from above.
    auto hit = engine::raycast(world, engine::Ray{Vec3(x, 5.0f, z), Vec3(0, -1, 0)});
    // A miss gives -1, far from the 0.75 and 1.0 that the callers expect at the middle and the
    // exit, so those checks fail on it.
    return hit ? hit->point.y : -1.0f;
}

// One stair at one turn. The two points are given in world axes after the turn: with yaw 90, +X
// becomes -Z, so the entry point (-0.45, 0, 0) of unturned "Stairs" becomes (0, 0, 0.45). Only x
// and z are used; the height is what gets measured.
struct StairCase {
    const char* name;
    float yaw;
    Vec3 low;   // a point by the entry side
    Vec3 high;  // a point by the exit side
};

// Drops a ray on three points of each turned stair: near the entry side, near the exit side and at
// the middle. A wrong turning direction swaps or displaces the low and high points and fails the
// first two checks.
TEST(PieceGeometry, StairsClimbTheWayTheGeneratorTurnsThem) {
    const StairCase cases[] = {
        {"Stairs", 0, {-0.45f, 0, 0}, {0.45f, 0, 0}},
        {"Stairs", 90, {0, 0, 0.45f}, {0, 0, -0.45f}},     // climbs towards -Z
        {"Stairs", -90, {0, 0, -0.45f}, {0, 0, 0.45f}},    // towards +Z
        {"Stairs", 180, {0.45f, 0, 0}, {-0.45f, 0, 0}},
        {"StairsAngular", 0, {-0.45f, 0, 0}, {0, 0, -0.45f}},
        {"StairsAngular", -90, {0, 0, -0.45f}, {0.45f, 0, 0}},
        {"RewerseStairsAngular", 0, {-0.45f, 0, 0}, {0, 0, 0.45f}},
        {"RewerseStairsAngular", 90, {0, 0, 0.45f}, {0.45f, 0, 0}},
    };
    for (const StairCase& c : cases) {
        // The points lie at 0.45, just inside the cell's edge at 0.5, so the ray lands on the
        // piece and not on its border.
        EXPECT_LT(surfaceHeight(c.name, c.yaw, c.low.x, c.low.z), 0.6f) << c.name << " " << c.yaw;
        EXPECT_NEAR(surfaceHeight(c.name, c.yaw, c.high.x, c.high.z), 1.0f, 1e-3f) << c.name << " " << c.yaw;
        // The middle is on the turning axis, so its height of 0.75 must come out the same at each
        // yaw.
        EXPECT_NEAR(surfaceHeight(c.name, c.yaw, 0.0f, 0.0f), 0.75f, 1e-3f) << c.name << " " << c.yaw;
    }
}

TEST(PieceGeometry, GroupedPiecesStayInsideTheirCell) {
    for (const char* name : {"flatGround", "cube", "Stairs", "StairsAngular", "RewerseStairsAngular", "Drabina", "Arrow",
                             "Basen", "WaterStart", "MagnesPsymbol"}) {
        const engine::Mesh* mesh = meshOf(*prefab(name));
        ASSERT_NE(mesh, nullptr) << name;
        // The bounds are in the mesh's own space, with the origin at the middle of the cell's
        // floor: x and z may run from -0.5 to 0.5 and y from 0 to 1. The 1e-4 of slack absorbs
        // float rounding.
        const engine::Bounds& b = mesh->bounds();
        EXPECT_GE(b.min.x, -0.5f - 1e-4f) << name;
        EXPECT_LE(b.max.x, 0.5f + 1e-4f) << name;
        EXPECT_GE(b.min.z, -0.5f - 1e-4f) << name;
        EXPECT_LE(b.max.z, 0.5f + 1e-4f) << name;
        EXPECT_GE(b.min.y, -1e-4f) << name;
        EXPECT_LE(b.max.y, 1.0f + 1e-4f) << name;
    }
}

TEST(PieceGeometry, EveryMeshCarriesNormalsUvsAndColoursPerVertex) {
    std::vector<std::string> names = pieceTemplateNames();
    for (const std::string& name : names) {
        for (auto* filter : prefab(name)->getComponentsInChildren<engine::MeshFilter>(true)) {
            const engine::Mesh& mesh = *filter->sharedMesh();
            EXPECT_GT(mesh.triangleCount(), 0u) << name;
            // Normals, uvs and colours are looked up with the same index as the vertex, so each
            // array needs exactly one entry per vertex.
            EXPECT_EQ(mesh.normals().size(), mesh.vertices().size()) << name;
            EXPECT_EQ(mesh.uvs().size(), mesh.vertices().size()) << name;
            EXPECT_EQ(mesh.colors().size(), mesh.vertices().size()) << name;
        }
    }
}

TEST(PieceGeometry, MergedFloorGroupKeepsEachPiecesColours) {
    const engine::Mesh* ground = meshOf(*prefab("flatGround"));
    const engine::Mesh* brick = meshOf(*prefab("cube"));
    // The brick is shifted one cell along X, as a neighbour on the same floor would be, while the
    // ground keeps the identity transform.
    engine::Mesh merged = engine::mergeIntoOne({{ground, 0, engine::Mat4(1.0f), nullptr},
                                                {brick, 0, glm::translate(engine::Mat4(1.0f), Vec3(1, 0, 0)), nullptr}});
    // The sum shows that vertices are kept as they are and not welded. With the parts appended in
    // the order given, the first colour must be the ground's and the last the brick's.
    ASSERT_EQ(merged.colors().size(), ground->vertices().size() + brick->vertices().size());
    EXPECT_EQ(merged.colors().front(), ground->colors().front());
    EXPECT_EQ(merged.colors().back(), brick->colors().back());
}

// Checks two things per triangle: that its winding agrees with the stored normal, and that the
// normal points away from the middle of the mesh's bounds.
TEST(PieceGeometry, FaceNormalsPointOutOfSolidPieces) {
    for (const char* name : {"cube", "flatGround", "Gift"}) {
        const engine::Mesh& mesh = *meshOf(*prefab(name));
        Vec3 centre = mesh.bounds().center();
        const auto& idx = mesh.indices(0);
        int outward = 0, total = 0;
        // Three indices in a row make one triangle, hence the step of 3.
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            Vec3 a = mesh.vertices()[idx[i]], b = mesh.vertices()[idx[i + 1]], c = mesh.vertices()[idx[i + 2]];
            Vec3 wound = glm::cross(b - a, c - a);
            // Counter-clockwise winding must agree with the stored normal.
            EXPECT_GT(glm::dot(wound, mesh.normals()[idx[i]]), 0.0f) << name;
            // The comparison counts as 0 or 1. It is positive when the triangle's centroid lies on
            // the side of the bounds' centre that its normal points to.
            outward += glm::dot(mesh.normals()[idx[i]], (a + b + c) / 3.0f - centre) > 0.0f;
            ++total;
        }
        // "Gift" is held to the winding check only; the share of outward faces is not asked of it.
        if (std::string(name) != "Gift") {
            // This is integer arithmetic: for 12 triangles the limit is 108 / 10 = 10, so at least
            // 11 must face outward.
            EXPECT_GT(outward, total * 9 / 10) << name;
        }
    }
}

// The hue (degrees) of a colour with a clear hue, or a negative number for
// a greyish one (white rims, grey sides).
float hueOf(const engine::Vec4& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    if (high <= 0.0f || (high - low) / high < 0.3f) return -1.0f;
    const float d = high - low;
    float h = high == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : high == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

std::vector<float> huesOf(const char* name) {
    std::vector<float> hues;
    for (const engine::Vec4& c : meshOf(*prefab(name))->colors())
        if (const float h = hueOf(c); h >= 0.0f) hues.push_back(h);
    return hues;
}

TEST(PieceGeometry, TheHintsRoadLooksLikeNoPlatformsArrow) {
    // A platform's arrow, its start sign and its bridge panel, against both
    // hint markers: every coloured face of a hint is far in hue from every
    // coloured face of a platform, so the two roads never read alike.
    std::vector<float> platform;
    for (const char* name : {"Arrow", "ArrowTEMP", "HorizontalPlatform"})
        for (float h : huesOf(name)) platform.push_back(h);
    ASSERT_FALSE(platform.empty());
    for (const char* name : {"hint1", "hintStairs1"}) {
        const std::vector<float> hint = huesOf(name);
        ASSERT_FALSE(hint.empty()) << name;
        for (float h : hint)
            for (float p : platform) {
                const float apart = std::min(std::fabs(h - p), 360.0f - std::fabs(h - p));
                EXPECT_GT(apart, 60.0f) << name << " hue " << h << " against a platform's " << p;
            }
        // Raised above the tile it marks (a platform's arrow lies on it), and
        // reaching back towards the cell before, where the last one's dots
        // join it into one road.
        const engine::Bounds& b = meshOf(*prefab(name))->bounds();
        EXPECT_GT(b.min.y, meshes::kGroundTop + 0.05f) << name;
        EXPECT_GT(b.max.z, 0.35f) << name;
        EXPECT_LT(b.min.z, -0.4f) << name;
        // Drawn see-through without depth, a face looking down would be
        // drawn over the magenta top it lies under: there is none.
        const engine::Mesh& mesh = *meshOf(*prefab(name));
        for (std::size_t sub = 0; sub < mesh.subMeshCount(); ++sub)
            for (std::uint32_t index : mesh.indices(sub)) EXPECT_GT(mesh.normals()[index].y, -0.5f) << name;
    }
}

}  // namespace
}  // namespace game
