// The level start's scene half in a headless play scene: the first launch
// (sounds handed over, intro off, camera measured, hero placed, files
// written), the start's floor range and groups, the hero raised under a
// stair cell, the window following the hero with and without a camera
// measure, save-file problems reported, and a level read back from its
// files drawing the very scene it drew when it was generated.
#include "LevelSceneFixture.h"

#include <fstream>

#include "assets/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "model/RandomSource.h"

namespace game {
namespace {

using engine::GameObject;
using testing::handLevel;
using testing::LevelScene;
using testing::roadCell;

using testing::near;

// Opens a whole play scene per test and reads back what the level start left in the controller,
// the tower's cells and the placed objects. scene() builds the scene without opening it, and
// play() also hands the controller a tower and opens it. Towers, services and save files have to
// be in place before open(), because the level starts inside that call. A random source with a
// fixed seed makes generated levels repeat from run to run.
class LevelStartScene : public ::testing::Test {
protected:
    LevelScene& scene(bool withCamera = true) {
        // scratchFolder empties the directory, so a second call in one test would lose the first
        // scene's files and also end the life of the reference returned before.
        scene_ = std::make_unique<LevelScene>(testing::scratchFolder("data"), withCamera);
        return *scene_;
    }
    // Plays `tower` (a tower the controller already holds) from its start.
    LevelScene& play(std::shared_ptr<Tower> tower, bool withCamera = true) {
        LevelScene& s = scene(withCamera);
        s.main->tower = std::move(tower);
        s.open();
        return s;
    }
    // A 30-floor tower whose start is on floor `startFloor`.
    static std::shared_ptr<Tower> tallTower(std::int32_t startFloor) {
        // The level is 7 x 7 cells per floor, so (3, 3) is the centre column. Its start cell is
        // the one road cell of the tower.
        auto t = handLevel(30);
        t->Start = Coordinates(startFloor, 3, 3);
        roadCell(*t, startFloor, 3, 3).SpecialFunction.START = true;
        return t;
    }

    std::unique_ptr<LevelScene> scene_;
    RandomSourceScope random_{std::make_unique<Pcg32Random>(7)};
};

TEST_F(LevelStartScene, AFirstLaunchHandsOverTheSoundsPlacesTheHeroMeasuresTheCameraAndSaves) {
    LevelScene& s = scene();
    // The sound bank goes in before open(), since the clips of the sound objects are checked right
    // after the start.
    s.engine.setService(std::make_shared<SoundBank>());
    s.open();
    DrawTower& b = s.builder();
    ASSERT_TRUE(b.startResult.generated);
    ASSERT_TRUE(s.main->tower);
    EXPECT_EQ(b.tower(), s.main->tower);
    EXPECT_EQ(s.main->currentLevel, 1);
    EXPECT_TRUE(s.main->firstDrawEND);

    // Pairs each handle kept by the controller with the builder's own object, so a handle wired to
    // the wrong sound shows up by name.
    const std::vector<std::pair<SceneHandle, GameObject*>> sounds{
        {s.main->CaveMusic, b.CaveMusic},           {s.main->ActivateFlower, b.ActivateFlower},
        {s.main->EndFlower, b.EndFlower},           {s.main->LaserSound, b.LaserSound},
        {s.main->LaserSoundBack, b.LaserSoundBack}, {s.main->MagnesSound, b.MagnesSound},
        {s.main->ElecvatorSound, b.ElecvatorSound}, {s.main->HeroSound, b.HeroSound}};
    for (const auto& [handle, object] : sounds) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(handle, handleOf(object)) << object->name();
        const auto* source = object->getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->clip, nullptr) << object->name();
        EXPECT_EQ(object->activeSelf(), object->name() == "CaveMusic") << object->name();
    }
    EXPECT_TRUE(b.CaveMusic->getComponent<engine::AudioSource>()->loop);
    EXPECT_FALSE(b.ActivateFlower->getComponent<engine::AudioSource>()->loop);
    ASSERT_NE(s.object(s.main->Intro), nullptr);
    EXPECT_FALSE(s.object(s.main->Intro)->activeSelf());

    // The camera shows 2 x 12 = 24 units on 1920 pixels, which is 80 pixels per unit.
    EXPECT_NEAR(s.main->cuurentSquarScreenHeight, 80.0f, 1e-3f);
    GameObject* hero = s.object(s.tower().heroObject);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->parent(), nullptr);
    const Coordinates& start = s.tower().Start;
    EXPECT_TRUE(near(hero->transform().position(), s.at(start.Y, start.X, start.Z)));
    const YXZ* cell = hero->getComponent<YXZ>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::tuple(cell->y, cell->x, cell->z), std::tuple(start.Y, start.X, start.Z));
    EXPECT_EQ(cell->realPosition, hero->transform().position());
    for (const char* file : {TowerFileName, PointsFileName, HeroFileName})
        EXPECT_TRUE(std::filesystem::exists(s.saveFolder().path(file))) << file;
}

TEST_F(LevelStartScene, TheHeroOnFloorThreeOfThirtyDrawsFloorsZeroToTwelveAndBuildsGroupsZeroAndOne) {
    // Without a camera the first frame's window is the start's range, so
    // what is placed is what the start placed.
    LevelScene& s = play(tallTower(3), false);
    // The upper bound is exclusive. The start reaches ten floors each way: 3 - 10 is cut to 0, and
    // 3 + 10 = 13 makes floor 12 the last one drawn.
    EXPECT_EQ(s.main->drawedMinY, 0);
    EXPECT_EQ(s.main->drawedMaxY, 13);
    EXPECT_EQ(s.main->newRangeDrawedMinY, 0);
    EXPECT_EQ(s.main->newRangeDrawedMaxY, 13);
    for (const CombinePack* pack : {&s.main->combinePack, &s.main->combinePackRoad, &s.main->combinePackWater}) {
        ASSERT_EQ(pack->size(), 2u);
        EXPECT_TRUE(pack->count(0) && pack->count(1));
    }
    // Cell (5, 5) is given no pieces by the test, so its flag tells that the floor was gone
    // through, not that something was placed there.
    for (std::int32_t y = 0; y < 30; ++y) EXPECT_EQ(s.cell(y, 5, 5).isDrawed, y < 13) << y;
}

