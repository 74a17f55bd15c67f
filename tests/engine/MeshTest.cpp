// Meshes, merging with matrices, and the render list built from drawers.
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/MeshMerge.h"
#include "engine/RenderListBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Vec3;

// A unit square in the plane through the origin spanned by a and b, facing a x b.
std::shared_ptr<engine::Mesh> square(Vec3 a, Vec3 b) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The corners run counter-clockwise as seen from the side that a x b points to. They must be
    // set before the triangles, because a mesh refuses indices past its current vertex count.
    mesh->setVertices({-0.5f * a - 0.5f * b, 0.5f * a - 0.5f * b, 0.5f * a + 0.5f * b, -0.5f * a + 0.5f * b});
    // Both triangles start at corner 0 and share the diagonal 0-2. For the first, the edges from
    // corner 0 are a and a + b, and a x (a + b) = a x b, which gives the promised facing.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->recalculateNormals();
    return mesh;
}

// A unit cube of six squares, with flat normals.
std::shared_ptr<engine::Mesh> cube() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * side;
            // The side's sign goes into u as well as n, so it cancels in w = n x u and u x w
            // equals n on both sides. With axis 0 and side -1, n = (-1,0,0), u = (0,-1,0) and w =
            // (0,0,1), and u x w is (-1,0,0) again. Without the sign in u the faces on the
            // negative sides would be wound inwards.
            const Vec3 u = axes[(axis + 1) % 3] * side;
            const Vec3 w = glm::cross(n, u);
            // Index of this face's first corner. Faces share no vertices, so every vertex belongs
            // to one direction and its recalculated normal stays flat.
            const auto base = std::uint32_t(v.size());
            const Vec3 c = n * 0.5f;
            for (Vec3 corner : {c - 0.5f * u - 0.5f * w, c + 0.5f * u - 0.5f * w, c + 0.5f * u + 0.5f * w,
                                c - 0.5f * u + 0.5f * w})
                v.push_back(corner);
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
        }
    }
    // By now there are 6 x 4 = 24 vertices and 6 x 6 = 36 indices, which make 12 triangles. Tests
    // below rely on that count and on the first six indices being one whole face.
    mesh->setVertices(v);
    mesh->setTriangles(idx);
    mesh->recalculateNormals();
    return mesh;
}

// Takes the normal from the winding of a triangle in sub-mesh 0 and ignores the stored normals, so
// tests can compare the two. The triangle must have an area: a zero cross product cannot be
// normalized.
Vec3 faceNormal(const engine::Mesh& m, std::size_t triangle) {
    const auto& i = m.indices(0);
    const auto& v = m.vertices();
    return glm::normalize(glm::cross(v[i[3 * triangle + 1]] - v[i[3 * triangle]], v[i[3 * triangle + 2]] - v[i[3 * triangle]]));
}

TEST(Mesh, RefusesInconsistentData) {
    engine::Mesh mesh;
    // Three vertices make 0 to 2 the valid indices, so the 3 below is the first one out of range.
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(mesh.setTriangles({0, 1, 3}));   // index past the end
    EXPECT_FALSE(mesh.setTriangles({0, 1}));      // not whole triangles
    EXPECT_FALSE(mesh.setNormals({{0, 0, 1}}));   // wrong length
    EXPECT_TRUE(mesh.setTriangles({0, 1, 2}));
    // Read after the last accepted change, so the increase checked below can only come from the
    // setVertices call that follows.
    const auto version = mesh.version();
    mesh.setVertices({{0, 0, 0}});                // the triangle no longer fits
    EXPECT_EQ(mesh.triangleCount(), 0u);
    EXPECT_GT(mesh.version(), version);
}

