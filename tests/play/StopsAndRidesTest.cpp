// The hero at the machines in the game as `tower --scene play` starts it,
// played by presses on the buttons the controls hook lists: a hero saved at
// any stop is back on that stop and floor when the game starts again (in
// the cabin at a cabin's stop, wherever the cabin rested), also after
// riding down and starting again; after every kind of ride (a cabin up and
// down, the magnet's lift, the trapdoor's drop into the pool) the sides the
// hero can be seen from are those of its new cell, in the game, in the
// state hook and in the hero file.
#include "../ui/MenuFixture.h"

#include "app/game/HookJson.h"
#include "construction/PieceNames.h"
#include "engine/TestHooks.h"
#include "play/HeroRules.h"
#include "play/MachineCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using menutest::MenuGame;

// Level 4 from seed 8 holds one of each: a cabin of three stops (floors 3,
// 1 and 0, resting at the top), a stand-alone magnet on floor 3 over its
// platform on floor 1, and a river start on floor 2 over a pool on floor 0.
constexpr int Level = 4;
constexpr std::uint64_t Seed = 8;
constexpr int Second = 60;  // frames of the headless backend's fixed step

struct MachineLevel : ::testing::Test {
    std::string folder = menutest::freshFolder();
    std::shared_ptr<Tower> tower = menutest::writeLevel(folder, Level, Seed);
    std::vector<Coordinates> cabinStops;  // top to bottom
    Coordinates magnetCell, platformCell, riverCell, poolCell;
    std::unique_ptr<MenuGame> game;

    void SetUp() override {
        ASSERT_TRUE(tower);
        for (const ElevatorControlRef& m : tower->DefaultElevatorStarts) {
            const ElevatorStopList& list = *m->ElevatorStops;
            if (list.size() != 3) continue;
            bool plain = true;
            for (const auto& stop : list) plain = plain && stop->elevatorType == stops::ELEVATOR;
            if (!plain) continue;
            for (const auto& stop : list) cabinStops.push_back(*stop->coordinates);
            break;
        }
        for (const ElevatorControlRef& m : tower->StationaryElevators) {
            const ElevatorStopList& list = *m->ElevatorStops;
            if (list.size() == 2 && list[0]->elevatorType == stops::MAGNES) {
                magnetCell = *list[0]->coordinates;
                platformCell = *list[1]->coordinates;
            }
            if (list.size() == 1 && list[0]->elevatorType == stops::RIVERstart && m->nirestWaterPool) {
                riverCell = *list[0]->coordinates;
                poolCell = *m->nirestWaterPool;
            }
        }
        ASSERT_EQ(cabinStops.size(), 3u) << "the seed gives no three-stop cabin any more";
        ASSERT_EQ(cabinStops[0].Y, 3);
        ASSERT_EQ(cabinStops[1].Y, 1);
        ASSERT_EQ(cabinStops[2].Y, 0);
        ASSERT_EQ(magnetCell.Y, 3) << "the seed gives no magnet any more";
        ASSERT_EQ(platformCell.Y, 1);
        ASSERT_EQ(riverCell.Y, 2) << "the seed gives no river start any more";
        ASSERT_EQ(poolCell.Y, 0);
    }

