// The view fit, the zoom input, the background pictures and the frame
// pacing in a headless play scene, and screens of zero size.
#include "CameraScene.h"

#include "camera/FitImageToScrean.h"
#include "engine/MeshComponents.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using camera_test::CameraScene;
using camera_test::HeroCell;
using engine::Vec2;
using engine::Vec3;

TEST(ScreenFit, FitsTheViewAtStartAndMovesTheCameraToTheOriginOnce) {
    struct Case {
        int width;
        int height;
        bool alreadySet;  // a later play scene of the same run
        float fit;        // the footprint's diagonal across the width
    } const cases[] = {
        {1080, 1920, false, 8.7995f},
        {1920, 1080, false, 2.7842f},
        {1080, 1920, true, 8.7995f},
    };
    for (const Case& c : cases) {
        CameraScene scene(c.width, c.height, 12, HeroCell{8, 1, 5}, false);
        scene.main->zoom = true;
        scene.main->firstCameraSet = c.alreadySet;
        scene.cameraObject->transform().setPosition(Vec3(2.0f, 3.0f, 4.0f));
        scene.step();
        EXPECT_FALSE(scene.main->zoom);
        EXPECT_TRUE(scene.main->firstCameraSet);
        EXPECT_NEAR(scene.main->fitScreanorthographicSize, c.fit, 1e-3f) << c.width;
        // The framing's size: the farthest the zoom goes out, wider than
        // the fit (the floor's corners keep clear of the screen's edges).
        const float whole = scene.main->ScreanorthographicSize;
        EXPECT_EQ(scene.viewSize(), whole);
        EXPECT_GT(whole, c.fit) << c.width;
        EXPECT_NEAR(scene.camera->nearClip(), -(whole + 14.0f), 1e-3f);
        EXPECT_NEAR(scene.camera->farClip(), whole + 14.0f, 1e-3f);
        // The pivot stands on the axis; the camera sits on it unless it was
        // already placed by an earlier scene of the run.
        const Vec3 at = scene.cameraObject->transform().position();
        EXPECT_NEAR(at.x, c.alreadySet ? 2.0f : 0.0f, 1e-5f);
        EXPECT_NEAR(at.z, c.alreadySet ? 4.0f : 0.0f, 1e-5f);
    }
}

TEST(ScreenFit, FrameRateIsAskedForWithoutVerticalSync) {
    CameraScene scene;
    scene.engine.framePacing().vSyncCount = 1;
    scene.engine.framePacing().targetFrameRate = 30;
    scene.step();
    EXPECT_EQ(scene.engine.framePacing().vSyncCount, 0);
    EXPECT_EQ(scene.engine.framePacing().targetFrameRate, 60);
}

TEST(PinchZoom, FingersAndWheelStepTheViewWithinItsLimits) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    const float whole = scene.main->ScreanorthographicSize;

    // 100 pixels further apart in one frame: one unit in.
    scene.backend.script().pinch(scene.now(), Vec2(540, 960), 200.0f, 300.0f, 1);
    scene.step(2);
    EXPECT_NEAR(scene.viewSize(), whole - 1.0f, 1e-4f);
    EXPECT_TRUE(scene.main->zoom);
    scene.step(2);
    // Pinched together far past the whole-tower size: stops at it.
    scene.backend.script().pinch(scene.now(), Vec2(540, 960), 300.0f, 20.0f, 1);
    scene.step(2);
    EXPECT_EQ(scene.viewSize(), whole);
    scene.step(2);

    // A finger on the screen and a wheel step in the same frame: no zoom.
    scene.backend.script().tap(scene.now(), Vec2(540, 960), 3).wheel(scene.now() + 1, 4.0f);
    scene.step(4);
    EXPECT_EQ(scene.viewSize(), whole);
    scene.step(2);

    // Wheel in as far as it goes, then out: always within (1, whole].
    float smallest = whole;
    for (int i = 0; i < 80; ++i) {
        scene.backend.script().wheel(scene.now(), 1.0f);
        scene.step();
        smallest = std::min(smallest, scene.viewSize());
        EXPECT_GT(scene.viewSize(), 1.0f);
    }
    EXPECT_LT(smallest, 1.3f + 1e-4f);  // the last step that fits, 0.3 above 1 at most
    for (int i = 0; i < 80; ++i) {
        scene.backend.script().wheel(scene.now(), -1.0f);
        scene.step();
        EXPECT_LE(scene.viewSize(), whole);
    }
    EXPECT_EQ(scene.viewSize(), whole);

    // A step that would end at 1 or below is dropped whole.
    scene.camera->setOrthographicSize(1.2f);
    scene.pinch->zoom(0.3f);
    EXPECT_EQ(scene.viewSize(), 1.2f);

    // While the camera localises the hero the zoom input is ignored.
    scene.camera->setOrthographicSize(whole);
    scene.main->LocalizeHero = true;
    scene.backend.script().wheel(scene.now(), 3.0f);
    scene.step();
    EXPECT_EQ(scene.viewSize(), whole);
}

std::vector<std::string> drawnMeshes(const engine::Engine& engine) {
    std::vector<std::string> names;
    for (const engine::DrawItem& item : engine.renderList().items) names.push_back(item.mesh->name);
    return names;
}