TEST(MeshMerge, MergedBrickLandsAtTrueHeightUnderItsGroup) {
    // A group of floors 20..29 stands at height 20; its pieces are placed
    // 20 lower so that the merged mesh, drawn relative to the group, lands
    // where the pieces belong.
    auto brick = cube();
    engine::World world;
    auto* group = world.createObject("combinePack_Brick_2");
    group->transform().setPosition(Vec3(0, 20, 0));
    auto* piece = world.createObject("Cube", group);
    // Positions are set in world space, so the piece really stands at y = 3 although its group is
    // at 20. Its localToWorld matrix then carries 3, not 23.
    piece->transform().setPosition(Vec3(1, 23 - 20, 2));

    const engine::Mesh merged = engine::mergeIntoOne({{brick.get(), 0, piece->transform().localToWorld(), nullptr}});
    ASSERT_EQ(merged.subMeshCount(), 1u);
    EXPECT_EQ(merged.triangleCount(), brick->triangleCount());
    const engine::Bounds& b = merged.bounds();
    // Drawing the merged mesh under the group applies the group's matrix once more: the centre at
    // y = 3 goes up by 20 to 23.
    const Vec3 center = Vec3(group->transform().localToWorld() * engine::Vec4(b.center(), 1.0f));
    EXPECT_NEAR(center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(center.y, 23.0f, 1e-5f);
    EXPECT_NEAR(center.z, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);
}

TEST(MeshMerge, NormalsFollowRotationAndNonUniformScale) {
    // A square in the plane x + y = 0 (normal along (1, 1, 0)).
    auto slope = square(glm::normalize(Vec3(-1, 1, 0)), Vec3(0, 0, 1));
    // For normals, a scale of (1, 2, 1) acts as (1, 1/2, 1): (1, 1, 0) becomes (1, 0.5, 0), which
    // has the direction (2, 1, 0). Applying the matrix itself would give (1, 2, 0).
    const engine::Mat4 stretch = glm::scale(engine::Mat4(1.0f), Vec3(1, 2, 1));
    const engine::Mesh merged = engine::mergeIntoOne({{slope.get(), 0, stretch, nullptr}});
    const Vec3 expected = glm::normalize(Vec3(2, 1, 0));  // inverse transpose, not the matrix itself
    for (const Vec3& n : merged.normals()) {
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
    }
    // The stretched corners must agree with the stored normals: the edges (-1, 2, 0) and (0, 0, 1)
    // have the cross product (2, 1, 0).
    EXPECT_NEAR(glm::dot(faceNormal(merged, 0), expected), 1.0f, 1e-5f);

    // A mirroring matrix keeps triangles facing the way their normals say.
    auto floorTile = square(Vec3(1, 0, 0), Vec3(0, 0, -1));  // faces +Y
    // Negating x alone gives a negative determinant, which reverses the winding. The merge has to
    // turn the index order round for such a matrix, or the dot product below would be -1.
    const engine::Mat4 mirror = glm::scale(engine::Mat4(1.0f), Vec3(-1, 1, 1));
    const engine::Mesh mirrored = engine::mergeIntoOne({{floorTile.get(), 0, mirror, nullptr}});
    EXPECT_NEAR(glm::dot(faceNormal(mirrored, 0), mirrored.normals()[0]), 1.0f, 1e-5f);
    EXPECT_NEAR(mirrored.normals()[0].y, 1.0f, 1e-5f);
}

TEST(MeshMerge, SubMeshesMergeIntoOneOrGroupByMaterial) {
    auto twoPart = std::make_shared<engine::Mesh>(*cube());
    // This has to be a copy, since the next line replaces the indices of sub-mesh 0 while the
    // second range is still needed.
    std::vector<std::uint32_t> all = twoPart->indices(0);
    // The first 6 indices are one face, 2 triangles; the other 30 become sub-mesh 1 with 10
    // triangles.
    twoPart->setTriangles(std::vector<std::uint32_t>(all.begin(), all.begin() + 6), 0);
    twoPart->setTriangles(std::vector<std::uint32_t>(all.begin() + 6, all.end()), 1);
    auto red = std::make_shared<engine::Material>("Red");
    auto blue = std::make_shared<engine::Material>("Blue");
    const engine::Mat4 id(1.0f);

    // Together the two parts give back the whole cube, 2 + 10 = 12 triangles, under a single
    // sub-mesh.
    const engine::Mesh one = engine::mergeIntoOne({{twoPart.get(), 0, id, nullptr}, {twoPart.get(), 1, id, nullptr}});
    EXPECT_EQ(one.subMeshCount(), 1u);
    EXPECT_EQ(one.triangleCount(), 12u);

    const auto grouped = engine::mergeByMaterial({{twoPart.get(), 0, id, red},
                                                  {twoPart.get(), 1, id, blue},
                                                  {twoPart.get(), 0, glm::translate(id, Vec3(2, 0, 0)), red},
                                                  {twoPart.get(), 7, id, blue}});  // no such sub-mesh: skipped
    // Sub-mesh i of the result belongs to materials[i], in the order the materials first appear.
    // Red gets 2 + 2 = 4 triangles from two copies of part 0, and blue gets 10 from part 1 alone.
    ASSERT_EQ(grouped.materials.size(), 2u);
    EXPECT_EQ(grouped.materials[0], red);
    EXPECT_EQ(grouped.mesh.triangleCount(0), 4u);
    EXPECT_EQ(grouped.mesh.triangleCount(1), 10u);
}

TEST(RenderList, DrawsActiveSwitchedOnDrawersSortedByMaterial) {
    auto mesh = cube();
    auto wall = std::make_shared<engine::Material>("Wall");
    auto road = std::make_shared<engine::Material>("Road");
    engine::World world;
    world.createObject("camera")->addComponent<engine::Camera>();
    // The drawers stay at the origin, where the camera is. They are still seen because the cube
    // reaches 0.5 in front of it, past the near distance of 0.3.
    auto place = [&](const char* name, const std::shared_ptr<engine::Material>& material) {
        auto* o = world.createObject(name);
        o->addComponent<engine::MeshFilter>(mesh);
        o->addComponent<engine::MeshRenderer>(material);
        return o;
    };
    // The materials alternate on purpose: drawn in the order of creation, wall, road, wall would
    // need two changes of material instead of one.
    place("w1", wall);
    place("r1", road);
    place("w2", wall);
    place("hidden", wall)->setActive(false);
    place("culled", road)->getComponent<engine::MeshRenderer>()->setEnabled(false);

    engine::RenderList list;
    engine::buildRenderList(world, engine::Vec2(1080, 1920), list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_TRUE(list.hasCamera);
    // Items of one material are next to each other: one change of material.
    int changes = 0;
    for (std::size_t i = 1; i < list.items.size(); ++i) changes += list.items[i].material != list.items[i - 1].material;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.stats().drawCalls, 3u);
    // Three cubes of 12 triangles each; the inactive and the switched-off drawer add nothing.
    EXPECT_EQ(list.stats().triangles, 36u);
}

// An orthographic camera at the origin looking down -z, 10 units high and
// 5.625 wide (a 1080 x 1920 screen), from 0.3 to 1000 units away.
TEST(RenderList, LeavesOutWhatTheCameraCannotSee) {
    auto mesh = cube();
    auto wall = std::make_shared<engine::Material>("Wall");
    engine::World world;
    world.createObject("camera")->addComponent<engine::Camera>()->setPixelSizeOverride(engine::Vec2(1080, 1920));
    // The view reaches 5 up and down and 2.8125 to each side, and the cube reaches 0.5 from its
    // centre. At height 5.6 its lower edge is at 5.1, outside; turned by 45 degrees its corner
    // reaches 0.707 down to 4.893, inside. At x = 3.4 the near edge is at 2.9, outside, while the
    // cube stretched to twice its width at -3.4 reaches -2.4, inside. The negative scales check
    // that swapped low and high edges do not upset the test.
    const struct {
        const char* what;
        Vec3 at;
        Vec3 scale;
        float turnDegrees;  // about the view axis
        bool drawn;
    } cases[] = {
        {"in front", {0, 0, -10}, {1, 1, 1}, 0, true},
        {"behind the camera", {0, 0, 10}, {1, 1, 1}, 0, false},
        {"beyond the far plane", {0, 0, -1001}, {1, 1, 1}, 0, false},
        {"above the top edge", {0, 5.6f, -10}, {1, 1, 1}, 0, false},
        {"turned so a corner reaches below the top edge", {0, 5.6f, -10}, {1, 1, 1}, 45, true},
        {"across the top edge", {0, 5.4f, -10}, {1, 1, 1}, 0, true},
        {"beside the right edge", {3.4f, 0, -10}, {1, 1, 1}, 0, false},
        {"mirrored, in front", {0, 0, -10}, {-1, 1, 1}, 0, true},
        {"mirrored, stretched across the left edge", {-3.4f, 0, -10}, {-2, 1, 1}, 0, true},
    };
    for (const auto& c : cases) {
        auto* o = world.createObject(c.what);
        o->transform().setPosition(c.at);
        o->transform().setLocalScale(c.scale);
        o->transform().setEulerDegrees(Vec3(0, 0, c.turnDegrees));
        o->addComponent<engine::MeshFilter>(mesh);
        o->addComponent<engine::MeshRenderer>(wall);
        engine::RenderList list;
        engine::buildRenderList(world, engine::Vec2(1080, 1920), list);
        EXPECT_EQ(list.items.size(), c.drawn ? 1u : 0u) << c.what;
        // Takes this case's drawer out before the next one, so that each count is 0 or 1 for its
        // own case alone.
        o->setActive(false);
    }
}

// A world seen by a camera at the origin looking down -z, with drawers of
// one cube mesh placed 10 units in front of it.
class LiveDrawers : public ::testing::Test {
protected:
    LiveDrawers() {
        world.createObject("camera")->addComponent<engine::Camera>()->setPixelSizeOverride(engine::Vec2(1080, 1920));
    }
    engine::GameObject* place(const char* name, const std::shared_ptr<engine::Material>& material,
                              engine::GameObject* parent = nullptr, float x = 0.0f) {
        auto* o = world.createObject(name, parent);
        // A world position, so a child lands 10 units in front of the camera wherever its parent
        // stands.
        o->transform().setPosition(Vec3(x, 0, -10));
        o->addComponent<engine::MeshFilter>(mesh);
        o->addComponent<engine::MeshRenderer>(material);
        return o;
    }
    engine::RenderList build() {
        engine::RenderList list;
        engine::buildRenderList(world, engine::Vec2(1080, 1920), list);
        return list;
    }
    std::vector<std::string> materialsDrawn() {
        std::vector<std::string> names;
        // The loop reads a member of the temporary list, which keeps the whole list alive until
        // the loop ends.
        for (const engine::DrawItem& item : build().items) names.push_back(item.material->name());
        return names;
    }

    std::shared_ptr<engine::Mesh> mesh = cube();
    std::shared_ptr<engine::Material> wall = std::make_shared<engine::Material>("Wall");
    engine::World world;
};

TEST_F(LiveDrawers, OnlyDrawersThatAreOnAndActiveAreVisited) {
    auto* floor = world.createObject("floor");
    auto* row = world.createObject("row", floor);
    for (int i = 0; i < 50; ++i) place("piece", wall, row);
    // Switched off two levels above the drawers and after they were added, so they have to leave
    // the visited ones through the hierarchy and not by their own switch.
    floor->setActive(false);
    place("switched off", wall)->getComponent<engine::MeshRenderer>()->setEnabled(false);
    place("shown", wall);
    auto* leaving = place("leaving", wall);

    engine::RenderList list = build();
    EXPECT_EQ(list.drawersVisited, 2u);
    EXPECT_EQ(list.items.size(), 2u);

    // Removal is asked for: not drawn any more, gone from the list at the
    // frame's end.
    leaving->destroy();
    // Between destroy() and endFrame() only the drawn items are checked; the visited count is
    // checked once the object is really gone.
    EXPECT_EQ(build().items.size(), 1u);
    world.endFrame();
    EXPECT_EQ(build().drawersVisited, 1u);

    floor->setActive(true);
    list = build();
    // The 50 pieces come back with their ancestor and join the one still shown.
    EXPECT_EQ(list.drawersVisited, 51u);
    EXPECT_EQ(list.items.size(), 51u);
    // This time the nearer ancestor goes inactive while the floor above it stays active.
    row->setActive(false);
    EXPECT_EQ(build().drawersVisited, 1u);
}

TEST_F(LiveDrawers, AnObjectDrawsByItsFirstDrawerAndHolderAsTheyChange) {
    auto road = std::make_shared<engine::Material>("Road");
    auto* object = world.createObject("object");
    auto* first = object->addComponent<engine::MeshRenderer>(wall);
    EXPECT_TRUE(materialsDrawn().empty());  // no holder yet
    auto* holder = object->addComponent<engine::MeshFilter>(mesh);
    EXPECT_EQ(materialsDrawn(), (std::vector<std::string>{"Wall"}));
    // A second drawer on the same object does not draw as well. It has no effect while the first
    // one exists, even while that one is switched off, and takes over only when the first is
    // removed.
    object->addComponent<engine::MeshRenderer>(road);
    EXPECT_EQ(materialsDrawn(), (std::vector<std::string>{"Wall"}));
    first->setEnabled(false);
    EXPECT_TRUE(materialsDrawn().empty());  // the first drawer is off: nothing
    first->setEnabled(true);
    EXPECT_TRUE(object->removeComponent(first));
    EXPECT_EQ(materialsDrawn(), (std::vector<std::string>{"Road"}));

    auto other = cube();
    holder->setSharedMesh(other);
    // The item must point at the new mesh in the very next list. With an empty list, at() throws
    // instead of reading past the end.
    EXPECT_EQ(build().items.at(0).mesh, other.get());
    EXPECT_TRUE(object->removeComponent(holder));
    EXPECT_TRUE(materialsDrawn().empty());
}

TEST_F(LiveDrawers, BlendedItemsAtOneDepthAndSilhouettesKeepTheTreeOrder) {
    // Made in another order than the tree's: the child of the first root
    // comes after the second root.
    auto material = [](const char* name) {
        // Each object gets a material named after it, so the names in the list tell which object
        // was drawn. The transparent blend mode makes these blended items, whose order matters on
        // screen.
        auto m = std::make_shared<engine::Material>(name);
        m->setBlend(engine::BlendMode::Transparent);
        return m;
    };
    auto* first = place("first", material("first"), nullptr, -1.0f);
    place("second", material("second"), nullptr, 1.0f);
    place("child", material("child"), first, 0.0f);
    int shade = 0;
    // Walks the roots in order and each subtree with its root included, so first gets 0.1, child
    // 0.2 and second 0.3. The camera's root has no drawer and uses up no shade.
    for (const auto& root : world.roots())
        for (auto* drawer : root->getComponentsInChildren<engine::MeshRenderer>())
            drawer->setSilhouette(engine::Vec4(float(++shade) / 10.0f, 0, 0, 1));

    const engine::RenderList list = build();
    std::vector<std::string> names;
    for (const engine::DrawItem& item : list.items) names.push_back(item.material->name());
    // All three lie at z = -10, so depth cannot decide and the tree does. The order of creation
    // would have been first, second, child.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "child", "second"}));
    ASSERT_EQ(list.silhouettes.size(), 3u);
    // Shades were handed out in tree order too.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(list.silhouettes[i].color.r, float(i + 1) / 10.0f);
}

TEST_F(LiveDrawers, TheSunIsTheFirstLiveLightInTreeOrder) {
    auto* first = world.createObject("first");
    auto* second = world.createObject("second");
    // The red value is the mark by which the checks below recognize the chosen light.
    auto light = [](engine::GameObject* at, float red) {
        auto* l = at->addComponent<engine::DirectionalLight>();
        l->color = engine::Vec3(red, 1, 1);
        return l;
    };
    auto* later = light(second, 0.2f);
    light(second, 0.3f);
    // Added last but first in the tree, because its parent comes before the object with the other
    // two lights. It therefore wins over both.
    auto* inner = light(first->createChild("inner"), 0.4f);
    EXPECT_FLOAT_EQ(build().light.color.r, 0.4f);
    inner->setEnabled(false);
    // The remaining two lights share one object, and the one added first is taken.
    EXPECT_FLOAT_EQ(build().light.color.r, 0.2f);
    // The first of one object's lights: switching it off and on again
    // changes nothing of that.
    later->setEnabled(false);
    EXPECT_FLOAT_EQ(build().light.color.r, 0.3f);
    later->setEnabled(true);
    EXPECT_FLOAT_EQ(build().light.color.r, 0.2f);
    // Turns off both remaining lights at once. The inner one is still switched off, so no live
    // light is left.
    second->setActive(false);
    EXPECT_EQ(build().light.color, engine::LightInfo{}.color);  // none: the default sun
}

}  // namespace
