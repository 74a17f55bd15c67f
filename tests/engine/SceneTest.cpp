// Scenes by build number, loaded at once or in the background, with one object
// kept across loads; assets by name with error results and release of unused.
#include "engine/Engine.h"
#include "engine/MeshComponents.h"

#include <gtest/gtest.h>

namespace {

// Counts its own start and update calls, so a test can tell an object that lived through a load
// from one that was built again or left out of a frame.
class Counter : public engine::ComponentOf<Counter> {
public:
    int starts = 0;
    int updates = 0;
    void start() override { ++starts; }
    void update() override { ++updates; }
};

// Makes one object per build step, named by the marker and the step's number: sceneOf("play", 3)
// gives play0, play1 and play2. The steps run long after this function has returned, so each holds
// its own copy of the marker and the number.
engine::SceneDefinition sceneOf(const std::string& marker, int steps = 1) {
    engine::SceneDefinition scene{marker, {}};
    for (int i = 0; i < steps; ++i)
        scene.steps.push_back([marker, i](engine::SceneBuild& build) {
            build.createObject(marker + std::to_string(i))->addComponent<Counter>();
        });
    return scene;
}

class SceneTest : public ::testing::Test {
protected:
    // Scene 2 alone has several steps, which is what lets the background tests watch a load in
    // progress. Build number 7 stays free on purpose, as the number no scene has.
    SceneTest() {
        engine.init();
        engine.scenes().registerScene(0, sceneOf("menu"));
        engine.scenes().registerScene(1, sceneOf("loading"));
        engine.scenes().registerScene(2, sceneOf("play", 3));
    }
    engine::Engine engine;
};

TEST_F(SceneTest, LoadReplacesTheWorldExceptKeptObjects) {
    auto mainTemplate = std::make_shared<engine::GameObject>("Main");
    mainTemplate->addComponent<Counter>();
    engine.assets().addTemplate("Main", mainTemplate);

    ASSERT_TRUE(engine.scenes().loadScene(0));
    engine.frame(0.016);
    EXPECT_EQ(engine.scenes().activeScene(), 0);
    ASSERT_NE(engine.world().findByName("menu0"), nullptr);

    // Made after the menu's frame, so the copy takes part in three frames: one in the menu, the
    // one that loads scene 1 and one after it. That is where the three updates and the single
    // start below come from.
    auto* main = engine.world().instantiate(*engine.assets().getTemplate("Main").asset);
    engine.world().keepAcrossSceneLoads(main);
    const engine::ObjectId mainId = main->id();
    // The menu object goes away with its scene, so its id is kept rather than its pointer. Looking
    // up an old id gives null, while the pointer could no longer be used.
    const engine::ObjectId menuId = engine.world().findByName("menu0")->id();
    engine.frame(0.016);

    ASSERT_TRUE(engine.scenes().loadScene(1));
    engine.frame(0.016);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_EQ(engine.world().find(menuId), nullptr);
    EXPECT_EQ(engine.world().find(mainId), main);
    EXPECT_NE(engine.world().findByName("loading0"), nullptr);
    engine.frame(0.016);
    EXPECT_EQ(main->getComponent<Counter>()->starts, 1);  // survived, not restarted
    EXPECT_EQ(main->getComponent<Counter>()->updates, 3);

    // An unregistered build number is refused at the call itself, with false or a null operation,
    // so callers must check before using the operation.
    EXPECT_FALSE(engine.scenes().loadScene(7));
    EXPECT_EQ(engine.scenes().loadSceneInBackground(7), nullptr);
}

TEST_F(SceneTest, BackgroundLoadBuildsOneStepPerFrameWithProgress) {
    engine.scenes().loadScene(1);
    engine.frame(0.016);
    auto operation = engine.scenes().loadSceneInBackground(2);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->progress(), 0.0f);

