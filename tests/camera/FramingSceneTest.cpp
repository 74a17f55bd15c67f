// The framing in a headless play scene, measured through the scene's own
// camera: on every screen of the table and for low and tall levels, the kept
// floors stay whole inside the safe area and clear of the in-game controls
// from the first frame through the localise turn; a turn of the phone, a
// change of the safe area and the view button frame the view again; a
// framed view holds while the hero walks and follows its floor on a tall
// level; taps leave it, a drag ends it; the zoom goes out to the framing
// and no further.
#include "CameraScene.h"
#include "ControlRects.h"

#include "camera/PlayFraming.h"

#include <algorithm>
#include <string>

namespace {

using camera_test::CameraScene;
using camera_test::controlsFor;
using camera_test::HeroCell;
using camera_test::inside;
using camera_test::overlaps;
using engine::Vec2;
using engine::Vec3;
using game::FramingRect;

struct Screen {
    const char* name;
    int width;
    int height;
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;  // insets, pixels

    engine::ScreenMetrics metrics() const {
        engine::ScreenMetrics m = engine::fullScreenMetrics(width, height);
        m.safeArea = engine::Rect{left, bottom, float(width) - left - right, float(height) - bottom - top};
        return m;
    }
};

const Screen kScreens[] = {
    {"9:21 portrait", 1080, 2520},
    {"540x960 window", 540, 960},
    {"390x844 @3x, notched", 1170, 2532, 0, 0, 102, 141},
    {"tablet 820x1180", 820, 1180},
    {"1280x720", 1280, 720},
    {"1920x1080", 1920, 1080},
    {"844x390 on its side", 844, 390},
    {"21:9 landscape", 2520, 1080},
};

struct Level {
    const char* name;
    int floors;
    int heroFloor;
};

const Level kLevels[] = {
    {"level 1", 1, 0},
    {"level 2", 2, 1},
    {"level 3", 3, 0},
    {"level 12, hero at the base", 12, 0},
    {"level 12, hero in the middle", 12, 6},
};

FramingRect safeAreaOf(const CameraScene& scene) {
    const engine::Rect& safe = scene.engine.screen().safeArea();
    return {safe.x, safe.y, safe.width, safe.height};
}

// The kept floors' box through the scene's camera; also whether every
// corner lies between the clip planes.
struct Seen {
    FramingRect bounds;
    bool withinClip = true;
};

Seen seenFloors(const CameraScene& scene, int lowest, int highest) {
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    Seen seen;
    for (float x : {-3.5f, 3.5f})
        for (float z : {-3.5f, 3.5f})
            for (float y : {float(lowest), float(highest + 1)}) {
                const Vec3 p = scene.camera->worldToScreen(Vec3(x, y, z));
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
                seen.withinClip = seen.withinClip && p.z > scene.camera->nearClip() && p.z < scene.camera->farClip();
            }
    seen.bounds = {left, bottom, right - left, top - bottom};
    return seen;
}

// Whole, inside the safe area, clear of every control: what the player sees.
::testing::AssertionResult framedWhole(const CameraScene& scene, int lowest, int highest) {
    const Seen seen = seenFloors(scene, lowest, highest);
    const FramingRect safe = safeAreaOf(scene);
    const FramingRect& b = seen.bounds;
    auto where = [&] {
        return " bounds " + std::to_string(b.x) + ", " + std::to_string(b.y) + " size " + std::to_string(b.width) +
               " x " + std::to_string(b.height);
    };
    if (!inside(b, safe, 0.5f)) return ::testing::AssertionFailure() << "outside the safe area:" << where();
    for (const FramingRect& c : controlsFor(safe))
        if (overlaps(b, c, 0.5f))
            return ::testing::AssertionFailure()
                   << "under a control at " << c.x << ", " << c.y << " size " << c.width << ":" << where();
    if (!seen.withinClip) return ::testing::AssertionFailure() << "cut by a clip plane";
    return ::testing::AssertionSuccess();
}

int lowestKept(const Level& level) { return level.floors <= 3 ? 0 : level.heroFloor; }
int highestKept(const Level& level) { return level.floors <= 3 ? level.floors - 1 : level.heroFloor; }

TEST(Framing, FirstFramingAndTheLocaliseTurnKeepTheFloorsWholeOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        for (const Level& level : kLevels) {
            const std::string what = std::string(screen.name) + ", " + level.name;
            CameraScene scene(screen.width, screen.height, level.floors, HeroCell{level.heroFloor, 1, 5});
            scene.backend.setScreen(screen.metrics());
            scene.step();
            EXPECT_TRUE(framedWhole(scene, lowestKept(level), highestKept(level))) << what << ", first frame";
            // The turn to the hero's corner (180 degrees here) sweeps every
            // yaw between: the floors stay whole all the way.
            int frames = 0;
            while (scene.main->LocalizeHero && frames < 1000) {
                scene.step();
                ++frames;
                EXPECT_TRUE(framedWhole(scene, lowestKept(level), highestKept(level))) << what << ", frame " << frames;
                if (HasFailure()) break;
            }
            ASSERT_FALSE(scene.main->LocalizeHero) << what;
            EXPECT_TRUE(scene.rotate->framed()) << what;
            // The zoom goes out exactly as far as the framing.
            EXPECT_EQ(scene.viewSize(), scene.main->ScreanorthographicSize) << what;
            if (HasFailure()) return;
        }
    }
}

