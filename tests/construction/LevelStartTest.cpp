// The level start's decisions against real save files in a scratch folder:
// first launch, a confirmed next level, restart with new game, a reloaded
// level keeping its visits and counters, and the fallbacks when files are
// missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "construction/LevelStart.h"
#include "model/RandomSource.h"
#include "play/MainSaves.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test leaves save files in a scratch folder of its own, runs startLevel on a MainState and
// checks the result, the state and the files together. A second MainState over the same folder
// plays the part of a relaunch, since only the files carry over between the two. The fixture is
// made anew for each test, so the random source starts from the same seed every time and a test's
// levels do not depend on which tests ran before it.
class LevelStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.directory = ::testing::TempDir() + "level_start_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an interrupted run would turn a first launch into a load. The folder is
        // not created again here, so the first save has to make it.
        fs::remove_all(folder_.directory);
    }
    void TearDown() override { fs::remove_all(folder_.directory); }

    LevelStartResult start(MainState& main) { return startLevel(main, folder_, catalogue_); }

    // The files a player leaves after playing level `level` for a while.
    void playedLevel(std::int32_t level) {
        MainState main;
        // The restart request makes start take its level from the hero file, so that file has to
        // be written before start runs.
        main.reloadLevel = true;
        writeHero(level, false);
        start(main);
    }

    void writeHero(std::int32_t level, bool nextLevelDue) {
        heroSave hero;
        hero.hp = shareCopy(Coordinates(0, 0, 0));
        hero.currentLevel = level;
        hero.loadNextLevel = nextLevelDue;
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller
        // carries on.
        ASSERT_TRUE(writeHeroFile(folder_, hero).ok);
    }

    std::string file(const char* name) const { return folder_.path(name); }

    SaveFolder folder_;
    DecorationCatalogue catalogue_ = setLists();
    RandomSourceScope random_{std::make_unique<Pcg32Random>(7)};
};

TEST_F(LevelStart, AFirstLaunchGeneratesLevelOneSavesItAndPutsTheHeroOnItsStart) {
    MainState main;
    const LevelStartResult r = start(main);
    EXPECT_TRUE(r.generated);
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(r.saves.ok);
    EXPECT_TRUE(r.problems.empty());
    ASSERT_TRUE(main.tower);
    // A level has as many floors as its number: one here, and two or three in the tests that play
    // levels 2 and 3.
    EXPECT_EQ(main.tower->Y, 1);
    EXPECT_EQ(*main.tower->heroPosition, main.tower->Start);
    EXPECT_TRUE(main.firstHeroSetend);
    EXPECT_TRUE(main.firstDrawEND);
    EXPECT_EQ(main.currentLevel, 1);
    EXPECT_EQ(main.targetsALL, static_cast<std::int32_t>(main.tower->topTargetPoints.size()));
    EXPECT_FALSE(main.tower->TowerMatrix[main.tower->Start].ObjectsToDraw.empty());  // decoded
    for (const char* name : {TowerFileName, PointsFileName, HeroFileName}) EXPECT_TRUE(fs::exists(file(name))) << name;
}

TEST_F(LevelStart, AConfirmedButUnstartedNextLevelIsBuiltAtTheNextLaunch) {
    playedLevel(2);
    // This has to follow playedLevel, whose own start writes a hero file too. Level 2 with the
    // next level due leads to 2 + 1 = 3.
    writeHero(2, true);
    MainState main;
    const LevelStartResult r = start(main);
    EXPECT_EQ(r.level, 3);
    EXPECT_FALSE(main.loadNextLevel);
    const Loaded<heroSave> hero = loadHeroPosition(folder_);
    ASSERT_TRUE(hero.loaded());
    // The request must be cleared in the file as well as in memory, or the following launch would
    // move on once more, to level 4.
    EXPECT_FALSE(hero.record.loadNextLevel);
    EXPECT_EQ(hero.record.currentLevel, 3);
}

