// The one-cube mesh: each face's corners lie on its side of the cube and face
// outwards, faces towards brick neighbours are dropped, the tower's edge and
// the bottom follow their rules, and the component builds a mesh of its own.
#include "SceneFixture.h"

#include "HandTower.h"
#include "construction/QuadFaces.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Reads the position alone, so the geometry can be checked without texture data. The index is used
// as it comes: pass only values that quadTriangles returned.
Vec3 corner(std::uint32_t i) {
    const QuadCorner& c = quadCorners()[i];
    return Vec3(c.x, c.y, c.z);
}

// One row per face. The member pointer lets a single loop switch on one flag at a time, and axis
// serves directly as an index into a Vec3.
struct FaceCase {
    const char* name;
    bool QuadFaces::*face;
    int axis;     // 0 x, 1 y, 2 z
    float side;   // the plane the face lies in
};

const FaceCase kFaces[] = {
    {"front", &QuadFaces::front, 2, 0}, {"back", &QuadFaces::back, 2, 1},  {"top", &QuadFaces::top, 1, 1},
    {"bottom", &QuadFaces::bottom, 1, 0}, {"left", &QuadFaces::left, 0, 0}, {"right", &QuadFaces::right, 0, 1},
};

// All six flags are spelled out because a default QuadFaces already has faces switched on: the
// fixed order test sets just the bottom and gets six faces.
QuadFaces none() { return QuadFaces{false, false, false, false, false, false}; }

