// Transforms: local and world placement, parent changes, the Euler convention
// and the turning helpers the camera and hero rely on.
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

// Compares component by component within a tolerance, because placements pass through rotation
// maths and pick up rounding. The default of 1e-4 suits coordinates of this size.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, ChildWorldPlacementFollowsParent) {
    engine::World world;
    auto* parent = world.createObject("parent");
    auto* child = world.createObject("child", parent);
    parent->transform().setLocalPosition(Vec3(1, 2, 3));
    parent->transform().setLocalEulerDegrees(Vec3(0, 90, 0));
    parent->transform().setLocalScale(Vec3(2));
    // The world position is the parent's position plus the scaled and turned local one: (1, 0, 0)
    // becomes (2, 0, 0), then (0, 0, -2), and added to (1, 2, 3) gives (1, 2, 1).
    child->transform().setLocalPosition(Vec3(1, 0, 0));

    // Yaw 90 takes +X to -Z; scale 2 doubles the offset.
    expectNear(child->transform().position(), Vec3(1, 2, 1));
    // Forward is local -Z, which a yaw of 90 takes to -X. Its length stays 1 although the parent
    // is scaled by 2.
    expectNear(child->transform().forward(), Vec3(-1, 0, 0));

    // Moving the parent afterwards must refresh the cached child matrix.
    parent->transform().setLocalPosition(Vec3(0, 10, 0));
    expectNear(child->transform().position(), Vec3(0, 10, -2));
}

TEST(Transform, SetWorldPositionKeepsParent) {
    engine::World world;
    auto* parent = world.createObject("parent");
    parent->transform().setLocalPosition(Vec3(5, 0, 0));
    parent->transform().setLocalEulerDegrees(Vec3(0, 180, 0));
    auto* child = world.createObject("child", parent);
    // The world position is converted into the parent's space: the offset from the parent is (-4,
    // 1, 1), and undoing the yaw of 180 negates x and z, giving a local (4, 1, -1).
    child->transform().setPosition(Vec3(1, 1, 1));
    EXPECT_EQ(child->parent(), parent);
    expectNear(child->transform().position(), Vec3(1, 1, 1));
    expectNear(child->transform().localPosition(), Vec3(4, 1, -1));
}

TEST(Transform, ReparentingKeepsOrDropsWorldPlacement) {
    engine::World world;
    auto* a = world.createObject("a");
    auto* b = world.createObject("b");
    b->transform().setLocalPosition(Vec3(0, 3, 0));
    b->transform().setLocalEulerDegrees(Vec3(0, 90, 0));
    auto* item = world.createObject("item", a);
    item->transform().setLocalPosition(Vec3(2, 0, 0));

    // Keeping the world placement rewrites the local one. Under b, lifted by 3 and yawed by 90, it
    // becomes (0, -3, 2), while the world position stays (2, 0, 0).
    ASSERT_TRUE(item->setParent(b, true));
    expectNear(item->transform().position(), Vec3(2, 0, 0));
    EXPECT_NEAR(engine::angleBetweenDegrees(item->transform().rotation(), Quat(1, 0, 0, 0)), 0.0f, 1e-3f);

    // Here the local values stay and the world placement follows them. As a sits unturned at the
    // origin, local and world positions must agree.
    ASSERT_TRUE(item->setParent(a, false));
    expectNear(item->transform().localPosition(), item->transform().position());

    // A cycle is refused and changes nothing.
    ASSERT_TRUE(b->setParent(a));
    // With b now under a, accepting this would close a loop. The count of 2 below is item and b.
    EXPECT_FALSE(a->setParent(b));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->childCount(), 2u);
}

TEST(Transform, EulerDegreesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {30, 45, 0}, {10, 200, 350}, {45, 315, 0}, {80, 10, 20}};
    for (const Vec3& degrees : cases) {
        const Vec3 back = engine::toEulerDegrees(engine::eulerDegrees(degrees));
        // Compares rotations, not the three angles, since different angle triples can describe the
        // same rotation.
        EXPECT_LT(engine::angleBetweenDegrees(engine::eulerDegrees(back), engine::eulerDegrees(degrees)), 1e-2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // A yaw of -90 is reported as 270, as the camera's yaw count expects.
    EXPECT_NEAR(engine::toEulerDegrees(engine::eulerDegrees(Vec3(0, -90, 0))).y, 270.0f, 1e-3f);
}

TEST(Transform, TurningAndMovingTowardsStopExactly) {
    const Quat from = engine::eulerDegrees(Vec3(0, 0, 0));
    const Quat to = engine::eulerDegrees(Vec3(0, 90, 0));
    const Quat step = engine::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(engine::angleBetweenDegrees(from, step), 30.0f, 1e-3f);
    // Only 60 degrees remain, less than the step of 100, so the result is the target itself and
    // the comparison can be exact.
    EXPECT_EQ(engine::rotateTowards(step, to, 100.0f), to);

    expectNear(engine::moveTowards(Vec3(0), Vec3(0, 10, 0), 4.0f), Vec3(0, 4, 0));
    EXPECT_EQ(engine::moveTowards(Vec3(0), Vec3(0, 1, 0), 4.0f), Vec3(0, 1, 0));
}

TEST(Transform, LookAtPointsForwardAtTarget) {
    engine::World world;
    auto* marker = world.createObject("marker");
    marker->transform().setPosition(Vec3(1, 0, 1));
    // The direction is taken from the current position, so the position is set first: (1, 0, 5)
    // minus (1, 0, 1) points along +Z.
    marker->transform().lookAt(Vec3(1, 0, 5));
    expectNear(marker->transform().forward(), Vec3(0, 0, 1));
    expectNear(marker->transform().up(), Vec3(0, 1, 0));
}

}  // namespace
