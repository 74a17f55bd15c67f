// The test hooks and the automatic player in process, on the headless
// backend with the game as `tower` starts it: "state" tells the hero's cell
// and the counters; every point "markers" gives selects its cell through
// the tap selection's own ray cast and lies off the controls, and a tap
// there walks the hero to that cell; "controls" lists exactly the machine
// buttons shown, with the pictures the rules give them, all through a
// level the automatic player finishes by taps and presses; the answers are
// in page points (top-left origin, the page's units).
#include "app/game/ControlsHook.h"
#include "app/game/GameSetup.h"
#include "app/game/HookJson.h"
#include "app/game/MarkersHook.h"
#include "app/game/StateHook.h"
#include "app/game/autoplay/AutoplayHands.h"
#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "engine/Engine.h"
#include "engine/Raycast.h"
#include "engine/TestHooks.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/UiSystem.h"
#include "model/RandomSource.h"
#include "play/ElevatorButtons.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/SaveCheck.h"
#include "fileio/FileCalls.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using game::Main;

std::string freshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / (std::string("play_hooks_") + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// A machine button as the controller holds it, and the picture the rules give it.
struct ButtonProbe {
    game::SceneHandle handle;
    std::string image;
};

// The game started on a level written beforehand, as towerctl new-level
// writes it (the level start then loads it).
struct HookFixture : ::testing::Test {
    std::string folder = freshFolder();
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;

    void startLevel(int level, std::uint64_t seed) {
        {
            game::RandomSourceScope random(std::make_unique<game::Pcg32Random>(seed));
            game::MainState state;
            ASSERT_TRUE(game::startLevelAnew(state, game::SaveFolder{folder}, game::setLists(), level).saves.ok);
        }
        engine::HeadlessOptions options;
        options.dataFolder = folder;
        backend = std::make_unique<engine::HeadlessBackend>(options);
        engine = std::make_unique<engine::Engine>(backend.get());
        game::setUpGame(*engine, game::playStart());
        engine->init();
    }
    game::PlayStateFacts facts() { return game::playStateFacts(*engine); }
    // Steps until `done` holds, at most `limit` frames; answers whether it did.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            backend->step(*engine);
        }
        return done();
    }
    bool atRest() {
        const game::PlayStateFacts f = facts();
        return f.level >= 1 && f.mergedGroups > 0 && f.waitingGroups == 0 && !f.localizing && !f.moving && f.range > 0;
    }
};