    std::vector<float> progress;
    // The limit of ten frames ends the loop if the load never finishes; the count check after it
    // then fails instead of the test hanging.
    while (!operation->isDone() && progress.size() < 10) {
        engine.frame(0.016);
        progress.push_back(operation->progress());
        if (!operation->isDone()) {
            // The loading screen stays up, and nothing half-built is in the world.
            EXPECT_NE(engine.world().findByName("loading0"), nullptr);
            EXPECT_EQ(engine.world().findByName("play0"), nullptr);
        }
    }
    // Three frames build one step each and a fourth activates the scene. Building fills only the
    // first 0.9 of the progress, so each of the three steps adds 0.3, and 1.0 is reported only
    // once the new scene is in place.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5f);
    EXPECT_EQ(progress[3], 1.0f);
    EXPECT_EQ(engine.scenes().activeScene(), 2);
    EXPECT_EQ(engine.world().findByName("loading0"), nullptr);
    for (const char* name : {"play0", "play1", "play2"}) EXPECT_NE(engine.world().findByName(name), nullptr);
}

TEST_F(SceneTest, ActivationCanBeHeldBackAndALaterLoadCancels) {
    auto held = engine.scenes().loadSceneInBackground(2);
    held->allowSceneActivation = false;
    // Three of the six frames build the steps; the other three find everything built but
    // activation forbidden, so the progress stays at 0.9.
    for (int i = 0; i < 6; ++i) engine.frame(0.016);
    EXPECT_NEAR(held->progress(), 0.9f, 1e-5f);
    EXPECT_FALSE(held->isDone());

    // The held load was already fully built, yet a later request wins: the operation reports
    // itself cancelled and play0 never reaches the world.
    engine.scenes().loadScene(0);
    engine.frame(0.016);
    EXPECT_TRUE(held->cancelled());
    EXPECT_EQ(engine.scenes().activeScene(), 0);
    EXPECT_EQ(engine.world().findByName("play0"), nullptr);
}

// A scene's preparation runs once a frame before its first step, nothing
// built until it is done; a preparation done at once costs no frame, and a
// load at once runs it to the end; registering the scene again drops it.
TEST_F(SceneTest, PreparationRunsBeforeTheStepsOncePerFrame) {
    struct Case {
        int callsNeeded;
        // A single call succeeds in the same frame as the first step, so 3 steps and activation
        // make 4 frames. With three calls, the frame of the last call builds nothing, so 3 frames
        // of preparing come before those 4, making 7.
        int framesToPlay;  // background load: preparing, a frame's rest, 3 steps, activation
    } cases[] = {{1, 4}, {3, 3 + 4}};
    for (const Case& c : cases) {
        int calls = 0;
        // The preparation counts in this pass's own variable, which ends with the pass.
        // Registering again in the next pass, and once more after the loop, replaces it before any
        // load could call it with a dead reference.
        engine.scenes().registerScene(2, sceneOf("play", 3),
                                      [&calls, c](engine::SceneBuild&) { return ++calls >= c.callsNeeded; });
        // Takes the play scene of the pass before out of the world, so finding play2 afterwards
        // proves that this load built it.
        engine.scenes().loadScene(1);
        engine.frame(0.016);
        auto operation = engine.scenes().loadSceneInBackground(2);
        int frames = 0;
        while (!operation->isDone() && frames < 20) {
            engine.frame(0.016);
            ++frames;
            if (calls < c.callsNeeded) {
                EXPECT_EQ(operation->progress(), 0.0f);
            }
        }
        EXPECT_EQ(calls, c.callsNeeded);
        EXPECT_EQ(frames, c.framesToPlay) << c.callsNeeded << " calls";
        EXPECT_NE(engine.world().findByName("play2"), nullptr);

        // The same preparation now has to reach its end inside one frame: with three calls needed,
        // all three happen before play0 is built.
        calls = 0;
        engine.scenes().loadScene(2);
        engine.frame(0.016);
        EXPECT_EQ(calls, c.callsNeeded);
        EXPECT_NE(engine.world().findByName("play0"), nullptr);
    }
    int calls = 0;
    engine.scenes().registerScene(2, sceneOf("play", 3), [&calls](engine::SceneBuild&) { return ++calls > 0; });
    // Registered without a preparation, so the count must stay at zero; a single call would mean
    // the earlier one had been kept.
    engine.scenes().registerScene(2, sceneOf("play", 3));
    engine.scenes().loadScene(2);
    engine.frame(0.016);
    EXPECT_EQ(calls, 0);
}

