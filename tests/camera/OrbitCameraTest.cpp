// The orbit camera in a headless play scene: the set-up at the framing's
// height, the localise sequence, drags by mouse and finger, controls and two
// fingers that must not turn it, the height limits, the glide to the hero
// after a drag and a change of screen size. (How well the framing fits each
// screen is FramingSceneTest's.)
#include "CameraScene.h"

#include "camera/OrbitRules.h"
#include "camera/PlayFraming.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using camera_test::CameraScene;
using camera_test::HeroCell;
using camera_test::yawApart;
using engine::Vec2;
using engine::Vec3;

// One glide step of the frame: at most 5/60 of a unit towards the centre.
constexpr float kGlideStep = 5.0f / 60.0f;

float framedHeight(const CameraScene& scene) {
    return game::playFraming(scene.engine, *scene.main, *scene.camera).centreHeight;
}

// Drags and their limits are told at the fitted view size (the footprint's
// diagonal across the screen's width).
void zoomToTheFit(CameraScene& scene) {
    scene.camera->setOrthographicSize(scene.main->fitScreanorthographicSize);
    scene.step();
}

int pivotsInWorld(const engine::World& world) {
    int count = 0;
    for (const auto& root : world.roots())
        if (root->name() == "pivot") ++count;
    return count;
}

TEST(OrbitCamera, SetsUpUnderAPivotAtTheFramingsHeight) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    ASSERT_NE(scene.pivot(), nullptr);
    EXPECT_EQ(scene.pivot()->name(), "pivot");
    EXPECT_EQ(scene.cameraObject->parent(), scene.pivot());
    // Set up at the framing's height for the hero's floor, and held there.
    const Vec3 at = scene.pivot()->transform().position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_NEAR(at.y, framedHeight(scene), 1e-4f);
    EXPECT_NEAR(at.y, 8.5f, 1.0f);  // about the hero's floor
    EXPECT_TRUE(scene.rotate->framed());
    EXPECT_TRUE(scene.rotate->targetSet);
    scene.step(30);
    EXPECT_EQ(scene.pivot()->transform().position().y, at.y);
    EXPECT_EQ(scene.rotate->yAngle, at.y);
    EXPECT_EQ(scene.rotate->xAngle, 0.0f);
    EXPECT_NEAR(scene.rotate->todownCorner, std::sqrt(32.0f), 1e-5f);
    // One floor of height, seen from 45 degrees down, on a 1920-pixel screen.
    EXPECT_NEAR(scene.main->cuurentSquarScreenHeight, 1920.0f / (2.0f * scene.viewSize()) * game::kSqrtHalf, 1e-2f);
    // At yaw 0 the camera looks from positive x and negative z.
    const Vec3 forward = scene.cameraObject->transform().forward();
    EXPECT_LT(forward.x, -0.4f);
    EXPECT_GT(forward.z, 0.4f);
    EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-5f);
}

TEST(OrbitCamera, LocaliseTurnsToTheComputedCornerAndEndsAtTheFramingsHeight) {
    // All four sides visible and the hero in the Q180 quarter only: yaw 180.
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5});
    scene.step();
    int frames = 1;
    float lastHeight = scene.pivotHeight();
    while (scene.main->LocalizeHero && frames < 1000) {
        lastHeight = scene.pivotHeight();
        scene.step();
        ++frames;
    }
    ASSERT_FALSE(scene.main->LocalizeHero);
    EXPECT_NEAR(lastHeight, framedHeight(scene), 1e-4f);  // held all through the turn
    // 180 degrees at 60 per second, less the last degree that snaps.
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_LT(yawApart(scene.pivotYaw(), 180.0f), 1e-3f);
    EXPECT_LT(yawApart(scene.rotate->xAngle, 180.0f), 1e-3f);
    EXPECT_NEAR(scene.pivotHeight(), framedHeight(scene), 1e-4f);  // and after it, with no glide
    EXPECT_TRUE(scene.rotate->framed());
    EXPECT_EQ(scene.viewSize(), scene.main->ScreanorthographicSize);
    EXPECT_FALSE(scene.rotate->zoomEnd || scene.rotate->rotateEND || scene.rotate->distanceEND);
    // Yaw 180 views from negative x and positive z.
    const Vec3 forward = scene.cameraObject->transform().forward();
    EXPECT_GT(forward.x, 0.4f);
    EXPECT_LT(forward.z, -0.4f);
}

TEST(OrbitCamera, LocaliseMovesTheHeightAtFiveUnitsPerSecond) {
    // Only +x/-z visible: yaw 0, so only the height has to change.
    CameraScene scene(1080, 1920, 30, HeroCell{20, 3, 2});
    scene.main->heroVisibleFrom.set("negativeX", false);
    scene.main->heroVisibleFrom.set("positiveZ", false);
    scene.step();
    scene.finishLocalising();
    const float from = scene.pivotHeight();
    scene.main->tower->heroPosition = game::shareCopy(game::Coordinates(10, 3, 2));
    scene.main->LocalizeHero = true;
    scene.step(60);
    EXPECT_NEAR(scene.pivotHeight(), from - 5.0f, 1e-3f);
    EXPECT_TRUE(scene.main->LocalizeHero);
    scene.finishLocalising();
    // The framing of floor 10 stands ten floors below that of floor 20.
    EXPECT_NEAR(scene.pivotHeight(), from - 10.0f, 1e-3f);
    EXPECT_NEAR(scene.pivotHeight(), framedHeight(scene), 1e-4f);
    EXPECT_LT(yawApart(scene.pivotYaw(), 0.0f), 1e-3f);
}