TEST_F(LevelStart, RestartWinsOverNewGame) {
    writeHero(4, false);
    MainState main;
    main.reloadLevel = main.newGame = true;
    // A leftover count from the level being abandoned, which the restart has to bring back to 0.
    main.targetsVisited = 3;
    EXPECT_EQ(start(main).level, 4);
    EXPECT_FALSE(main.reloadLevel || main.newGame);
    EXPECT_EQ(main.targetsVisited, 0);
}

TEST_F(LevelStart, ALoadedTowerKeepsItsVisitsCountersAndHeroCell) {
    playedLevel(3);
    MainState playing;
    start(playing);  // loads the level just built
    Tower& t = *playing.tower;
    ASSERT_FALSE(t.topTargetPoints.empty());
    t.topTargetPoints[0].iWasHere = true;
    playing.targetsVisited = 1;
    ASSERT_TRUE(savePoints(playing, folder_).ok);
    t.heroPosition = t.topTargetPoints[0].coordonates;
    playing.heroVisibleFrom.set("negativeZ", false);
    ASSERT_TRUE(saveHeroLocalization(playing, folder_).ok);
    // Taken after the last save of the playing state, so an unchanged time at the end proves that
    // the relaunch left the tower file alone.
    const auto towerFileTime = fs::last_write_time(file(TowerFileName));

    MainState relaunched;
    const LevelStartResult r = start(relaunched);
    EXPECT_TRUE(r.loaded);
    EXPECT_FALSE(r.generated);
    EXPECT_EQ(relaunched.tower->Y, 3);
    EXPECT_TRUE(relaunched.tower->topTargetPoints[0].iWasHere);
    EXPECT_EQ(relaunched.targetsVisited, 1);
    EXPECT_EQ(relaunched.targetsALL, static_cast<std::int32_t>(t.topTargetPoints.size()));
    EXPECT_EQ(*relaunched.tower->heroPosition, *t.topTargetPoints[0].coordonates);
    EXPECT_FALSE(relaunched.heroVisibleFrom.get("negativeZ"));
    // Set after a level is generated, but not after one is loaded, where the hero returns to a
    // saved cell.
    EXPECT_FALSE(relaunched.firstHeroSetend);
    EXPECT_EQ(fs::last_write_time(file(TowerFileName)), towerFileTime);  // not written again
}

// The saved counters are the level's record; only a total that disagrees
// with the points it counts (a damaged or foreign file) is counted again.
TEST_F(LevelStart, ALoadedTowerKeepsItsSavedCountersAndRecountsOnlyThoseThatDisagree) {
    playedLevel(2);
    std::int32_t specials = 0;
    {
        Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder_);
        ASSERT_TRUE(read.loaded());
        // Counted from the points themselves before the saved total is spoiled, as this is the
        // value the recount must arrive at.
        specials = static_cast<std::int32_t>(read.record->topSpecialPoints.size());
        read.record->MainSave.specialsALL = -1728053247;
        read.record->MainSave.lastAddNrEND = 5;
        ASSERT_TRUE(writeTowerFile(folder_, *read.record).ok);
        // Without the points file, the counters can come only from the tower file changed above.
        // Its absence is not reported: the one problem expected below is the total that disagrees.
        fs::remove(file(PointsFileName));
    }
    MainState main;
    const LevelStartResult r = start(main);
    EXPECT_EQ(main.specialsALL, specials);
    // The changed value 5 comes back as saved and causes no report, unlike the special points'
    // total, which can be checked against a list.
    EXPECT_EQ(main.lastAddNrEND, 5);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("pi.dat: saved specialsALL -1728053247 disagrees"), std::string::npos) << r.problems[0];
}

TEST_F(LevelStart, ARestartWithoutAHeroFileFallsBackToLevelOne) {
    MainState main;
    main.reloadLevel = true;
    EXPECT_EQ(start(main).level, 1);
}