    // The game started straight into play, on the saved level as it is.
    void startGame() {
        game.reset();  // one controller at a time
        game = std::make_unique<MenuGame>(folder, engine::fullScreenMetrics(1080, 1920), FirstScene::Play);
        ASSERT_TRUE(game->runUntil([&] { return game->atRest(); }, 15 * Second));
    }
    // The same with the hero saved at `cell`.
    void startAt(const Coordinates& cell) {
        game.reset();
        ASSERT_NO_FATAL_FAILURE(menutest::moveSavedHero(folder, cell));
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    engine::GameObject* objectOf(SceneHandle h) { return sceneObject(game->engine.get(), h); }
    engine::Vec3 heroAt() { return objectOf(game->main()->tower->heroObject)->transform().position(); }
    heroSave savedHero() {
        const Loaded<heroSave> hero = readHeroFile(SaveFolder{folder});
        EXPECT_TRUE(hero.loaded());
        return hero.record;
    }
    // Presses the machine button and lets the ride end at `to`, the range
    // shown there.
    void ride(const std::string& button, const Coordinates& to) {
        ASSERT_TRUE(game->tap(button)) << button << " is not offered";
        ASSERT_TRUE(game->runUntil([&] { return game->facts().heroCell == to && game->atRest(); }, 15 * Second))
            << button << " never brought the hero to " << to.Y << "," << to.X << "," << to.Z;
    }
};

TEST_F(MachineLevel, AHeroSavedAtAnyStopIsBackOnThatStopAndFloor) {
    const struct {
        const char* name;
        Coordinates cell;
        bool inCabin;
    } saved[] = {
        {"the cabin's resting stop", cabinStops[0], true}, {"the cabin's middle stop", cabinStops[1], true},
        {"the cabin's lowest stop", cabinStops[2], true},  {"the magnet", magnetCell, false},
        {"under the magnet", platformCell, false},         {"a river start", riverCell, false},
        {"a pool", poolCell, false},
    };
    for (const auto& stop : saved) {
        SCOPED_TRACE(stop.name);
        ASSERT_NO_FATAL_FAILURE(startAt(stop.cell));
        const PlayStateFacts f = game->facts();
        EXPECT_EQ(f.heroCell, stop.cell);
        EXPECT_EQ(f.riding, stop.inCabin);
        EXPECT_NEAR(heroAt().y, tower->toGameVector(stop.cell).y, 1e-3f) << "on its own floor";
        EXPECT_EQ(*savedHero().hp, stop.cell) << "and saved there again";
        if (stop.inCabin) {
            const engine::GameObject* cabin = objectOf(cabinAt(*game->main()->tower, stop.cell));
            ASSERT_NE(cabin, nullptr);
            EXPECT_NEAR(cabin->transform().position().y, float(stop.cell.Y), 1e-3f) << "the cabin came to the hero";
        }
    }
}

TEST_F(MachineLevel, RiddenDownAndStartedAgainTheHeroIsStillOnTheLowerFloor) {
    ASSERT_NO_FATAL_FAILURE(startAt(cabinStops[1]));
    ASSERT_NO_FATAL_FAILURE(ride("Down", cabinStops[2]));
    ASSERT_NO_FATAL_FAILURE(startGame());
    EXPECT_EQ(game->facts().heroCell, cabinStops[2]);
    EXPECT_TRUE(game->facts().riding);
    EXPECT_NEAR(heroAt().y, 0.0f, 1e-3f);
    // And the cabin still carries it up from there.
    ASSERT_NO_FATAL_FAILURE(ride("Up", cabinStops[1]));
}

TEST_F(MachineLevel, AfterEveryRideTheSidesAreTheNewCellsInTheGameTheHookAndTheHeroFile) {
    const struct {
        Coordinates from;  // where the hero is saved before the ride (or stands from the ride before)
        const char* button;
        Coordinates to;
    } rides[] = {
        {cabinStops[1], "Up", cabinStops[0]},        {cabinStops[0], "Down", cabinStops[1]},
        {cabinStops[1], "Down", cabinStops[2]},      {platformCell, "Magnes", magnetCell},
        {riverCell, "Zapadnia", poolCell},
    };
    int changed = 0;
    for (const auto& r : rides) {
        SCOPED_TRACE(r.button + std::string(" to ") + std::to_string(r.to.Y));
        if (!game || game->facts().heroCell != r.from) {
            ASSERT_NO_FATAL_FAILURE(startAt(r.from));
        }
        ASSERT_EQ(game->main()->heroVisibleFrom, hero_rules::heroVisibleFrom(*tower, r.from)) << "at the start";
        ASSERT_NO_FATAL_FAILURE(ride(r.button, r.to));
        const VisibleFromMap wanted = hero_rules::heroVisibleFrom(*tower, r.to);
        if (!(wanted == hero_rules::heroVisibleFrom(*tower, r.from))) ++changed;
        EXPECT_EQ(game->facts().heroVisibleFrom, wanted);
        EXPECT_EQ(savedHero().heroVisibleFrom, wanted);
        std::string sides = "\"heroVisibleFrom\":{";
        for (std::size_t i = 0; i < VisibleFromMap::KeyCount; ++i)
            sides += std::string(i > 0 ? "," : "") + "\"" + std::string(VisibleFromMap::Keys[i]) +
                     "\":" + hook_json::boolean(wanted.valueAt(i));
        const std::string json = engine::TestHooks::of(*game->engine).ask("state");
        EXPECT_NE(json.find(sides + "}"), std::string::npos) << json;
    }
    EXPECT_GT(changed, 0) << "no ride changes the sides: the level no longer tells stale sides apart";
}

}  // namespace
}  // namespace game