TEST(OrbitCamera, LocaliseWidensASmallViewAndCutsALargeOne) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5});
    scene.step();
    scene.finishLocalising();
    const float whole = scene.main->ScreanorthographicSize;

    scene.camera->setOrthographicSize(whole - 1.0f);
    scene.main->LocalizeHero = true;
    scene.step();
    EXPECT_NEAR(scene.viewSize(), whole - 1.0f + 2.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(scene.main->LocalizeHero);
    scene.finishLocalising();
    EXPECT_EQ(scene.viewSize(), whole);

    scene.camera->setOrthographicSize(whole + 3.0f);
    scene.main->LocalizeHero = true;
    scene.step();
    EXPECT_EQ(scene.viewSize(), whole);
    EXPECT_FALSE(scene.main->LocalizeHero);  // already turned and at the floor
}

TEST(OrbitCamera, DragAcrossTheFullWidthAtTheFittedViewTurnsHalfARound) {
    for (bool mouse : {true, false}) {
        CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
        scene.step();
        zoomToTheFit(scene);
        const float height = scene.pivotHeight();
        const Vec2 from(0.0f, 960.0f);
        const Vec2 to(1080.0f, 960.0f);
        if (mouse) scene.backend.script().mouseDrag(scene.now(), from, to, 10);
        else scene.backend.script().drag(scene.now(), from, to, 10);
        scene.step(11);  // press and ten moves, still held
        // A drag to the right turns the view the other way round the axis,
        // so the tower follows the finger.
        EXPECT_EQ(scene.rotate->xAngle, -180.0f) << (mouse ? "mouse" : "finger");
        EXPECT_LT(yawApart(scene.pivotYaw(), -180.0f), 1e-3f) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(scene.pivotHeight(), height);  // a level drag keeps the height
        scene.step(3);
        EXPECT_LT(yawApart(scene.pivotYaw(), -180.0f), 1e-3f);  // letting go keeps the yaw
    }
}

