// The finale's effect scaling: the end point's active looks shrink to a
// hundredth when it starts and from then on keep the size they were made
// with times the object's x scale, also after the object passed through a
// scale of 0; inactive looks and those inside the object's own tree are
// left alone.
#include "ui/ScaleEfect.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "play/EndEfect.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec3;

bool same(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-5f; }

TEST(ScaleEfect, EndPointLooksFollowTheObjectsScale) {
    engine::Engine engine;
    engine::GameObject* end = engine.world().createObject("ENDflatGround");
    auto* looks = end->addComponent<EndEfect>();
    looks->toxic = end->createChild("toxic");
    looks->toxic->transform().setLocalScale(Vec3(2.0f, 1.0f, 2.0f));
    looks->spectacular = end->createChild("spectacular");
    looks->spectacular->setActive(false);

    engine::GameObject* grower = engine.world().createObject("Grower");
    auto* scaler = grower->addComponent<ScaleEfect>();
    // A look inside the scaled object follows it anyway.
    engine::GameObject* inside = grower->createChild("ENDflatGround");
    auto* ownLooks = inside->addComponent<EndEfect>();
    ownLooks->toxic = inside->createChild("toxic");

    engine.frame(1.0 / 60.0);
    ASSERT_EQ(scaler->particles.size(), 1u);
    EXPECT_FLOAT_EQ(scaler->scale, 0.01f);
    EXPECT_TRUE(same(looks->toxic->transform().localScale(), Vec3(0.02f, 0.01f, 0.02f)));
    EXPECT_TRUE(same(looks->spectacular->transform().localScale(), Vec3(1.0f)));
    EXPECT_TRUE(same(ownLooks->toxic->transform().localScale(), Vec3(1.0f)));

    // Through nothing and back: no division by zero, the size comes back.
    for (float s : {0.0f, 0.5f, 3.0f}) {
        grower->transform().setLocalScale(Vec3(s, 1.0f, 1.0f));
        engine.frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(scaler->scale, s);
        EXPECT_TRUE(same(looks->toxic->transform().localScale(), Vec3(2.0f * s, s, 2.0f * s))) << s;
    }
    // An unchanged placement is not applied again.
    looks->toxic->transform().setLocalScale(Vec3(1.0f));
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(same(looks->toxic->transform().localScale(), Vec3(1.0f)));
}

}  // namespace
}  // namespace game
