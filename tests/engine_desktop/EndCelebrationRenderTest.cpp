// The end of a level drawn by the desktop backend's GLES renderer (run under
// Xvfb with Mesa's software OpenGL), in a portrait phone's window and in a
// landscape one: level 1 is played to its end by the automatic player, by
// taps, and read back once the end cell's plants have grown (the flower
// sevenfold, the tree twofold) and before the level-end panel opens. The
// plants are the flat bush and the lavender forked tree that, as a box
// tree, once grew into a plain purple block over the tower and the hero.
// Hiding the plants' drawers shows what the plants cover: there they must
// show plant colours in many shades, never one flat colour; hiding the
// hero's shows what is the hero: it must be on screen where the camera
// projects it, in its silhouette's colour where the grown bush stands in
// front of it. With TOWER_RENDER_SHOTS naming a folder, the frames are
// written there as PNGs to look at.
#include "app/game/GameSetup.h"
#include "app/game/StateHook.h"
#include "app/game/autoplay/AutoplayHands.h"
#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/Screenshot.h"
#include "engine/backend/gles/FrameReadback.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/Main.h"

#include "FramePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

using render_test::distance;
using render_test::Frame;
using render_test::Rgb;

constexpr double kFrameSeconds = 1.0 / 20.0;
constexpr int kFrameLimit = 2000;
// After the end is reached: both plants have grown (4.1 s), the level-end
// panel (at 5 s) is not up yet.
constexpr double kGrowingSeconds = 4.5;

// The hero's silhouette colour as the game gives it (a light orange).
const Rgb kSilhouette{255, 199, 128};
bool silhouetteColoured(Rgb p) { return distance(p, kSilhouette) < 12; }
// Leaves are green, teal, blue or lavender (green or blue above red);
// trunks, stems and blossoms are the rest of a plant's colours.
bool leafy(Rgb p) { return std::max(p.g, p.b) > p.r + 8; }

struct Shape {
    int width, height;
};

class EndCelebration : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        name_ = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        folder_ = std::filesystem::temp_directory_path() / ("tower-end-celebration-" + name_);
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(saveLevelOne());
        engine::DesktopOptions options;
        options.width = shape.width;
        options.height = shape.height;
        options.dataDir = folder_.string();
        backend_ = std::make_unique<engine::DesktopBackend>(options, "end celebration render test");
        ASSERT_TRUE(backend_->usable()) << "needs a display (run under xvfb-run)";
        backend_->window().framebufferSize(width_, height_);
        backend_->glesRenderer()->setFramebufferSize(width_, height_);
        engine_ = std::make_unique<engine::Engine>(backend_.get());
        game::setUpGame(*engine_, game::playStart());
        engine_->init();
        game::autoplay::startAutoplay(*engine_, &run_);
    }
    void TearDown() override {
        if (engine_) engine_->shutdown();
        engine_.reset();  // the scene's GPU users go before the context
        backend_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Level 1 from seed 1, its end cell given the flat bush and the
    // lavender forked tree (which that seed chooses there anyway).
    bool saveLevelOne() {
        game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(1));
        game::MainState main;
        const game::SaveFolder folder{folder_.string()};
        const game::DecorationCatalogue catalogue = game::setLists();
        if (!game::startLevelAnew(main, folder, catalogue, 1).saves.ok) return false;
        game::Field& end = main.tower->at(main.tower->End);
        end.flower = {0, indexOf(catalogue.listOfdraw, "Bush_03c")};
        end.flower2 = {5, indexOf(catalogue.listOfdrawC_5, "Blue_Tree_07c")};
        return game::writeTowerFile(folder, *main.tower).ok;
    }
    static std::int32_t indexOf(const std::vector<game::objectTOdraw>& list, const std::string& name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].draw == name) return std::int32_t(i);
        ADD_FAILURE() << name << " is not in its catalogue list";
        return 0;
    }

    engine::GameObject* endPlant(bool tree) const {
        const game::Main* main = game::Main::immortal;
        if (main == nullptr || !main->tower) return nullptr;
        const game::Field& end = main->tower->at(main->tower->End);
        return game::sceneObject(engine_.get(), tree ? end.flowerObject2 : end.flowerObject);
    }
    engine::GameObject* hero() const {
        const game::Main* main = game::Main::immortal;
        return main != nullptr && main->tower ? game::sceneObject(engine_.get(), main->tower->heroObject) : nullptr;
    }
    static void setDrawn(engine::GameObject* object, bool drawn) {
        if (object == nullptr) return;
        for (engine::MeshRenderer* drawer : object->getComponentsInChildren<engine::MeshRenderer>())
            drawer->setEnabled(drawn);
    }

    // Plays to the end, lets the plants grow and reads the frame back, then
    // the same view without the plants and without the hero.
    void playToTheGrownEnd() {
        int frame = 0;
        for (; frame < kFrameLimit && !(endPlant(false) != nullptr && endPlant(false)->activeSelf()); ++frame)
            engine_->frame(kFrameSeconds);
        ASSERT_LT(frame, kFrameLimit) << "the automatic player did not reach the end";
        for (int i = 0; i < int(kGrowingSeconds / kFrameSeconds); ++i) engine_->frame(kFrameSeconds);
        facts_ = game::playStateFacts(*engine_);
        ASSERT_FALSE(facts_.endPanel) << "the level-end panel is up already";
        silhouetteCalls_ = backend_->glesRenderer()->lastStats().silhouetteCalls;
        shown_ = std::make_unique<Frame>(engine::readFramebuffer(width_, height_));
        keep("end");
        for (bool tree : {false, true}) setDrawn(endPlant(tree), false);
        engine_->frame(0.0);
        withoutPlants_ = std::make_unique<Frame>(engine::readFramebuffer(width_, height_));
        keep("end-without-plants");
        for (bool tree : {false, true}) setDrawn(endPlant(tree), true);
        setDrawn(hero(), false);
        engine_->frame(0.0);
        withoutHero_ = std::make_unique<Frame>(engine::readFramebuffer(width_, height_));
        for (bool tree : {false, true}) setDrawn(endPlant(tree), false);
        engine_->frame(0.0);
        withoutEither_ = std::make_unique<Frame>(engine::readFramebuffer(width_, height_));
        for (bool tree : {false, true}) setDrawn(endPlant(tree), true);
        setDrawn(hero(), true);
    }
    void keep(const std::string& what) const {
        if (const char* shots = std::getenv("TOWER_RENDER_SHOTS"))
            engine::writeScreenshot(std::string(shots) + "/" + what + "-" + name_ + ".png", width_, height_);
    }

    std::string name_;
    std::filesystem::path folder_;
    std::unique_ptr<engine::DesktopBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
    game::autoplay::AutoplayRun run_;
    int width_ = 0, height_ = 0;
    game::PlayStateFacts facts_;
    std::size_t silhouetteCalls_ = 0;
    std::unique_ptr<Frame> shown_, withoutPlants_, withoutHero_, withoutEither_;
};