TEST(OrbitCamera, ControlsAndTwoFingersNeverTurnTheCamera) {
    const engine::Rect button{0.0f, 0.0f, 300.0f, 300.0f};
    struct Case {
        const char* what;
        bool mouse;
        Vec2 from;
        Vec2 to;
        float yaw;
    } const cases[] = {
        {"mouse pressed on a control", true, Vec2(150, 150), Vec2(1000, 150), 0.0f},
        {"finger pressed on a control", false, Vec2(150, 150), Vec2(1000, 150), 0.0f},
        // From the open view onto the control: the steps stop at its edge.
        {"finger sliding onto a control", false, Vec2(1000, 150), Vec2(100, 150),
         -(300.0f - 1000.0f) * 180.0f / 1080.0f},
        {"mouse sliding onto a control", true, Vec2(1000, 150), Vec2(100, 150), -(300.0f - 1000.0f) * 180.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
        scene.engine.input().setUiHitTest([&](Vec2 p) { return button.contains(p); });
        scene.step();
        zoomToTheFit(scene);
        if (c.mouse) scene.backend.script().mouseDrag(scene.now(), c.from, c.to, 9);
        else scene.backend.script().drag(scene.now(), c.from, c.to, 9);
        scene.step(12);
        EXPECT_NEAR(scene.rotate->xAngle, c.yaw, 1e-3f) << c.what;
        EXPECT_LT(yawApart(scene.pivotYaw(), c.yaw), 1e-3f) << c.what;
    }

    // Two fingers spread; then one lifts and the other moves on alone: it
    // began as part of the pinch, so it does not turn the camera either.
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    engine::Input& input = scene.engine.input();
    input.touchDown(0, Vec2(400, 960));
    input.touchDown(1, Vec2(700, 960));
    scene.step();
    input.touchMove(0, Vec2(300, 960));
    input.touchMove(1, Vec2(800, 960));
    scene.step();
    input.touchUp(1, Vec2(800, 960));
    scene.step(2);
    input.touchMove(0, Vec2(900, 900));
    scene.step();
    ASSERT_EQ(input.touchCount(), 1);
    ASSERT_EQ(input.touch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(scene.rotate->xAngle, 0.0f);
    EXPECT_LT(yawApart(scene.pivotYaw(), 0.0f), 1e-4f);
}

TEST(OrbitCamera, HeightLimitsStopThePivotAndWidenWithZoom) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    zoomToTheFit(scene);
    const float t = scene.rotate->todownCorner;
    auto dragAndHold = [&](Vec2 from, Vec2 to) {
        scene.backend.script().mouseDrag(scene.now(), from, to, 4);
        scene.step(5);
        const float held = scene.pivotHeight();
        scene.step(2);  // let go
        return held;
    };
    // Dragging down raises the camera, dragging up lowers it.
    const Vec2 top(540, 3000);
    const Vec2 bottom(540, -3000);
    EXPECT_FLOAT_EQ(dragAndHold(top, bottom), 12.0f + t);
    EXPECT_FLOAT_EQ(dragAndHold(bottom, top), -t);

    // Zoomed in by 3: the limits widen by half the visible height given up.
    scene.pinch->zoom(3.0f);
    scene.step();
    const float d = 3.0f / game::kSqrtHalf * 0.5f;
    EXPECT_NEAR(scene.rotate->diferenceheight, d, 1e-4f);
    EXPECT_NEAR(dragAndHold(bottom, top), -t - d, 1e-4f);
    EXPECT_NEAR(dragAndHold(top, bottom), 12.0f + t + d, 1e-4f);

    // Zooming back out pulls the pivot to the narrower limit at once.
    scene.pinch->zoom(-3.0f);
    scene.step();
    EXPECT_NEAR(scene.pivotHeight(), 12.0f + t, kGlideStep + 1e-4f);  // pulled in, then one glide step
    EXPECT_LE(scene.pivotHeight(), 12.0f + t + 1e-4f);
    EXPECT_EQ(scene.rotate->curentOrtographic, scene.viewSize());
}

TEST(OrbitCamera, GlidesAfterReleaseUntilTheHeroIsAtTheMiddle) {
    CameraScene scene(1080, 1920, 20, HeroCell{8, 1, 5}, false);
    scene.step();
    // Framed: the hero's floor is whole, the hero itself off the middle.
    ASSERT_TRUE(scene.rotate->framed());
    ASSERT_GT(std::fabs(scene.heroScreenY() - 960.0f), 20.0f);

    // Drag the tower down 300 pixels, then let go.
    scene.backend.script().drag(scene.now(), Vec2(540, 1200), Vec2(540, 900), 3);
    scene.step(5);
    EXPECT_FALSE(scene.rotate->framed());
    std::vector<float> heights{scene.pivotHeight()};
    while (!scene.rotate->targetSet && heights.size() < 1000) {
        scene.step();
        heights.push_back(scene.pivotHeight());
    }
    ASSERT_TRUE(scene.rotate->targetSet);
    // The drag raised the camera: it glides straight back down, no overshoot.
    for (std::size_t i = 1; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], heights[i - 1]);
        EXPECT_LE(heights[i - 1] - heights[i], kGlideStep + 1e-4f);
    }
    const float travelled = heights.front() - heights.back();
    EXPECT_GT(travelled, 1.0f);
    EXPECT_NEAR(static_cast<float>(heights.size() - 1), travelled / kGlideStep, 1.5f);
    EXPECT_NEAR(scene.heroScreenY(), 960.0f, 1.0f);

    // The hero climbs: the camera follows it to the middle again.
    auto* hero = scene.hero->getComponent<game::YXZ>();
    hero->realPosition.y += 2.0f;
    scene.step();
    EXPECT_FALSE(scene.rotate->targetSet);
    scene.finishGlide();
    EXPECT_NEAR(scene.heroScreenY(), 960.0f, 1.0f);
}

TEST(OrbitCamera, TurningThePhoneLaysTheViewOutAgainAtTheFraming) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    zoomToTheFit(scene);
    scene.backend.script().drag(scene.now(), Vec2(100, 960), Vec2(460, 960), 3).wheel(scene.now() + 10, 5.0f);
    scene.step(12);
    ASSERT_LT(scene.viewSize(), scene.main->ScreanorthographicSize);
    ASSERT_NEAR(scene.rotate->xAngle, -60.0f, 1e-3f);
    const Vec3 forward = scene.cameraObject->transform().forward();

    scene.backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    scene.step();
    EXPECT_EQ(scene.viewSize(), scene.main->ScreanorthographicSize);  // the zoom is undone
    EXPECT_NEAR(scene.main->fitScreanorthographicSize, 2.7842f, 1e-3f);
    EXPECT_EQ(scene.rotate->resolution, Vec2(1920, 1080));
    EXPECT_EQ(pivotsInWorld(scene.engine.world()), 1);
    EXPECT_EQ(scene.cameraObject->parent(), scene.pivot());
    const Vec3 after = scene.cameraObject->transform().forward();
    EXPECT_NEAR(glm::distance(forward, after), 0.0f, 1e-4f);  // same view direction
    EXPECT_NEAR(scene.pivotHeight(), framedHeight(scene), 1e-4f);  // framed again at once
    EXPECT_TRUE(scene.rotate->framed());
    EXPECT_TRUE(scene.rotate->targetSet);

    // The corners stay where they were: localising still views from -x/+z.
    scene.main->LocalizeHero = true;
    scene.finishLocalising();
    const Vec3 localised = scene.cameraObject->transform().forward();
    EXPECT_GT(localised.x, 0.4f);
    EXPECT_LT(localised.z, -0.4f);
}

}  // namespace