// Asks for a scene load from inside its update, as the menu's buttons do.
class LoadOnUpdate : public engine::ComponentOf<LoadOnUpdate> {
public:
    // The count lives in the test, not in the component, because the component is destroyed by the
    // very load it asks for.
    explicit LoadOnUpdate(int* updates) : updates_(updates) {}
    void update() override {
        ++*updates_;
        engine()->scenes().loadScene(1);
    }

private:
    int* updates_;
};

TEST_F(SceneTest, LoadRequestedDuringUpdateWaitsForTheFrameEnd) {
    int requesterUpdates = 0;
    engine.world().createObject("menuButton")->addComponent<LoadOnUpdate>(&requesterUpdates);
    auto* later = engine.world().createObject("later")->addComponent<Counter>();
    // Taken while the object still exists; after the second frame the component pointer must not
    // be used, only this id.
    engine::ObjectId laterId = later->gameObject()->id();
    engine.frame(0.016);
    EXPECT_EQ(requesterUpdates, 1);
    EXPECT_EQ(later->updates, 1);  // the rest of the frame ran in the old world
    // Still -1, the value before any scene is loaded: the request is only noted in this frame and
    // carried out in the next, before that frame's updates.
    EXPECT_EQ(engine.scenes().activeScene(), -1);
    engine.frame(0.016);
    EXPECT_EQ(requesterUpdates, 1);  // replaced before it could update again
    EXPECT_EQ(engine.world().find(laterId), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_EQ(engine.world().findByName("menuButton"), nullptr);
    EXPECT_NE(engine.world().findByName("loading0"), nullptr);
}

TEST(Assets, UnknownNamesAreErrorResults) {
    engine::AssetRegistry assets;
    const auto missing = assets.getTemplate("Prefabs/NoSuchPiece");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("Prefabs/NoSuchPiece"), std::string::npos);
    // A maker that returns null counts as a failed lookup, so the caller gets an error result and
    // not a success with an empty asset.
    assets.addMaterialMaker("Materials/Broken", [] { return std::shared_ptr<engine::Material>(); });
    EXPECT_FALSE(assets.getMaterial("Materials/Broken"));
}

TEST(Assets, ReleasesMadeAssetsThatNothingUses) {
    engine::Engine engine;
    int made = 0;
    engine.assets().addMaterialMaker("Materials/Red", [&] {
        ++made;
        return std::make_shared<engine::Material>("Red", engine::Vec4(1, 0, 0, 1));
    });
    // Handed over ready-made, with no maker that could make it again, so it must stay although
    // nothing uses it.
    engine.assets().addMaterial("Materials/Green", std::make_shared<engine::Material>("Green"));

    auto* marker = engine.world().createObject("marker");
    // The result is passed on without being kept in a variable. A local pointer here would hold
    // the material in use, and the release after the marker's end would find nothing to free.
    marker->addComponent<engine::MeshRenderer>(engine.assets().getMaterial("Materials/Red").asset);
    EXPECT_EQ(engine.assets().getMaterial("Materials/Red").asset, marker->getComponent<engine::MeshRenderer>()->material());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine.assets().releaseUnused(), 0u);  // still on the marker

    marker->destroy();
    engine.frame(0.016);
    EXPECT_EQ(engine.assets().releaseUnused(), 1u);
    EXPECT_EQ(engine.assets().loadedCount(), 1u);  // the ready-made one stays
    // Asking again after the release runs the maker a second time, so a released name stays
    // usable.
    EXPECT_TRUE(engine.assets().getMaterial("Materials/Red"));
    EXPECT_EQ(made, 2);
}

}  // namespace
