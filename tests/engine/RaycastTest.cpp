// Camera projection and ray casts: world-to-screen and back, nearest hit,
// layers, inactive objects, child colliders and mesh colliders.
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/MeshMerge.h"
#include "engine/Raycast.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

// The game's cell marker: carried by the parent of the collider a tap hits.
class Cell : public engine::ComponentOf<Cell> {
public:
    int x = 0;
};

// Common scene for the ray tests. The camera stands at z = 10 and looks down the negative z axis.
// Its half height of 5 units over 1000 pixels gives 100 pixels per unit, so the centre pixel looks
// along x = 0, y = 0.
class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() {
        auto* cameraObject = world.createObject("Main Camera");
        cameraObject->transform().setPosition(Vec3(0, 0, 10));
        camera = cameraObject->addComponent<engine::Camera>();
        camera->setOrthographicSize(5.0f);
        // Fixes the view size, since no window reports one here; the pixel positions in the tests
        // depend on it.
        camera->setPixelSizeOverride(Vec2(1000, 1000));
    }

    // Makes an object with a default box collider, which reaches 0.5 from its centre. The position
    // is set in world space after the parent is given, so a parent does not shift the box.
    engine::GameObject* box(const char* name, Vec3 at, engine::GameObject* parent = nullptr) {
        auto* o = world.createObject(name, parent);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>();
        return o;
    }

    // Declared before the camera pointer because the world owns the camera object; the pointer is
    // valid as long as the fixture.
    engine::World world;
    engine::Camera* camera = nullptr;
    const Vec2 center{500, 500};
};

TEST_F(RaycastTest, NearestHitComesFirst) {
    // The farther box is created first, so returning hits in creation order would fail.
    auto* back = box("back", Vec3(0, 0, -3));
    auto* front = box("front", Vec3(0, 0, 0));
    const auto hit = engine::raycastFromMainCamera(world, center);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, front);
    // The box centred at z = 0 is entered through its near face at z = 0.5, whose normal points
    // back at the camera.
    EXPECT_NEAR(hit->point.z, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-4f);

    const auto all = engine::raycastAll(world, camera->screenPointToRay(center));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].object, back);
    EXPECT_LT(all[0].distance, all[1].distance);

    // Off to the side the ray misses both.
    EXPECT_FALSE(engine::raycastFromMainCamera(world, Vec2(900, 500)));
}

TEST_F(RaycastTest, IgnoredLayerInactiveAndDisabledCollidersAreSkipped) {
    // The target lies deepest. The other four boxes' fronts are nearer, at z = 0.5, -1.5 and -3.5
    // for the three that must be skipped, so a single one wrongly counted would become the nearest
    // hit.
    auto* back = box("back", Vec3(0, 0, -6));
    auto* plant = box("plant", Vec3(0, 0, 0));
    plant->setLayer(engine::layerFromName("Ignore Raycast"));
    auto* hiddenParent = world.createObject("hidden");
    box("marker", Vec3(0, 0, -2), hiddenParent);
    // Deactivates the parent and not the box itself: the collider has to be skipped because of its
    // ancestor's state.
    hiddenParent->setActive(false);
    box("switchedOff", Vec3(0, 0, -4))->getComponent<engine::BoxCollider>()->setEnabled(false);

    const auto hit = engine::raycastFromMainCamera(world, center);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, back);

    // A mask naming only the plants' layer finds the plant.
    const auto plants = engine::raycast(world, camera->screenPointToRay(center),
                                        engine::maskOf(engine::layers::kIgnoreRaycast));
    ASSERT_TRUE(plants);
    EXPECT_EQ(plants->object, plant);
}

TEST_F(RaycastTest, HitThroughChildColliderReachesTheCellInTheParent) {
    auto* piece = world.createObject("piece");
    piece->addComponent<Cell>()->x = 4;
    box("collider", Vec3(0, 0, 0), piece);
    const auto hit = engine::raycastFromMainCamera(world, center);
    ASSERT_TRUE(hit);
    // The hit names the object that carries the collider, not the one with the marker, so game
    // code has to climb with getComponentInParent to find the cell.
    EXPECT_EQ(hit->object->parent(), piece);
    EXPECT_EQ(hit->object->getComponent<Cell>(), nullptr);
    ASSERT_NE(hit->object->getComponentInParent<Cell>(), nullptr);
    EXPECT_EQ(hit->object->getComponentInParent<Cell>()->x, 4);
}

TEST_F(RaycastTest, MeshColliderOfAMergedGroup) {
    auto tile = std::make_shared<engine::Mesh>();
    // A unit square in the z = 0 plane, wound counterclockwise as seen from the camera on the
    // positive z side.
    tile->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    tile->setTriangles({0, 1, 2, 0, 2, 3});
    const engine::Mat4 right = glm::translate(engine::Mat4(1.0f), Vec3(2, 0, 0));
    // The merge bakes the shift of 2 along x into the vertices. Together with the group's y = 1,
    // the tile ends up around (2, 1, 0) in the world.
    auto merged = std::make_shared<engine::Mesh>(engine::mergeIntoOne({{tile.get(), 0, right, nullptr}}));

    auto* group = world.createObject("group");
    group->transform().setPosition(Vec3(0, 1, 0));
    group->addComponent<engine::MeshFilter>(merged);
    group->addComponent<engine::MeshCollider>();  // uses the holder's mesh

    // At 100 pixels per unit this is pixel (700, 600): 500 + 2 * 100 across and 500 + 1 * 100 up.
    // The conversion to Vec2 drops the depth.
    const Vec3 tileCenter = camera->worldToScreen(Vec3(2, 1, 0));
    const auto hit = engine::raycastFromMainCamera(world, Vec2(tileCenter));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, group);
    EXPECT_FALSE(engine::raycastFromMainCamera(world, center));  // the origin is empty now
}