TEST_F(LevelStart, ALostTowerFileRebuildsTheLevelTheHeroFileNames) {
    playedLevel(3);
    fs::remove(file(TowerFileName));
    MainState main;
    const LevelStartResult r = start(main);
    EXPECT_TRUE(r.generated);
    EXPECT_EQ(r.level, 3);
    // The level is generated anew, so the hero begins at the new tower's start rather than at a
    // cell remembered from the lost one.
    EXPECT_EQ(*main.tower->heroPosition, main.tower->Start);
}

TEST_F(LevelStart, ADamagedTowerFileIsReportedMovedAsideAndItsLevelRebuilt) {
    playedLevel(2);
    // Truncating replaces the whole content, so the file still exists but cannot be read; that is
    // a different case from the missing file above.
    std::ofstream(file(TowerFileName), std::ios::trunc) << "not a save file";
    MainState main;
    const LevelStartResult r = start(main);
    EXPECT_EQ(r.level, 2);
    // An ASSERT, because the lines below index both entries. The tower file's problem is expected
    // first, then that of the points file.
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_NE(r.problems[0].find("pi.dat: cannot be read"), std::string::npos) << r.problems[0];
    // Its visits belong to the lost tower: kept beside it, never overwritten.
    EXPECT_NE(r.problems[1].find("sp.dat: belongs to the unusable tower file"), std::string::npos) << r.problems[1];
    EXPECT_TRUE(fs::exists(file(TowerFileName) + ".damaged"));
    EXPECT_TRUE(fs::exists(file(PointsFileName) + ".damaged"));
    EXPECT_TRUE(readTowerFile(folder_).loaded());  // written anew
}

TEST_F(LevelStart, ATowerInMemoryIsKeptAndSavedAgainWhenNoRequestIsSet) {
    MainState main;
    start(main);
    const auto kept = main.tower;
    // With the folder gone, the tower file found at the end can only come from the second start.
    fs::remove_all(folder_.directory);
    const LevelStartResult r = start(main);
    // Compares the pointers, so an equal tower built or loaded afresh would not pass.
    EXPECT_EQ(main.tower, kept);
    EXPECT_FALSE(r.loaded || r.generated);
    EXPECT_TRUE(fs::exists(file(TowerFileName)));
}

TEST_F(LevelStart, ABackToTheMenuResetsTheStateAndReadsTheSavedLevelAgain) {
    playedLevel(2);
    MainState main;
    start(main);
    // Holding the old tower keeps it alive, so the newly loaded one cannot reuse its address and
    // the comparison below means something.
    const auto before = main.tower;
    main.backToSettings = true;
    main.lastAddNrEND = 3;  // a hint granted in play is not kept
    main.activated = {Coordinates(0, 1, 1)};
    main.LocalizeHero = false;
    const LevelStartResult r = start(main);
    EXPECT_TRUE(r.loaded);
    EXPECT_NE(main.tower, before);
    EXPECT_EQ(main.tower->Y, 2);
    EXPECT_FALSE(main.backToSettings);
    EXPECT_EQ(main.lastAddNrEND, 0);
    EXPECT_TRUE(main.activated.empty());
    EXPECT_TRUE(main.LocalizeHero);
    EXPECT_FALSE(main.firstHeroSetend);
}

TEST(HeroPlacing, AStairCellAboveRaisesTheHero) {
    Tower t(7, 3, 7, true, true, 2);
    t.heroPosition = shareCopy(Coordinates(1, 3, 0));
    EXPECT_FLOAT_EQ(heroWorldPosition(t).y, 1.0f);
    t.TowerMatrix(2, 3, 0).isTransit = true;
    t.TowerMatrix(2, 3, 0).draw = false;
    // The cell right above, (2, 3, 0), is now transit but not drawn, which lifts the hero by 0.8,
    // from 1.0 to 1.8. Both fields are set together, so the test does not show the effect of
    // either alone.
    EXPECT_FLOAT_EQ(heroWorldPosition(t).y, 1.8f);
    // Depth 7 puts the middle of the grid at index 3, so z index 0 lies at 0 - 3 = -3.
    EXPECT_FLOAT_EQ(heroWorldPosition(t).z, -3.0f);
}

}  // namespace
}  // namespace game