TEST(Framing, TurningThePhoneOrChangingTheSafeAreaFramesTheViewAgain) {
    const Level level{"level 3", 3, 0};
    CameraScene scene(1080, 1920, level.floors, HeroCell{0, 1, 5});
    scene.step();
    scene.finishLocalising();
    const float portraitSize = scene.viewSize();
    const float portraitHeight = scene.pivotHeight();
    ASSERT_TRUE(framedWhole(scene, 0, 2));

    // The player drags and zooms in; then the phone turns.
    scene.backend.script().drag(scene.now(), Vec2(100, 960), Vec2(460, 1200), 3).wheel(scene.now() + 10, 5.0f);
    scene.step(12);
    ASSERT_LT(scene.viewSize(), portraitSize);
    ASSERT_FALSE(scene.rotate->framed());
    const Vec3 forward = scene.cameraObject->transform().forward();
    scene.backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    scene.step();
    EXPECT_TRUE(scene.rotate->framed());
    EXPECT_TRUE(framedWhole(scene, 0, 2)) << "landscape";
    EXPECT_EQ(scene.viewSize(), scene.main->ScreanorthographicSize);
    // The view keeps its direction: only the size and the height change.
    EXPECT_NEAR(glm::distance(forward, scene.cameraObject->transform().forward()), 0.0f, 1e-4f);
    const float landscapeHeight = scene.pivotHeight();
    scene.step(120);  // the framing holds: no glide back to the hero
    EXPECT_EQ(scene.pivotHeight(), landscapeHeight);

    // Back to portrait: the same framing as at the start.
    scene.backend.setScreen(engine::fullScreenMetrics(1080, 1920));
    scene.step();
    EXPECT_NEAR(scene.viewSize(), portraitSize, 1e-4f);
    EXPECT_NEAR(scene.pivotHeight(), portraitHeight, 1e-4f);

    // Insets appear without a change of size (a notch): framed for them.
    engine::ScreenMetrics notched = engine::fullScreenMetrics(1080, 1920);
    notched.safeArea = engine::Rect{0.0f, 102.0f, 1080.0f, 1920.0f - 102.0f - 141.0f};
    scene.backend.setScreen(notched);
    scene.step();
    EXPECT_TRUE(framedWhole(scene, 0, 2)) << "notched";
    EXPECT_NE(scene.pivotHeight(), portraitHeight);
}

TEST(Framing, TheViewButtonFramesTheViewAgainAfterADragAndAZoom) {
    // A tablet, where the tower once sat under the hint and menu buttons.
    CameraScene scene(820, 1180, 3, HeroCell{0, 1, 5});
    scene.step();
    scene.finishLocalising();
    const float size = scene.viewSize();
    const float height = scene.pivotHeight();
    const float yaw = scene.pivotYaw();

    scene.backend.script().mouseDrag(scene.now(), Vec2(400, 300), Vec2(700, 900), 6).wheel(scene.now() + 10, 10.0f);
    scene.step(14);
    scene.finishGlide();
    ASSERT_FALSE(framedWhole(scene, 0, 2));  // dragged and zoomed: cut off

    scene.main->LocalizeHero = true;  // what the view button does
    scene.finishLocalising();
    EXPECT_TRUE(framedWhole(scene, 0, 2));
    EXPECT_NEAR(scene.viewSize(), size, 1e-4f);
    EXPECT_NEAR(scene.pivotHeight(), height, 1e-4f);
    EXPECT_LT(camera_test::yawApart(scene.pivotYaw(), yaw), 1e-3f);
    EXPECT_TRUE(scene.rotate->framed());
}

