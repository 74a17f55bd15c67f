// The play scene of a saved level-10 tower drawn by the desktop backend's
// GLES renderer at a phone's size (run under Xvfb with Mesa's software
// OpenGL), started by the game's own start-up code and read back once the
// level stands and the camera has made its opening turn. Checked, not
// pixel-exact: the tower's warm stone, brick and sand cover a good part of
// a frame whose backdrop (sky and hills) is cool, and the hero is drawn
// where the camera projects it: hiding the hero's drawers changes the
// pixels around that point and hardly anywhere else.
#include "app/game/GameSetup.h"
#include "app/game/StateHook.h"
#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/gles/FrameReadback.h"
#include "model/RandomSource.h"
#include "play/Main.h"

#include "FramePixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using render_test::Frame;
using render_test::Rgb;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kLevel = 10;
// A coarse step: the opening turn (at most 180 degrees at 60 per second)
// takes a few dozen frames instead of a few hundred.
constexpr double kFrameSeconds = 1.0 / 20.0;
constexpr int kFrameLimit = 400;

// The tower's pieces are warm (stone, brick, sand, wood); the backdrop is a
// blue sky over green hills, where blue always exceeds red.
bool warm(Rgb p) { return p.r > p.b + 10; }
bool brick(Rgb p) { return p.r > p.g + 25 && p.r > p.b + 40; }
bool lightRoad(Rgb p) { return p.r > 200 && p.g > 190 && p.r > p.b + 10; }

bool differs(Rgb a, Rgb b) { return render_test::distance(a, b) > 30; }

class PlaySceneRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / "tower-play-scene-render";
        std::filesystem::remove_all(folder_);
        {
            game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(7));
            game::MainState main;
            saved_ = game::startLevelAnew(main, game::SaveFolder{folder_.string()}, game::setLists(), kLevel).saves.ok;
        }
        engine::DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.dataDir = folder_.string();
        backend_ = new engine::DesktopBackend(options, "play scene render test");
        if (!backend_->usable()) return;
        int width = 0, height = 0;
        backend_->window().framebufferSize(width, height);
        backend_->glesRenderer()->setFramebufferSize(width, height);
        engine_ = new engine::Engine(backend_);
        game::setUpGame(*engine_, game::playStart());
        engine_->init();
        for (frames_ = 1; frames_ <= kFrameLimit && !levelStands(); ++frames_) engine_->frame(kFrameSeconds);
        engine_->frame(kFrameSeconds);
        facts_ = game::playStateFacts(*engine_);
        frame_ = std::make_unique<Frame>(engine::readFramebuffer(width, height));
        // The same view once more with the hero's drawers off (no time passes).
        setHeroDrawn(false);
        engine_->frame(0.0);
        withoutHero_ = std::make_unique<Frame>(engine::readFramebuffer(width, height));
        setHeroDrawn(true);
    }
    static void TearDownTestSuite() {
        frame_.reset();
        withoutHero_.reset();
        if (engine_ != nullptr) engine_->shutdown();
        delete engine_;  // the scene's GPU users go before the context
        engine_ = nullptr;
        delete backend_;
        backend_ = nullptr;
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override {
        ASSERT_TRUE(saved_) << "the level-10 save files could not be written";
        ASSERT_TRUE(backend_ != nullptr && backend_->usable()) << "needs a display (run under xvfb-run)";
        ASSERT_LE(frames_, kFrameLimit) << "the level did not stand within " << kFrameLimit << " frames";
        ASSERT_FALSE(frame_->empty());
    }

    static bool levelStands() {
        const game::Main* main = game::Main::immortal;
        if (main == nullptr || !main->firstDrawEND || main->LocalizeHero) return false;
        const game::PlayStateFacts facts = game::playStateFacts(*engine_);
        return facts.mergedGroups > 0 && facts.waitingGroups == 0;
    }

    static engine::GameObject* hero() {
        const game::Main* main = game::Main::immortal;
        return main != nullptr && main->tower ? game::sceneObject(engine_, main->tower->heroObject) : nullptr;
    }

    static void setHeroDrawn(bool drawn) {
        if (engine::GameObject* object = hero())
            for (engine::MeshRenderer* drawer : object->getComponentsInChildren<engine::MeshRenderer>())
                drawer->setEnabled(drawn);
    }

    static std::filesystem::path folder_;
    static bool saved_;
    static engine::DesktopBackend* backend_;
    static engine::Engine* engine_;
    static int frames_;
    static game::PlayStateFacts facts_;
    static std::unique_ptr<Frame> frame_;
    static std::unique_ptr<Frame> withoutHero_;
};

std::filesystem::path PlaySceneRender::folder_;
bool PlaySceneRender::saved_ = false;
engine::DesktopBackend* PlaySceneRender::backend_ = nullptr;
engine::Engine* PlaySceneRender::engine_ = nullptr;
int PlaySceneRender::frames_ = 0;
game::PlayStateFacts PlaySceneRender::facts_;
std::unique_ptr<Frame> PlaySceneRender::frame_;
std::unique_ptr<Frame> PlaySceneRender::withoutHero_;

TEST_F(PlaySceneRender, TheSavedLevelStandsMerged) {
    EXPECT_EQ(facts_.scene, 2);
    EXPECT_EQ(facts_.level, kLevel);
    EXPECT_GT(facts_.mergedGroups, 0);
    EXPECT_EQ(facts_.waitingGroups, 0);
    ASSERT_EQ(frame_->width(), kWidth);
    ASSERT_EQ(frame_->height(), kHeight);
}

TEST_F(PlaySceneRender, TheTowersColoursCoverAGoodPartOverACoolBackdrop) {
    // The top corners show the sky, never a piece.
    for (int x : {2, kWidth - 3}) EXPECT_FALSE(warm(frame_->at(x, kHeight - 3))) << "corner at x " << x;
    const double warmShare = frame_->share(warm);
    std::printf("warm %.3f, brick %.3f, light road %.3f of the frame\n", warmShare, frame_->share(brick),
                frame_->share(lightRoad));
    // The framing keeps the hero's floor clear of the machine buttons' column
    // at the left edge, so in portrait the tower stands a little narrower.
    EXPECT_GT(warmShare, 0.15) << "the tower covers too little of the frame";
    EXPECT_GT(frame_->share(brick), 0.03) << "no brick walls";
    EXPECT_GT(frame_->share(lightRoad), 0.03) << "no light road tiles";
}

TEST_F(PlaySceneRender, TheHeroIsDrawnWhereTheCameraProjectsIt) {
    ASSERT_TRUE(facts_.hero);
    const engine::Vec2 at = facts_.heroScreen;
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < kWidth && at.y < kHeight)
        << "the hero is off screen at (" << at.x << ", " << at.y << ")";
    // The figure stands on its cell's floor and is about one unit tall.
    const float unit = game::Main::immortal->cuurentSquarScreenHeight;
    ASSERT_GT(unit, 10.0f);
    const int left = int(at.x - unit), right = int(at.x + unit);
    const int bottom = int(at.y - unit), top = int(at.y + 2.0f * unit);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!differs(frame_->at(x, y), withoutHero_->at(x, y))) continue;
            const bool near = x >= left && x <= right && y >= bottom && y <= top;
            (near ? inside : outside) += 1;
        }
    }
    std::printf("hero at (%.0f, %.0f): %d pixels change near it, %d elsewhere\n", at.x, at.y, inside, outside);
    EXPECT_GT(inside, 200) << "hiding the hero changed little around (" << at.x << ", " << at.y << ")";
    EXPECT_LT(outside, inside / 10) << "the hero's pixels are not where the camera projects it";
}

}  // namespace
