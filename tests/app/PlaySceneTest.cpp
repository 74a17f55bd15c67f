// The game as `tower` starts it, run in process on the headless backend:
// the play scene's components start in the execution order (the camera's
// fit, then the level builder, then the orbit camera), a level stands after
// the first frames (groups merged, hero placed, camera framing it, saves
// written), nothing can show an advertisement before the consent answer,
// and the headless renderer counts the draw calls the GL renderer would
// issue for the same frame.
#include "app/game/GameSetup.h"
#include "app/game/PlayScene.h"
#include "play/SceneNumbers.h"
#include "camera/CameraRotate.h"
#include "camera/CameraSize.h"
#include "construction/CombineMeshes.h"
#include "construction/DrawTower.h"
#include "construction/LevelStart.h"
#include "engine/Camera.h"
#include "engine/DrawBatching.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Advertising.h"
#include "model/RandomSource.h"
#include "play/Main.h"
#include "play/StartOrder.h"

#if TOWER_TEST_HAS_GLES
#include "engine/backend/gles/DrawRuns.h"
#include "engine/backend/gles/UiBatches.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::Main;

// Gives each test its own folder, named after the running test, such as
// play_scene_ALevelStandsAfterTheFirstFrames. Whatever an earlier run saved there is deleted
// first, so no test starts from old saves. It needs a running test, which holds here because the
// fixture's members are built for one.
std::string freshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / (std::string("play_scene_") + test->name());
    fs::remove_all(folder);
    return folder.string();
}

engine::HeadlessOptions optionsIn(const std::string& folder) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    return options;
}