TEST_F(HookFixture, StateTellsTheHerosCellAndTheCounters) {
    startLevel(2, 5);
    ASSERT_TRUE(runUntil([&] { return atRest(); }, 600));
    const Main& main = *Main::immortal;
    const game::PlayStateFacts f = facts();
    ASSERT_TRUE(f.heroCellKnown);
    EXPECT_EQ(f.heroCell, *main.tower->heroPosition);
    EXPECT_EQ(f.level, 2);
    EXPECT_EQ(f.targetsALL, int(main.tower->topTargetPoints.size()));
    EXPECT_EQ(f.specialsALL, int(main.tower->topSpecialPoints.size()));
    EXPECT_EQ(f.range, int(main.activated.size()));
    EXPECT_FALSE(f.riding);
    EXPECT_FALSE(f.endPanel);

    const std::string json = engine::TestHooks::of(*engine).ask("state");
    const game::Coordinates& h = f.heroCell;
    const std::string cell = "\"hero\":[" + std::to_string(h.Y) + "," + std::to_string(h.X) + "," + std::to_string(h.Z) + "]";
    EXPECT_NE(json.find(cell), std::string::npos) << json;
    for (const char* key : {"\"scene\":2", "\"level\":2", "\"moving\":false", "\"riding\":false", "\"localizing\":false",
                            "\"targetsVisited\":0", "\"specialsVisited\":0", "\"endPanel\":false", "\"heroScreen\":{",
                            "\"saveNotice\":\"\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

TEST_F(HookFixture, EveryMarkerPointSelectsItsCellAndATapThereWalksTheHeroThere) {
    startLevel(3, 1);
    ASSERT_TRUE(runUntil([&] { return atRest(); }, 600));
    const std::vector<game::MarkerFact> markers = game::selectableMarkers(*engine);
    ASSERT_FALSE(markers.empty());
    const engine::UiSystem* ui = engine::UiSystem::of(engine.get());
    const game::Coordinates hero = facts().heroCell;
    for (const game::MarkerFact& m : markers) {
        EXPECT_NE(m.cell, hero) << "the hero's own cell is not offered";
        const auto hit = engine::raycastFromMainCamera(engine->world(), m.screen);
        game::Coordinates named;
        ASSERT_TRUE(hit && game::cellOfHit(*hit, named));
        EXPECT_EQ(named, m.cell);
        EXPECT_FALSE(ui->isOverControl(m.screen));
        EXPECT_TRUE(m.kind == "plain" || m.kind == "red" || m.kind == "green") << m.kind;
    }
    // The farthest plain one, through the scripted finger.
    const game::MarkerFact* chosen = nullptr;
    for (const game::MarkerFact& m : markers)
        if (m.kind == "plain" && (chosen == nullptr || std::abs(m.cell.X - hero.X) + std::abs(m.cell.Z - hero.Z) >
                                                           std::abs(chosen->cell.X - hero.X) + std::abs(chosen->cell.Z - hero.Z)))
            chosen = &m;
    ASSERT_NE(chosen, nullptr);
    backend->script().tap(backend->framesRun(), chosen->screen);
    ASSERT_TRUE(runUntil([&] { return facts().moving; }, 10)) << "the tap ordered a move";
    ASSERT_TRUE(runUntil([&] { return !facts().moving; }, 1200));
    EXPECT_EQ(facts().heroCell, chosen->cell);
}

// A full disk: the move's save fails, the player is told on screen and the
// hook says so, the game plays on from memory; once a save succeeds again
// the notice goes and the folder holds the level as played.
TEST_F(HookFixture, AFullDiskIsShownUntilASaveSucceeds) {
    startLevel(2, 5);
    ASSERT_TRUE(runUntil([&] { return atRest(); }, 600));
    const auto walkSomewhere = [&] {
        const std::vector<game::MarkerFact> markers = game::selectableMarkers(*engine);
        ASSERT_FALSE(markers.empty());
        backend->script().tap(backend->framesRun(), markers.front().screen);
        ASSERT_TRUE(runUntil([&] { return facts().moving; }, 10));
        ASSERT_TRUE(runUntil([&] { return atRest(); }, 1200));
    };
    const auto noticeShown = [&] {
        const engine::GameObject* notice = nullptr;
        for (const auto& root : engine->world().roots())
            if ((notice = root->findInTree("SaveNotice")) != nullptr) break;
        return notice != nullptr && notice->activeInHierarchy();
    };
    fileio::FaultPlan full;
    full.refuseCreateWith = ENOSPC;
    fileio::setFaultPlan(full);
    walkSomewhere();
    backend->step(*engine);
    fileio::clearFaultPlan();
    EXPECT_EQ(facts().saveNotice, "Progress is not being saved: the disk is full");
    EXPECT_NE(engine::TestHooks::of(*engine).ask("state").find("\"saveNotice\":\"Progress is not being saved: the disk is full\""),
              std::string::npos);
    EXPECT_TRUE(noticeShown());
    walkSomewhere();
    backend->step(*engine);
    EXPECT_EQ(facts().saveNotice, "");
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(game::checkSaveFolder(folder).lines.back(), "next start: plays the saved level 2");
    const game::Loaded<game::heroSave> hero = game::loadHeroPosition(game::SaveFolder(folder, game::OnDamage::LeaveInPlace));
    ASSERT_TRUE(hero.loaded());
    EXPECT_EQ(*hero.record.hp, facts().heroCell);
}

TEST_F(HookFixture, ControlsShowTheMachineButtonsWithTheirPicturesThroughAFinishedLevel) {
    // Level 4 from seed 1 has elevators: the player presses up and down.
    startLevel(4, 1);
    game::autoplay::AutoplayRun run;
    game::autoplay::startAutoplay(*engine, &run);
    int framesWithButtons = 0;
    std::string mismatch;
    auto check = [&] {
        const Main* main = Main::immortal;
        if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
        const std::vector<game::ControlFact> controls = game::visibleControls(*engine);
        const game::ElevatorButtons rules = game::elevatorButtonsAt(*main->tower, *main->tower->heroPosition);
        const std::pair<const char*, ButtonProbe> named[] = {
            {"Up", {main->up, rules.up.image}},
            {"Down", {main->down, rules.down.image}},
            {"Magnes", {main->magnes, rules.magnes.image}},
            {"Zapadnia", {main->zapadnia, rules.zapadnia.image}},
        };
        for (const auto& [name, probe] : named) {
            const engine::GameObject* button = game::sceneObject(engine.get(), probe.handle);
            const bool shown = button != nullptr && button->activeInHierarchy();
            const game::ControlFact* listed = nullptr;
            for (const game::ControlFact& c : controls)
                if (c.name == name) listed = &c;
            if (shown != (listed != nullptr)) mismatch = std::string(name) + (shown ? " shown, not listed" : " listed, not shown");
            if (listed == nullptr) continue;
            ++framesWithButtons;
            if (!listed->rect.contains(listed->tapPoint)) mismatch = std::string(name) + ": tap point off the button";
            // Shown after an arrival: the picture is the one the rules chose.
            if (!main->heroeinMove && !probe.image.empty() && listed->image != probe.image && main->activated.size() > 0)
                mismatch = std::string(name) + " shows " + listed->image + ", rules say " + probe.image;
        }
    };
    for (int i = 0; i < 60 * 600 && !run.over; ++i) {
        backend->step(*engine);
        check();
        if (!mismatch.empty()) break;
    }
    EXPECT_EQ(mismatch, "");
    ASSERT_EQ(run.played.size(), 1u);
    const game::autoplay::AutoplayReport& report = run.played.front();
    EXPECT_TRUE(report.finished) << game::autoplay::autoplayLine(report);
    EXPECT_GT(report.presses, 0);
    EXPECT_GT(framesWithButtons, 0);
    EXPECT_EQ(report.targetsVisited, report.targetsALL);
    EXPECT_EQ(report.specialsVisited, report.specialsALL);
}

TEST(HookJsonTest, AnswersAreInPagePointsFromTheTopLeftCorner) {
    // A screen 1920 pixels high drawn at two pixels per page unit.
    const game::hook_json::PageFrame page{2.0, 1920.0f};
    game::MarkerFact marker;
    marker.cell = game::Coordinates(3, 1, 4);
    marker.screen = engine::Vec2(100.0f, 1900.0f);
    marker.kind = "green";
    EXPECT_EQ(game::markersJson({marker}, page), R"([{"cell":[3,1,4],"x":50.0,"y":10.0,"kind":"green"}])");
    EXPECT_EQ(game::markersJson({}, page), "[]");

    game::ControlFact up;
    up.name = "Up";
    up.rect = engine::Rect{20.0f, 800.0f, 108.0f, 108.0f};  // lower-left corner at (20, 800)
    up.image = "Prefabs/Buttons/OFFup";
    EXPECT_EQ(game::controlsJson({up}, page),
              R"([{"name":"Up","x":10.0,"y":506.0,"w":54.0,"h":54.0,"image":"Prefabs/Buttons/OFFup"}])");

    // The safe area of a notched phone: 47 page units of notch, 34 of home bar.
    game::PlayStateFacts facts;
    facts.safeArea = engine::Rect{0.0f, 68.0f, 780.0f, 1758.0f};
    const std::string state = game::stateJson(facts, page);
    EXPECT_NE(state.find(R"("safeArea":{"x":0.0,"y":47.0,"w":390.0,"h":879.0})"), std::string::npos) << state;
}

}  // namespace
