// The template layouts the game's rules rely on: tap colliders on a child of
// the object that carries the cell component, the named parts that machines
// and effects switch, and the clickable cabin in front of a stop's marker.
#include "AssetsFixture.h"

#include "assets/PieceTemplates.h"
#include "engine/Colliders.h"
#include "engine/Raycast.h"
#include "engine/World.h"

#include <cmath>

namespace game {
namespace {

using engine::Vec3;
using testing::meshOf;
using testing::prefab;

// Templates whose collider must sit on a child called "Collider", a name the test looks up
// literally.
const char* const kTappable[] = {"inRange", "inRangeStairs", "inRangeDrabina", "Gift", "GiftSpecial", "CLICABLEarea"};

TEST(TemplateLayout, TappableTemplatesHoldTheirColliderOnADirectChild) {
    for (const char* name : kTappable) {
        auto root = prefab(name);
        // Asking for the base type rules out a collider of any kind on the root, not just a box.
        EXPECT_EQ(root->getComponent<engine::Collider>(), nullptr) << name;
        engine::GameObject* child = root->findChild("Collider");
        ASSERT_NE(child, nullptr) << name;
        EXPECT_NE(child->getComponent<engine::BoxCollider>(), nullptr) << name;
    }
}

TEST(TemplateLayout, NoTemplateHasAColliderOnItsRoot) {
    for (const std::string& name : pieceTemplateNames()) {
        auto root = prefab(name);
        EXPECT_EQ(root->getComponent<engine::Collider>(), nullptr) << name;
        // Each collider must be exactly one level below the root. A ray hit reports the object
        // with the collider, so one step to its parent then reaches the root, as the two ray tests
        // at the end of these tests do.
        for (engine::Collider* c : root->getComponentsInChildren<engine::Collider>(true))
            EXPECT_EQ(c->gameObject()->parent(), root.get()) << name;
    }
}

// One expected part: active is the part's own switch, whatever its parents' state, and hasMesh is
// false for a part that exists without anything to draw.
struct NamedPart {
    const char* prefab;
    const char* child;
    bool active;
    bool hasMesh;
};

TEST(TemplateLayout, NamedPartsExistWithTheirStartingState) {
    const NamedPart parts[] = {
        {"Magnes", "magesObject", true, true},      {"Magnes", "effect", false, true},
        {"Zapadnia", "ZapadniaObject", true, true}, {"Zapadnia", "Sound", true, false},
        {"BasenZapadnia", "ZapadniaObject", true, true}, {"BasenZapadnia", "Sound", true, false},
        {"ENDflatGround", "toxic", true, true},     {"ENDflatGround", "spectacular", false, true},
        {"Hero", "takeEffect", false, true},
    };
    for (const NamedPart& p : parts) {
        engine::GameObject* child = prefab(p.prefab)->findChild(p.child);
        ASSERT_NE(child, nullptr) << p.prefab << "/" << p.child;
        EXPECT_EQ(child->activeSelf(), p.active) << p.prefab << "/" << p.child;
        EXPECT_EQ(meshOf(*child) != nullptr, p.hasMesh) << p.prefab << "/" << p.child;
    }
    // Compared by instance with the shared material, so a lookalike copy would not pass.
    auto* poles = prefab("Magnes")->findChild("magesObject")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(poles->material(), testing::gameAssets().getMaterial("Materials/Black").asset);
}

TEST(TemplateLayout, TrapdoorFlapSwingsDownWhenTurnedMinus90AboutZ) {
    for (const char* name : {"Zapadnia", "BasenZapadnia"}) {
        engine::World world;
        engine::GameObject* door = world.instantiate(*prefab(name), nullptr, Vec3(0.0f));
        engine::GameObject* flap = door->findChild("ZapadniaObject");
        // These bounds are in the flap's own space and do not change when it turns, so the same
        // edge point serves for the closed and the opened position.
        const engine::Bounds& closed = meshOf(*flap)->bounds();
        Vec3 farEdge(closed.max.x, 0.0f, 0.0f);
        Vec3 hinge = flap->transform().position();
        EXPECT_NEAR(flap->transform().transformPoint(farEdge).y, hinge.y, 1e-4f) << name;
        // A turn of -90 about Z takes +X to -Y. An edge at (L, 0, 0) from the hinge moves to (0,
        // -L, 0): straight below it, with x equal to the hinge's. The check below needs L to be
        // more than 0.5.
        flap->transform().setLocalEulerDegrees(Vec3(0, 0, -90));
        Vec3 opened = flap->transform().transformPoint(farEdge);
        EXPECT_LT(opened.y, hinge.y - 0.5f) << name;
        EXPECT_NEAR(opened.x, hinge.x, 1e-3f) << name;
    }
}

// A ray from the game's view (45 degrees down from a corner) through a stop
// where the cabin stands must meet the cabin's body, not the stop's marker.
TEST(TemplateLayout, CabinBodyStandsInFrontOfTheStopMarker) {
    // Marker and cabin share one position, so the ray could meet either; which one it meets first
    // is what the test decides.
    engine::World world;
    world.instantiate(*prefab("inRange"), nullptr, Vec3(0.0f));
    engine::GameObject* cabin = world.instantiate(*prefab("CLICABLEarea"), nullptr, Vec3(0.0f));
    // The horizontal part (-1, -1) has length sqrt(2), equal to the drop, which gives the 45
    // degrees.
    Vec3 direction = glm::normalize(Vec3(-1.0f, -std::sqrt(2.0f), -1.0f));
    for (float offset : {-0.3f, 0.0f, 0.3f}) {
        // Moving by (offset, -offset) is at right angles to the ray's horizontal heading (-1, -1),
        // so the three rays pass through the middle and to either side of it.
        Vec3 target(offset, 0.08f, -offset);
        // Starting 20 units back along the ray puts the origin about 14.2 above the floor, clear
        // of both objects.
        engine::Ray ray{target - direction * 20.0f, direction};
        auto hit = engine::raycast(world, ray);
        ASSERT_TRUE(hit.has_value()) << offset;
        EXPECT_EQ(hit->object->parent(), cabin) << offset;
    }
}

// The marker stands away from the world's origin and the ray falls 0.1 off its middle on both
// axes, so the collider must have moved along with the placed copy.
TEST(TemplateLayout, MarkerTapsSelectTheMarkersOwnRoot) {
    engine::World world;
    engine::GameObject* marker = world.instantiate(*prefab("inRange"), nullptr, Vec3(2.0f, 3.0f, 1.0f));
    engine::Ray down{Vec3(2.1f, 10.0f, 1.1f), Vec3(0, -1, 0)};
    auto hit = engine::raycast(world, down);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->parent(), marker);
}

}  // namespace
}  // namespace game