TEST(Framing, AFramedViewHoldsWhileTheHeroWalksAndFollowsItsFloorOnATallLevel) {
    CameraScene scene(1280, 720, 12, HeroCell{6, 1, 5});
    scene.step();
    scene.finishLocalising();
    const float height = scene.pivotHeight();
    auto* hero = scene.hero->getComponent<game::YXZ>();

    // Steps across the floor: the view stays where it is.
    for (int step = 0; step < 4; ++step) {
        hero->realPosition.x += 1.0f;
        scene.step(20);
    }
    EXPECT_EQ(scene.pivotHeight(), height);
    EXPECT_TRUE(framedWhole(scene, 6, 6));

    // Up the stairs to floor 7: the view glides up one floor at five units
    // a second and frames that floor.
    scene.main->tower->heroPosition = game::shareCopy(game::Coordinates(7, 2, 5));
    hero->realPosition.y += 1.0f;
    scene.step(2);  // seen at the end of one frame, glided from the next
    EXPECT_NEAR(scene.pivotHeight(), height + 5.0f / 60.0f, 1e-4f);
    scene.finishGlide();
    EXPECT_NEAR(scene.pivotHeight(), height + 1.0f, 1e-4f);
    EXPECT_TRUE(framedWhole(scene, 7, 7));
    EXPECT_TRUE(scene.rotate->framed());

}

TEST(Framing, OnALevelKeptWholeClimbingAFloorMovesNothing) {
    CameraScene scene(1280, 720, 3, HeroCell{0, 1, 5});
    scene.step();
    scene.finishLocalising();
    const float height = scene.pivotHeight();
    scene.main->tower->heroPosition = game::shareCopy(game::Coordinates(1, 1, 5));
    scene.hero->getComponent<game::YXZ>()->realPosition.y += 1.0f;
    scene.step(60);
    EXPECT_EQ(scene.pivotHeight(), height);
    EXPECT_TRUE(framedWhole(scene, 0, 2));
}

TEST(Framing, TapsOnTheLevelKeepTheFramingAndADragEndsIt) {
    CameraScene scene(540, 960, 3, HeroCell{0, 1, 5}, false);
    scene.step();
    const float height = scene.pivotHeight();
    // A click held for a few frames, and a tap whose finger wanders 3 pixels.
    scene.backend.script().click(scene.now(), Vec2(270, 480), 6);
    scene.step(10);
    scene.backend.script().drag(scene.now(), Vec2(270, 480), Vec2(273, 477), 3);
    scene.step(4);
    scene.finishGlide();
    EXPECT_TRUE(scene.rotate->framed());
    EXPECT_NEAR(scene.pivotHeight(), height, 1e-4f);
    EXPECT_TRUE(framedWhole(scene, 0, 2));

    // A drag of 40 pixels is the player's: afterwards the hero stands at the
    // screen's vertical middle.
    scene.backend.script().drag(scene.now(), Vec2(270, 480), Vec2(270, 440), 4);
    scene.step(6);
    scene.finishGlide();
    EXPECT_FALSE(scene.rotate->framed());
    EXPECT_NEAR(scene.heroScreenY(), 480.0f, 1.0f);
}

TEST(Framing, ZoomGoesOutToTheFramingAndNoFurther) {
    for (const Screen& screen : {kScreens[1], kScreens[4]}) {
        CameraScene scene(screen.width, screen.height, 2, HeroCell{1, 1, 5}, false);
        scene.step();
        const float framed = scene.viewSize();
        for (int i = 0; i < 10; ++i) {
            scene.backend.script().wheel(scene.now(), 1.0f);
            scene.step();
        }
        ASSERT_LT(scene.viewSize(), framed) << screen.name;
        for (int i = 0; i < 40; ++i) {
            scene.backend.script().wheel(scene.now(), -1.0f);
            scene.step();
            EXPECT_LE(scene.viewSize(), framed) << screen.name;
        }
        EXPECT_EQ(scene.viewSize(), framed) << screen.name;
        EXPECT_TRUE(framedWhole(scene, 0, 1)) << screen.name;  // never dragged: still at the framing's height
    }
}

}  // namespace
