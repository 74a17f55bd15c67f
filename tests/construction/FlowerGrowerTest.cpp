// The end point's plants grow from nothing to their scale times the
// multiplier, along a straight line at their speed, and stay there, wearing
// the mesh made for the size they grow to where there is one.
#include "SceneFixture.h"

#include "assets/PieceTemplates.h"
#include "construction/FlowerGrower.h"

#include <algorithm>
#include <cmath>

namespace game::testing {
namespace {

using engine::Vec3;

// Every test places an inactive plant in a fresh scene, switches it on, steps frames and reads
// back its scale, renderer or mesh. plantAt fills in the grower's multiplier and speed after
// adding the component, so the plant has to be inactive by then and may be switched on only once
// the test's own preparation is done.
engine::GameObject* plantAt(PlayScene& scene, const Vec3& scale, const Vec3& multiplier, float speed) {
    engine::GameObject* plant = scene.world().createObject("flower");
    plant->addComponent<engine::MeshFilter>(boxMesh());
    plant->addComponent<engine::MeshRenderer>();
    plant->transform().setLocalScale(scale);
    plant->setActive(false);  // placed hidden, like the end point's plants
    auto* grower = plant->addComponent<FlowerGrower>();
    grower->targetScaleMulti = multiplier;
    grower->transitionSpeed = speed;
    return plant;
}

TEST(FlowerGrower, GrowsAlongTheStraightLineAtItsSpeedAndStaysAtItsFullSize) {
    struct Case {
        Vec3 scale, multiplier;
        float speed;
    };
    const Case cases[] = {{Vec3(1.0f), Vec3(7.0f), 3.0f}, {Vec3(0.5f, 1.0f, 2.0f), Vec3(2.0f), 1.0f},
                          {Vec3(1.0f), Vec3(1.0f), 0.6f}};
    for (const Case& c : cases) {
        PlayScene scene;
        engine::GameObject* plant = plantAt(scene, c.scale, c.multiplier, c.speed);
        scene.frames(3);  // inactive: nothing happens
        EXPECT_EQ(plant->transform().localScale(), c.scale);

        plant->setActive(true);
        // The product is taken axis by axis: (0.5, 1, 2) times 2 gives (1, 2, 4), whose length is
        // about 4.58. The speed is measured along that diagonal, not on each axis.
        const Vec3 target = c.scale * c.multiplier;
        const float full = glm::length(target);
        const float step = c.speed * float(kFrameSeconds);
        int frames = 0;
        // The bound ends the loop for a plant that never reaches its target; the frame count below
        // then fails instead of the test hanging.
        while (frames < 1000) {
            scene.frame();
            ++frames;
            const Vec3 scale = plant->transform().localScale();
            EXPECT_NEAR(glm::length(scale), std::min(step * float(frames), full), 1e-4f) << "frame " << frames;
            EXPECT_NEAR(glm::length(glm::cross(scale, target)), 0.0f, 1e-3f);  // on the line from nothing
            // Exact equality is meant: the last step must land on the target itself, not merely
            // close to it.
            if (scale == target) break;
        }
        EXPECT_EQ(plant->getComponent<FlowerGrower>()->targetScale, target);
        // The small subtraction absorbs rounding when the target is a whole number of steps away:
        // 40.00001 would otherwise round up to 41 frames instead of 40.
        EXPECT_EQ(frames, int(std::ceil(full / step - 1e-4f)));
        scene.frames(5);
        EXPECT_EQ(plant->transform().localScale(), target);
        EXPECT_TRUE(plant->getComponent<engine::MeshRenderer>()->enabled());
    }
}

TEST(FlowerGrower, LeavesADrawerThatCullingSwitchedOffAsItWas) {
    PlayScene scene;
    engine::GameObject* plant = plantAt(scene, Vec3(1.0f), Vec3(2.0f), 1.0f);
    plant->getComponent<engine::MeshRenderer>()->setEnabled(false);
    plant->setActive(true);
    scene.frame();
    EXPECT_FALSE(plant->getComponent<engine::MeshRenderer>()->enabled());
    // A computed target shows that the grower did run, so the drawer is not off merely because
    // nothing happened.
    EXPECT_EQ(plant->getComponent<FlowerGrower>()->targetScale, Vec3(2.0f));
}

TEST(FlowerGrower, WearsTheMeshMadeForTheSizeItGrowsTo) {
    PlayScene scene;
    auto sevenfold = boxMesh(2);
    // The path is built from the object's name and its multiplier, so it must match the "flower"
    // and 7 used by plantAt.
    scene.engine.assets().addMesh(grownPlantMeshPath("flower", 7.0f), sevenfold);
    engine::GameObject* grown = plantAt(scene, Vec3(1.0f), Vec3(7.0f), 3.0f);
    engine::GameObject* twice = plantAt(scene, Vec3(1.0f), Vec3(2.0f), 1.0f);  // no mesh for that size
    const auto own = twice->getComponent<engine::MeshFilter>()->sharedMesh();
    grown->setActive(true);
    twice->setActive(true);
    scene.frame();
    EXPECT_EQ(grown->getComponent<engine::MeshFilter>()->sharedMesh(), sevenfold);
    EXPECT_EQ(twice->getComponent<engine::MeshFilter>()->sharedMesh(), own);
}

}  // namespace
}  // namespace game::testing