TEST_F(LevelStartScene, TheHeroStandsRaisedUnderATransitCellThatIsNotDrawn) {
    auto t = tallTower(2);
    // The cell right above the hero's start on floor 2. It is changed before play(), because the
    // hero is placed during the start.
    Field& stairTop = t->TowerMatrix(3, 3, 3);
    stairTop.isTransit = true;
    stairTop.draw = false;
    LevelScene& s = play(t);
    GameObject* hero = s.object(s.tower().heroObject);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(near(hero->transform().position(), s.at(2, 3, 3) + engine::Vec3(0.0f, 0.8f, 0.0f)));
    EXPECT_TRUE(near(hero->getComponent<YXZ>()->realPosition, hero->transform().position()));
    // Raising changes the world position alone; the hero's cell stays on floor 2.
    EXPECT_EQ(hero->getComponent<YXZ>()->y, 2);
}

TEST_F(LevelStartScene, TheWindowFollowsTheHeroAndDrawsTheFloorsEnteringIt) {
    LevelScene& s = play(tallTower(3));
    GameObject* hero = s.object(s.tower().heroObject);
    // The window is taken from the hero's height in the world, so moving the transform is enough:
    // 20.3 counts as floor 20.
    hero->transform().setPosition(engine::Vec3(0.0f, 20.3f, 0.0f));
    s.frame();
    // 960 / 80 + 6 = 18 floors each way from floor 20.
    EXPECT_EQ(s.main->newRangeDrawedMinY, 2);
    // 20 + 18 = 38 is cut to the tower's 30 floors.
    EXPECT_EQ(s.main->newRangeDrawedMaxY, 30);
    // The start's range stays as it was while the new range moves, so drawedMaxY alone does not
    // tell which floors are drawn by now.
    EXPECT_EQ(s.main->drawedMinY, 0);
    EXPECT_EQ(s.main->drawedMaxY, 13);
    EXPECT_EQ(s.main->combinePack.size(), 3u);
    // Floors 0 and 1 lie below the new window but were drawn at the start and keep their flag.
    for (std::int32_t y = 0; y < 30; ++y) EXPECT_TRUE(s.cell(y, 5, 5).isDrawed) << y;
}

TEST_F(LevelStartScene, WithoutACameraMeasureTheWindowKeepsTheStartsReach) {
    LevelScene& s = play(tallTower(3), false);
    // A measure of zero makes the window fall back to the start's ten floors each way, here 20 -
    // 10 = 10 and 20 + 10 = 30.
    EXPECT_EQ(s.main->cuurentSquarScreenHeight, 0.0f);
    s.object(s.tower().heroObject)->transform().setPosition(engine::Vec3(0.0f, 20.3f, 0.0f));
    s.frame();
    EXPECT_EQ(s.main->newRangeDrawedMinY, 10);
    EXPECT_EQ(s.main->newRangeDrawedMaxY, 30);
    EXPECT_TRUE(s.cell(29, 5, 5).isDrawed);
}

TEST_F(LevelStartScene, ADamagedSaveFileIsReportedOnItsOwnLine) {
    LevelScene& s = scene();
    // Written after scene(), which empties the folder, and before open(), which reads it. The
    // temporary stream closes at the end of the statement, so the text is on disk by then.
    std::ofstream(s.saveFolder().path(HeroFileName), std::ios::binary) << "not a save file";
    ::testing::internal::CaptureStderr();
    s.open();
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("level start: "), std::string::npos) << report;
    EXPECT_NE(report.find(HeroFileName), std::string::npos) << report;
    EXPECT_EQ(report.back(), '\n');
    EXPECT_TRUE(s.builder().startResult.generated);  // the game goes on with a new level
}

TEST_F(LevelStartScene, ALevelReadFromItsFilesDrawsTheSceneItDrewWhenGenerated) {
    // Both scenes share this folder, so it is made once; asking for it again would delete the
    // files that the second scene has to load.
    const std::string folder = testing::scratchFolder("data");
    std::vector<std::string> generated;
    {
        LevelScene first(folder);
        // The hero file names the level and reloadLevel asks for it to be built anew, which gives
        // a generated level 30 instead of a first launch's level 1.
        testing::writeHero(first.saveFolder(), 30, Coordinates(0, 0, 0));
        first.main->reloadLevel = true;
        first.open();
        ASSERT_TRUE(first.builder().startResult.generated);
        ASSERT_LT(first.main->drawedMaxY - first.main->drawedMinY, 30);  // a part of the tower only
        generated = first.snapshot();
    }
    LevelScene again(folder);
    again.open();
    ASSERT_TRUE(again.builder().startResult.loaded);
    const std::vector<std::string> loaded = again.snapshot();
    // Guards against two nearly empty scenes passing as equal.
    EXPECT_GT(loaded.size(), 500u);
    ASSERT_EQ(loaded.size(), generated.size());
    // The random source is not reseeded between the two scenes, so the loaded level has to match
    // without a replay of the same random numbers. The index printed is the first object that
    // differs.
    for (std::size_t i = 0; i < loaded.size(); ++i) ASSERT_EQ(loaded[i], generated[i]) << i;
}

}  // namespace
}  // namespace game