TEST_F(RaycastTest, NegativeNearPlaneSeesBehindTheCameraPosition) {
    camera->gameObject()->transform().setPosition(Vec3(0, 0, 0));
    // The camera looks toward negative z from the origin, so the box at z = 5 is behind it. A near
    // plane of -22.8 moves the start of the visible range to z = 22.8, and the ray meets the box
    // on its way.
    camera->setNearClip(-22.8f);
    camera->setFarClip(22.8f);
    auto* behind = box("behind", Vec3(0, 0, 5));
    const auto hit = engine::raycastFromMainCamera(world, center);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, behind);
}

TEST(Camera, WorldToScreenAndBackOnATiltedCamera) {
    engine::World world;
    auto* pivot = world.createObject("pivot");
    // The turn of the pivot and the tilt of the camera combine, so a projection that ignored the
    // parent's rotation would fail. From the local offset (0, 10, 10), a pitch of -45 degrees aims
    // the camera at the pivot.
    pivot->transform().setEulerDegrees(Vec3(0, 30, 0));
    auto* cameraObject = world.createObject("camera", pivot);
    cameraObject->transform().setLocalPosition(Vec3(0, 10, 10));
    cameraObject->transform().setLocalEulerDegrees(Vec3(-45, 0, 0));
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->setPixelSizeOverride(Vec2(1080, 1920));
    camera->setOrthographicSize(8.7995f);
    camera->setNearClip(-22.8f);
    camera->setFarClip(22.8f);

    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(3, 7, -2), Vec3(-3, 20, 3)}) {
        const Vec3 screen = camera->worldToScreen(p);
        const engine::Ray ray = camera->screenPointToRay(Vec2(screen));
        // The ray through the point's screen position passes through the point.
        const Vec3 toPoint = p - ray.origin;
        // Takes away the part of the vector that runs along the ray; what remains is the distance
        // from the ray's line. This holds for a direction of length one.
        const Vec3 offAxis = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(offAxis), 1e-3f);
        // The z from worldToScreen carries the depth, so the same three numbers lead back to the
        // one point and not just to its ray.
        const Vec3 back = camera->screenToWorld(screen);
        EXPECT_LT(glm::length(back - p), 1e-3f);
    }
    // Screen y grows upward; one world unit of height covers
    // 1920 / (2 * 8.7995) * cos 45 pixels at this tilt.
    const float up = camera->worldToScreen(Vec3(0, 1, 0)).y - camera->worldToScreen(Vec3(0, 0, 0)).y;
    // 1920 / 17.599 is about 109.1 pixels per unit across the view axis; times 0.7071 for the tilt
    // gives about 77.1.
    EXPECT_NEAR(up, 1920.0f / (2.0f * 8.7995f) * 0.70710677f, 1e-2f);
    // The middle of the screen is the camera's axis.
    EXPECT_NEAR(camera->worldToScreen(cameraObject->transform().position()).x, 540.0f, 1e-2f);
}

// A minimised window (no width or no height) or a zero view size must not
// turn the projection into infinities.
TEST(Camera, DegenerateViewsStayFinite) {
    // The first three cases remove the width, the height or both; the fourth has a view height of
    // zero and the fifth has near equal to far. Each would bring a zero into a divisor of a plain
    // orthographic matrix.
    struct Case {
        int width, height;
        float size, nearClip, farClip;
    } const cases[] = {{0, 1920, 8.8f, -22.8f, 22.8f}, {1080, 0, 8.8f, -22.8f, 22.8f}, {0, 0, 8.8f, -1, 1},
                       {1080, 1920, 0.0f, -22.8f, 22.8f}, {1080, 1920, 8.8f, 3.0f, 3.0f}};
    for (const Case& c : cases) {
        engine::Engine engine;
        // No pixel size override is set, so the camera has to work with the size reported here.
        // The report comes before beginFrame, and both come before the projection is read.
        engine.screen().report(engine::fullScreenMetrics(c.width, c.height));
        engine.screen().beginFrame();
        auto* camera = engine.world().createObject("camera")->addComponent<engine::Camera>();
        camera->setOrthographicSize(c.size);
        camera->setNearClip(c.nearClip);
        camera->setFarClip(c.farClip);
        const engine::Mat4 projection = camera->projectionMatrix();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(projection[i][j])) << c.width << "x" << c.height;
        // Checked as well as the matrix, because the step from clip space to pixels uses the view
        // size again.
        const Vec3 screen = camera->worldToScreen(Vec3(1, 2, 3));
        EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y) && std::isfinite(screen.z));
    }
}

}  // namespace