// Asks the root objects in turn and returns the first match, or nullptr when no root has a T below
// it.
template <class T>
T* findInWorld(const engine::World& world) {
    for (const auto& root : world.roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

// The game started as `tower --seed 7` starts it, in a fresh data folder.
struct GameFixture : ::testing::Test {
    // The order of these members matters. The random source is in place before the engine exists
    // and is destroyed after it, the folder must be set before optionsIn reads it, and the engine
    // keeps a pointer to the backend, which therefore has to be declared first and outlive it.
    game::RandomSourceScope random{std::make_unique<game::Pcg32Random>(7)};
    std::string folder = freshFolder();
    engine::HeadlessBackend backend{optionsIn(folder)};
    engine::Engine engine{&backend};

    // Sets the game up and initialises the engine but steps no frame. A test can still change the
    // registered scenes between start() and its first frames() call.
    void start(game::StartOptions options = game::playStart()) {
        game::setUpGame(engine, options);
        engine.init();
    }
    void frames(std::uint64_t n) { backend.step(engine, n); }
};

// Notes, when it starts, which of the three components have started.
class StartProbe : public engine::ComponentOf<StartProbe> {
public:
    // Set only after addComponent has returned, so it takes effect because the start order is
    // settled later, when the frame starts its components.
    int order = 0;
    std::function<void(engine::World&)> onStart;
    void start() override {
        if (onStart) onStart(*world());
    }
    bool wantsUpdate() const override { return false; }
    int executionOrder() const override { return order; }
};

// A snapshot of how far the scene has come. A false flag means either that the component does not
// exist yet or that it exists and has not started.
struct Seen {
    bool fit = false, level = false, levelDrawn = false, orbit = false;
};

Seen look(engine::World& world) {
    Seen seen;
    if (auto* c = findInWorld<game::CameraSize>(world)) seen.fit = c->started();
    if (auto* c = findInWorld<game::DrawTower>(world)) seen.level = c->started();
    if (auto* c = findInWorld<game::CameraRotate>(world)) seen.orbit = c->started();
    // Main::immortal is a static pointer and may still be null when the first probe looks, hence
    // the check before firstDrawEND is read.
    seen.levelDrawn = Main::immortal != nullptr && Main::immortal->firstDrawEND;
    return seen;
}

TEST_F(GameFixture, TheCameraFitStartsBeforeTheLevelBuilderAndItBeforeTheOrbitCamera) {
    start();
    // The same play scene with three probes between the slots.
    std::vector<std::pair<int, Seen>> seen;
    engine::SceneDefinition probed = game::playScene();
    // Appended behind the scene's own steps, so the probes are created last. If they still start
    // between the real components, that comes from executionOrder() and not from the order of
    // creation.
    probed.steps.push_back([&seen](engine::SceneBuild& build) {
        // One above a slot's number puts the probe right behind that slot: the probe at ScreenFit
        // + 1 must see the fit started and the level builder not yet.
        for (int order : {game::start_order::ScreenFit + 1, game::start_order::LevelStart + 1,
                          game::start_order::OrbitCamera + 1}) {
            auto* probe = build.createObject("Probe")->addComponent<StartProbe>();
            probe->order = order;
            // The order is captured by value because the loop variable is gone when the probe
            // starts, while seen is captured by reference and has to live through frames(1).
            probe->onStart = [&seen, order](engine::World& world) { seen.emplace_back(order, look(world)); };
        }
    });
    // Registered under the play scene's own number and before any frame has run, so the first
    // frame builds the scene with the probes in it.
    engine.scenes().registerScene(game::kPlaySceneNumber, std::move(probed));
    frames(1);
    // Stops the test here on a wrong count, since the entries are indexed below. They stand in the
    // order the probes started.
    ASSERT_EQ(seen.size(), 3u) << "all three started on the first frame";
    const Seen& afterFit = seen[0].second;
    EXPECT_TRUE(afterFit.fit);
    EXPECT_FALSE(afterFit.level);
    EXPECT_FALSE(afterFit.orbit);
    const Seen& afterLevel = seen[1].second;
    EXPECT_TRUE(afterLevel.level);
    EXPECT_TRUE(afterLevel.levelDrawn) << "the level start ran in its start";
    EXPECT_FALSE(afterLevel.orbit);
    EXPECT_TRUE(seen[2].second.orbit);
}

TEST_F(GameFixture, ALevelStandsAfterTheFirstFrames) {
    start();
    frames(120);
    ASSERT_NE(Main::immortal, nullptr);
    const Main& main = *Main::immortal;
    EXPECT_EQ(engine.scenes().activeScene(), game::kPlaySceneNumber);
    EXPECT_EQ(main.currentLevel, 1);
    ASSERT_TRUE(main.tower);
    EXPECT_EQ(main.tower->Y, 1);
    for (const char* file : {"/pi.dat", "/sp.dat", "/hl.dat"}) EXPECT_TRUE(fs::is_regular_file(folder + file)) << file;
    const game::DrawTower* builder = findInWorld<game::DrawTower>(engine.world());
    ASSERT_NE(builder, nullptr);
    EXPECT_TRUE(builder->startResult.generated);
    EXPECT_GT(builder->startMilliseconds, 0.0);

    // Floor groups: merged into one mesh each, their pieces gone.
    ASSERT_FALSE(main.combinePack.empty());
    std::size_t mergedTriangles = 0;
    // The list holds pointers so that the three packs are not copied.
    for (const game::CombinePack* pack : {&main.combinePack, &main.combinePackRoad, &main.combinePackWater})
        for (const auto& [group, handle] : *pack) {
            engine::GameObject* object = game::sceneObject(&engine, handle);
            ASSERT_NE(object, nullptr) << "group " << group;
            const auto* merge = object->getComponent<game::combineMeshs>();
            ASSERT_NE(merge, nullptr);
            // The one filter left is the group object's own, whose mesh is read next.
            EXPECT_EQ(object->getComponentsInChildren<engine::MeshFilter>().size(), 1u) << "pieces left in group";
            // A group that was not combined adds nothing, so the sum checked below proves that at
            // least one group really merged into a mesh with triangles.
            if (merge->combined) mergedTriangles += object->getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount();
        }
    EXPECT_GT(mergedTriangles, 0u);

    // The hero stands on its cell, and the camera shows it.
    engine::GameObject* hero = game::sceneObject(&engine, main.tower->heroObject);
    ASSERT_NE(hero, nullptr);
    // The expected place is worked out from the tower's state and compared with the object's
    // transform, with a small tolerance for rounding.
    const game::GameVector at = game::heroWorldPosition(*main.tower);
    EXPECT_NEAR(hero->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(hero->transform().position().y, at.y, 1e-4);
    EXPECT_NEAR(hero->transform().position().z, at.z, 1e-4);
    const engine::Camera* camera = engine.world().mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(main.firstCameraSet);
    EXPECT_GT(main.cuurentSquarScreenHeight, 0.0f);
    // x and y are compared with the screen's size, z with the clip distances, so a hero behind the
    // camera fails even if x and y fall inside the screen.
    const engine::Vec3 onScreen = camera->worldToScreen(hero->transform().position());
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, float(engine.screen().width()));
    EXPECT_GT(onScreen.y, 0.0f);
    EXPECT_LT(onScreen.y, float(engine.screen().height()));
    EXPECT_GE(onScreen.z, camera->nearClip()) << "within the clip planes";
    EXPECT_LE(onScreen.z, camera->farClip());
}

TEST_F(GameFixture, NothingCanShowAnAdvertisementBeforeTheConsentAnswer) {
    for (bool gallery : {false, true}) {
        // Each start mode gets its own backend, engine and data subfolder, so the gallery round
        // sees nothing the play round saved. The fixture's own engine is never started in this
        // test.
        engine::HeadlessBackend ownBackend(optionsIn(folder + (gallery ? "/gallery" : "/play")));
        engine::Engine own(&ownBackend);
        game::StartOptions options;
        options.gallery = gallery;
        game::setUpGame(own, options);
        own.init();
        // Sixty frames pass with nobody answering the consent dialog, so the checks below also
        // cover anything that begins some frames after the start.
        ownBackend.step(own, 60);
        const engine::Advertising* ads = engine::Advertising::of(&own);
        ASSERT_NE(ads, nullptr) << "installed for the consent dialog";
        EXPECT_FALSE(ads->hasConsentAnswer());
        EXPECT_FALSE(ads->initialized()) << (gallery ? "gallery" : "play");
        EXPECT_FALSE(ads->isBannerOnScreen());
        EXPECT_FALSE(ads->isInterstitialReady());
        EXPECT_FALSE(ads->isRewardedVideoReady());
        own.shutdown();
    }
}

#if TOWER_TEST_HAS_GLES
TEST_F(GameFixture, HeadlessDrawCallsAreWhatTheGlRendererIssues) {
    start();
    frames(30);
    // The list left by the last stepped frame. No frame may run between here and lastStats(), or
    // the two sides would describe different frames.
    const engine::RenderList& list = engine.renderList();
    std::vector<engine::DrawRun> runs;
    std::vector<float> instances;
    engine::buildDrawRuns(list.items, runs, instances);
    std::vector<engine::SilhouetteRun> silhouettes;  // the hero's, where the tower hides it
    engine::appendSilhouetteRuns(list.silhouettes, silhouettes, instances);
    std::vector<engine::UiBatch> batches;
    std::vector<float> vertices;
    engine::buildUiBatches(list.uiQuads, batches, vertices);
    // Floats divided by floats per vertex gives vertices, and three of them make a triangle: 12
    // vertices count as 4.
    std::size_t triangles = vertices.size() / engine::kUiVertexFloats / 3;
    // An instanced run is one draw call but draws its mesh instanceCount times: 12 triangles with
    // 10 instances add 120 here and 1 to the calls.
    for (const engine::DrawRun& run : runs) triangles += run.mesh->triangleCount(run.subMesh) * run.instanceCount;
    for (const engine::SilhouetteRun& run : silhouettes)
        triangles += run.mesh->triangleCount(run.subMesh) * run.instanceCount;

    const engine::FrameStats counted = backend.headlessRenderer().lastStats();
    EXPECT_EQ(counted.drawCalls, runs.size() + silhouettes.size() + batches.size());
    EXPECT_EQ(counted.silhouetteCalls, silhouettes.size());
    EXPECT_EQ(counted.triangles, triangles);
    // Without this an empty frame would pass, with zero equal to zero on both sides.
    EXPECT_GT(runs.size(), 0u);
    EXPECT_EQ(silhouettes.size(), 1u);
}
#endif

}  // namespace