bool drawn(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Backgrounds, PortraitOrLandscapeSetFillsTheViewBehindTheTower) {
    CameraScene scene(1080, 1920, 12, HeroCell{8, 1, 5}, false);
    scene.step();
    auto* backgrounds = scene.cameraObject->findChild(game::BackgroundHolderName)->getComponent<game::fitImageToScrean>();
    ASSERT_NE(backgrounds, nullptr);
    auto check = [&](bool portrait) {
        for (engine::GameObject* p : {backgrounds->tloA, backgrounds->tloB, backgrounds->tloC})
            EXPECT_EQ(p->activeSelf(), portrait) << p->name();
        for (engine::GameObject* p : {backgrounds->tloHA, backgrounds->tloHB, backgrounds->tloHC})
            EXPECT_EQ(p->activeSelf(), !portrait) << p->name();
        const std::vector<std::string> names = drawnMeshes(scene.engine);
        EXPECT_EQ(drawn(names, "BackgroundPortraitSky"), portrait);
        EXPECT_EQ(drawn(names, "BackgroundLandscapeSky"), !portrait);

        // The sky covers the whole view, just inside the far plane ...
        engine::GameObject* sky = portrait ? backgrounds->tloA : backgrounds->tloHA;
        const engine::Bounds& box = sky->getComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        const Vec3 low = scene.camera->worldToScreen(sky->transform().transformPoint(box.min));
        const Vec3 high = scene.camera->worldToScreen(sky->transform().transformPoint(box.max));
        const Vec2 screen = scene.camera->pixelSize();
        EXPECT_LE(low.x, 0.0f);
        EXPECT_LE(low.y, 0.0f);
        EXPECT_GE(high.x, screen.x);
        EXPECT_GE(high.y, screen.y);
        EXPECT_LT(low.z, scene.camera->farClip());
        // ... and behind every part of the tower that is in view.
        int inView = 0;
        for (float x : {-3.5f, 3.5f})
            for (float z : {-3.5f, 3.5f})
                for (float y = -1.0f; y <= 13.0f; y += 0.5f) {
                    const Vec3 p = scene.camera->worldToScreen(Vec3(x, y, z));
                    if (p.x < 0.0f || p.x > screen.x || p.y < 0.0f || p.y > screen.y) continue;
                    ++inView;
                    EXPECT_LT(p.z, low.z - 1.0f) << x << " " << y << " " << z;
                }
        EXPECT_GT(inView, 0);
    };
    check(true);
    scene.pinch->zoom(4.0f);
    scene.step();
    check(true);  // zoomed in, still filled

    scene.backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    scene.step();
    EXPECT_EQ(backgrounds->screnaWidth, 1920);
    EXPECT_EQ(backgrounds->screnaHeight, 1080);
    check(false);
}

TEST(ScreenFit, ZeroScreenSizesKeepEveryFigureFinite) {
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    struct Size {
        int width;
        int height;
    } const sizes[] = {{0, 0}, {0, 1920}, {1080, 0}};
    for (const Size& size : sizes) {
        CameraScene scene(size.width, size.height, 12, HeroCell{8, 1, 5});
        scene.backend.script()
            .mouseDrag(300, Vec2(0, 0), Vec2(500, 500), 5)
            .drag(320, Vec2(10, 10), Vec2(300, 400), 4)
            .wheel(330, 2.0f)
            .pinch(340, Vec2(0, 0), 10.0f, 80.0f, 3);
        for (int frame = 0; frame < 400; ++frame) {
            scene.step();
            const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) + " frame " +
                                   std::to_string(frame);
            ASSERT_TRUE(std::isfinite(scene.viewSize()) && scene.viewSize() > 0.0f) << at;
            ASSERT_TRUE(std::isfinite(scene.camera->nearClip()) && std::isfinite(scene.camera->farClip())) << at;
            ASSERT_TRUE(finite(scene.pivot()->transform().position())) << at;
            ASSERT_TRUE(finite(scene.cameraObject->transform().position())) << at;
            ASSERT_TRUE(finite(scene.cameraObject->transform().eulerDegrees())) << at;
            ASSERT_TRUE(std::isfinite(scene.main->cuurentSquarScreenHeight)) << at;
            ASSERT_TRUE(std::isfinite(scene.main->fitScreanorthographicSize)) << at;
            ASSERT_TRUE(finite(scene.rotate->centerPos)) << at;
            ASSERT_TRUE(std::isfinite(scene.rotate->xAngle) && std::isfinite(scene.rotate->yAngle)) << at;
        }
        EXPECT_FALSE(scene.main->LocalizeHero) << size.width << "x" << size.height;

        // The window comes back: the view is fitted to it.
        scene.backend.setScreen(engine::fullScreenMetrics(1080, 1920));
        scene.step();
        EXPECT_GT(scene.viewSize(), 8.7995f);  // framed, wider than the fit
        EXPECT_EQ(scene.viewSize(), scene.main->ScreanorthographicSize);
        EXPECT_GT(scene.main->cuurentSquarScreenHeight, 0.0f);
    }
}

}  // namespace
