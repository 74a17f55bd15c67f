// The level-end panel in the game as a player meets it, by taps from the
// menu on: the hero walks onto the end cell and the panel opens 5 seconds
// later over everything but the view and menu buttons, which still work
// (the menu, its settings and a return to the finished level); a restart
// or a new game begun within those 5 seconds never brings the panel up on
// the fresh level.
#include "MenuFixture.h"

#include "play/ReachableRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using menutest::MenuGame;
using Names = std::vector<std::string>;

// Level 1 from seed 4: a cell beside the end reaches it in one tap.
constexpr int Level = 1;
constexpr std::uint64_t Seed = 4;
constexpr int Second = 60;  // frames of the headless backend's fixed step

// A transit cell next to the end whose range holds the end, by the game's
// own range rule; the end itself when there is none.
game::Coordinates besideTheEnd(game::Tower& tower) {
    const game::Coordinates end = tower.End;
    const game::Coordinates around[] = {{end.Y, end.X - 1, end.Z}, {end.Y, end.X + 1, end.Z},
                                        {end.Y, end.X, end.Z - 1}, {end.Y, end.X, end.Z + 1}};
    for (const game::Coordinates& c : around) {
        if (!tower.contains(c) || !tower.at(c).isTransit || tower.at(c).ElevatorPanel) continue;
        std::vector<game::Coordinates> range;
        game::markRange(tower, range, c);
        const bool reaches = std::find(range.begin(), range.end(), end) != range.end();
        game::clearRange(tower, range);
        if (reaches) return c;
    }
    ADD_FAILURE() << "no cell beside the end reaches it";
    return end;
}

// The smaller turn between two yaws, degrees.
float turnBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct LevelEnd : ::testing::Test {
    std::unique_ptr<MenuGame> game;
    game::Coordinates end;

    // A new saved level in `folder` with the hero beside the end, resumed
    // from the menu of a first start.
    void resumeBesideTheEnd(const std::string& folder) {
        game.reset();  // one controller at a time
        std::shared_ptr<game::Tower> tower = menutest::writeLevel(folder, Level, Seed);
        ASSERT_TRUE(tower);
        end = tower->End;
        ASSERT_NO_FATAL_FAILURE(menutest::moveSavedHero(folder, besideTheEnd(*tower)));
        game = std::make_unique<MenuGame>(folder);
        game->frames(1);
        ASSERT_TRUE(game->tap("no"));
        ASSERT_TRUE(game->tap("ResumeGame"));
        ASSERT_TRUE(game->runUntil([&] { return game->atRest(); }, 10 * Second));
    }

    void walkOntoTheEnd() {
        ASSERT_TRUE(game->tapCell(end)) << "the end is offered to a tap";
        ASSERT_TRUE(game->runUntil([&] { return game->facts().heroCell == end && game->atRest(); }, 10 * Second));
    }
    bool panelUp() { return game->shown("EndPanel"); }
    // The settings page's confirmation taken from the in-game menu button.
    void confirmFromTheMenu(const std::string& action, const std::string& yes) {
        ASSERT_TRUE(game->tap("Customize"));
        game->frames(1);  // the menu loads at the start of the next frame
        ASSERT_EQ(game->scene(), game::kMenuSceneNumber);
        ASSERT_TRUE(game->tap("Settings"));
        ASSERT_TRUE(game->tap(action));
        ASSERT_TRUE(game->tap(yes));
    }
};

TEST_F(LevelEnd, TheViewAndMenuButtonsStayUsableOverThePanel) {
    ASSERT_NO_FATAL_FAILURE(resumeBesideTheEnd(menutest::freshFolder()));
    ASSERT_NO_FATAL_FAILURE(walkOntoTheEnd());
    const std::vector<game::MarkerFact> underneath = game::selectableMarkers(*game->engine);
    ASSERT_FALSE(underneath.empty());
    // The player turns the camera away while the finale plays.
    const float framed = game->facts().yaw;
    game->backend->script().drag(game->backend->framesRun(), engine::Vec2(300.0f, 900.0f),
                                 engine::Vec2(800.0f, 900.0f), 20);
    game->frames(30);
    int waited = 30;
    while (!panelUp() && waited < 6 * Second) {
        game->frames(1);
        ++waited;
    }
    ASSERT_TRUE(panelUp());
    EXPECT_NEAR(waited, 5 * Second, 3) << "5 seconds after the end was reached";
    EXPECT_TRUE(game->facts().endPanel);
    // The hint button stays under the cover: no hint helps a finished level.
    EXPECT_EQ(game->controls(), (Names{"Customize", "Vision", "facebookshare", "nextlevel", "rankgame"}));

    // A tap on the level beneath the cover moves nobody.
    game->backend->script().tap(game->backend->framesRun(), underneath.front().screen);
    game->frames(3);
    EXPECT_FALSE(game->facts().moving);
    EXPECT_EQ(game->facts().heroCell, end);

    // The view button turns the camera back to frame the hero.
    const float turned = game->facts().yaw;
    ASSERT_GT(turnBetween(turned, framed), 10.0f) << "the drag turned the camera";
    ASSERT_TRUE(game->tap("Vision"));
    ASSERT_TRUE(game->runUntil([&] { return !game->facts().localizing; }, 10 * Second));
    EXPECT_LT(turnBetween(game->facts().yaw, framed), 1.0f);

    // The menu, its sound switch, and back to the finished level, whose
    // panel comes up again 5 seconds after it stands.
    ASSERT_TRUE(game->tap("Customize"));
    game->frames(1);
    ASSERT_EQ(game->scene(), game::kMenuSceneNumber);
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(game->tap("Sound"));
    EXPECT_TRUE(game->facts().soundOff);
    ASSERT_TRUE(game->tap("ExitSP"));
    ASSERT_TRUE(game->tap("ResumeGame"));
    game->frames(1);
    ASSERT_TRUE(game->runUntil([&] { return game->atRest(); }, 10 * Second));
    EXPECT_EQ(game->facts().heroCell, end);
    EXPECT_FALSE(panelUp());
    EXPECT_TRUE(game->runUntil([&] { return panelUp(); }, 6 * Second));
}

TEST_F(LevelEnd, ARestartOrNewGameWithinTheDelayNeverOpensThePanelOnTheFreshLevel) {
    const struct {
        const char* action;
        const char* yes;
    } ways[] = {{"Restart", "Ryes"}, {"NewGame", "NGyes"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.action);
        ASSERT_NO_FATAL_FAILURE(resumeBesideTheEnd(menutest::freshFolder(way.action)));
        ASSERT_NO_FATAL_FAILURE(walkOntoTheEnd());
        game->frames(2 * Second);
        ASSERT_FALSE(panelUp());
        ASSERT_NO_FATAL_FAILURE(confirmFromTheMenu(way.action, way.yes));
        ASSERT_TRUE(game->runUntil([&] { return game->atRest(); }, 10 * Second));
        const game::Tower& fresh = *game->main()->tower;
        EXPECT_EQ(game->facts().heroCell, fresh.Start) << "a fresh level, played from its start";
        game->frames(8 * Second);
        EXPECT_FALSE(panelUp());
        EXPECT_FALSE(game->facts().endPanel);
        const Names shown = game->controls();
        for (const char* name : {"Customize", "Hint", "Vision"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "nextlevel"), shown.end());
    }
}

}  // namespace