TEST(QuadFacesTable, EachFaceIsTwoTrianglesOnItsSideFacingOutwards) {
    for (const FaceCase& f : kFaces) {
        SCOPED_TRACE(f.name);
        QuadFaces only = none();
        only.*f.face = true;
        const std::vector<std::uint32_t> indices = quadTriangles(only);
        // An assertion that stops the test, since the loop below reads indices 0 to 5.
        ASSERT_EQ(indices.size(), 6u);
        Vec3 outward(0.0f);
        // The cube spans 0 to 1 on each axis, so side 1 points along the positive axis and side 0
        // along the negative one: front, at z = 0, gets (0, 0, -1).
        outward[f.axis] = f.side > 0.5f ? 1.0f : -1.0f;
        for (std::size_t t = 0; t < 6; t += 3) {
            const Vec3 a = corner(indices[t]), b = corner(indices[t + 1]), c = corner(indices[t + 2]);
            for (const Vec3& p : {a, b, c}) EXPECT_EQ(p[f.axis], f.side);
            // The cross product follows the winding, so swapping two corners would turn its sign.
            // A triangle without area would give 0 and fail as well.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(QuadFacesTable, FacesComeInTheirFixedOrder) {
    QuadFaces all;
    all.bottom = true;
    // Two triangles per face, six indices each. Faces share corners, for example 6 and 7 in the
    // second and third group, so six faces get by with corners 0 to 13 instead of 24 separate
    // ones.
    const std::vector<std::uint32_t> expected{0, 2, 1, 1, 2, 3,  4, 5, 6, 5, 7, 6,  6, 7, 8, 7, 9, 8,
                                              1, 3, 4, 3, 5, 4,  1, 11, 10, 1, 4, 11, 3, 12, 5, 5, 12, 13};
    EXPECT_EQ(quadTriangles(all), expected);
    EXPECT_TRUE(quadTriangles(none()).empty());
}

// A 3 x 3 x 3 tower with bricks everywhere except `open` cells.
std::unique_ptr<Tower> brickTower(std::vector<Coordinates> open = {}) {
    auto tower = emptyTower(3, 3, 3);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 3; ++x)
            for (std::int32_t z = 0; z < 3; ++z) tower->TowerMatrix(y, x, z).SpecialFunction.BRICK = true;
    // Must follow the fill, which would otherwise put the bricks back.
    for (const Coordinates& c : open) tower->at(c).SpecialFunction.BRICK = false;
    return tower;
}

// Gives gtest a list it can compare and print. The order must stay that of the expected lists in
// the tests below.
std::vector<bool> flags(const QuadFaces& f) { return {f.front, f.back, f.top, f.bottom, f.left, f.right}; }

TEST(QuadFacesRule, FacesTowardsBricksGoAndTheTowersEdgeAlwaysShows) {
    const auto tower = brickTower({Coordinates(2, 0, 0)});  // one open cell in a top corner
    struct Case {
        const char* name;
        Coordinates co;
        std::vector<bool> faces;  // front, back, top, bottom, left, right
    };
    // Coordinates are floor, x, z. Cell (1, 0, 0) shows front and left because it lies on the edge
    // at z = 0 and x = 0, and top because (2, 0, 0) is open. The bottom is the exception to the
    // edge rule: (0, 1, 1) lies on the lowest floor and still gets none.
    const Case cases[] = {
        {"centre, bricks all round", Coordinates(1, 1, 1), {false, false, false, false, false, false}},
        {"bottom floor centre", Coordinates(0, 1, 1), {false, false, false, false, false, false}},
        {"corner x = 0, z = 0 under the open cell", Coordinates(1, 0, 0), {true, false, true, false, true, false}},
        {"corner x = 2, z = 2", Coordinates(1, 2, 2), {false, true, false, false, false, true}},
        {"top floor centre", Coordinates(2, 1, 1), {false, false, true, false, false, false}},
        {"beside the open cell", Coordinates(2, 1, 0), {true, false, true, false, true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(flags(quadFaces(tower.get(), c.co)), c.faces) << c.name;
}

TEST(QuadFacesRule, WithoutATowerOrOutsideItTheFiveFacesAreBuilt) {
    const std::vector<bool> five{true, true, true, false, true, true};
    const auto tower = brickTower();
    EXPECT_EQ(flags(quadFaces(nullptr, Coordinates(1, 1, 1))), five);
    // The tower is solid brick, so a neighbour lookup would show up here: (1, 1, -1) has a brick
    // behind it at z = 0, yet keeps its back face.
    for (const Coordinates& outside : {Coordinates(3, 1, 1), Coordinates(-1, 1, 1), Coordinates(1, 7, 1),
                                       Coordinates(1, 1, -1), Coordinates(1, -1, 3)})
        EXPECT_EQ(flags(quadFaces(tower.get(), outside)), five);
}

// The component on a template copy, with its cell handed in before it starts.
engine::MeshFilter& quadOn(PlayScene& scene, const engine::GameObject& source, const Coordinates& co) {
    engine::GameObject* copy = scene.world().instantiate(source);
    copy->getComponent<QuadCreator>()->co = co;
    scene.frame();
    return *copy->getComponent<engine::MeshFilter>();
}

TEST(QuadCreator, BuildsItsCubeFromTheTowerOfTheControllerWithNormals) {
    PlayScene scene;
    // The component reads the tower through the controller, so it has to be in place before quadOn
    // runs a frame.
    scene.main().tower = brickTower();
    auto source = std::make_shared<engine::GameObject>("Quad");
    source->addComponent<QuadCreator>();

    const engine::Mesh& enclosed = *quadOn(scene, *source, Coordinates(1, 1, 1)).sharedMesh();
    // An enclosed cell keeps its full corner list and merely has no triangles.
    EXPECT_EQ(enclosed.vertices().size(), QuadCornerCount);
    EXPECT_EQ(enclosed.triangleCount(), 0u);

    const engine::MeshFilter& edgeHolder = quadOn(scene, *source, Coordinates(1, 0, 0));
    const engine::Mesh& edge = *edgeHolder.sharedMesh();
    // Front and left only: unlike in the rule test, the cell above is a brick here, so the top
    // goes too.
    EXPECT_EQ(edge.indices(0), quadTriangles(QuadFaces{true, false, false, false, true, false}));
    EXPECT_EQ(edge.normals().size(), QuadCornerCount);
    EXPECT_EQ(edge.uvs().size(), QuadCornerCount);
    EXPECT_NEAR(edge.uvs()[12].y, 0.0f, 1e-6f);
    EXPECT_NE(edgeHolder.gameObject()->getComponent<engine::MeshRenderer>(), nullptr);
    const QuadCreator& quad = *edgeHolder.gameObject()->getComponent<QuadCreator>();
    EXPECT_EQ(flags(QuadFaces{quad.front, quad.back, quad.top, quad.bottom, quad.left, quad.right}),
              flags(QuadFaces{true, false, false, false, true, false}));

    scene.main().tower.reset();
    // The same cell had no triangles inside the tower. Without one it gets five faces of two
    // triangles each.
    EXPECT_EQ(quadOn(scene, *source, Coordinates(1, 1, 1)).sharedMesh()->triangleCount(), 10u);
}

TEST(QuadCreator, NeverEditsTheMeshItsTemplateShares) {
    PlayScene scene;
    auto shared = boxMesh();
    const std::uint64_t version = shared->version();
    auto source = pieceTemplate("Quad", shared, {std::make_shared<engine::Material>("Piece")});
    source->addComponent<QuadCreator>();
    const engine::MeshFilter& holder = quadOn(scene, *source, Coordinates(0, 0, 0));
    EXPECT_NE(holder.sharedMesh(), shared);
    // Different pointers alone would not rule out an edit before the copy was made, hence the
    // version taken beforehand.
    EXPECT_EQ(shared->version(), version);
    EXPECT_EQ(holder.sharedMesh()->triangleCount(), 10u);
}

}  // namespace
}  // namespace game::testing