TEST_P(EndCelebration, GrownPlantsShowPlantColoursAndTheHeroStaysVisibleInFrontOfThem) {
    ASSERT_NO_FATAL_FAILURE(playToTheGrownEnd());
    ASSERT_EQ(shown_->width(), width_);
    ASSERT_EQ(endPlant(false)->transform().localScale(), engine::Vec3(7.0f));
    ASSERT_EQ(endPlant(true)->transform().localScale(), engine::Vec3(2.0f));

    // What the plants cover: many shades of leaves, some trunk, no one colour.
    std::map<Rgb, int> shades;
    int plant = 0, leaves = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgb p = shown_->at(x, y);
            if (distance(p, withoutPlants_->at(x, y)) <= 30 || silhouetteColoured(p)) continue;
            ++plant;
            leaves += leafy(p) ? 1 : 0;
            ++shades[Rgb{p.r / 8, p.g / 8, p.b / 8}];
        }
    int commonest = 0;
    for (const auto& [shade, count] : shades) commonest = std::max(commonest, count);
    std::printf("%s: plants cover %d pixels, %.0f %% leaves, %zu shades, the commonest %.0f %%\n", name_.c_str(),
                plant, 100.0 * leaves / std::max(plant, 1), shades.size(), 100.0 * commonest / std::max(plant, 1));
    EXPECT_GT(plant, width_ * height_ / 40) << "the grown plants cover little of the screen";
    EXPECT_GT(leaves, plant * 6 / 10) << "the grown plants are not mostly leaves";
    EXPECT_LT(leaves, plant) << "no trunk, stem or blossom";
    // The plain block of a box tree came to under 40 shades, its commonest
    // a quarter of the plants; foliage has well over twice the shades.
    EXPECT_GT(shades.size(), 80u) << "the grown plants are drawn in few colours";
    EXPECT_LT(commonest, plant * 18 / 100) << "one colour covers much of the grown plants";

    // The hero stands where the camera projects it, inside the grown bush:
    // its silhouette shows where the bush hides it, the figure elsewhere.
    ASSERT_TRUE(facts_.hero);
    const engine::Vec2 at = facts_.heroScreen;
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < float(width_) && at.y < float(height_))
        << "the hero is off screen at (" << at.x << ", " << at.y << ")";
    const float unit = game::Main::immortal->cuurentSquarScreenHeight;
    ASSERT_GT(unit, 10.0f);
    int hero = 0, silhouette = 0, elsewhere = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (distance(shown_->at(x, y), withoutHero_->at(x, y)) <= 30) continue;
            const bool near = std::abs(float(x) - at.x) <= unit && float(y) >= at.y - unit && float(y) <= at.y + 2 * unit;
            if (!near) {
                ++elsewhere;
                continue;
            }
            ++hero;
            // In its silhouette's colour where the grown plants stand in front.
            const bool plantInFront = distance(withoutHero_->at(x, y), withoutEither_->at(x, y)) > 30;
            if (plantInFront && silhouetteColoured(shown_->at(x, y))) ++silhouette;
        }
    std::printf("%s: hero at (%.0f, %.0f), %d pixels, %d of them its silhouette over the plants, %d elsewhere\n",
                name_.c_str(), at.x, at.y, hero, silhouette, elsewhere);
    EXPECT_GT(hero, int(unit * unit * 0.15f)) << "little of the hero shows";
    EXPECT_GT(silhouette, hero / 4) << "the grown bush hides the hero without its silhouette";
    EXPECT_LT(elsewhere, hero / 10) << "the hero's pixels are not where the camera projects it";
    EXPECT_GE(silhouetteCalls_, 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, EndCelebration, ::testing::Values(Shape{540, 960}, Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
