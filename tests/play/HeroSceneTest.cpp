// The Hero component in a headless play scene on generated levels: the
// level builder places the hero, the orbit camera localises it, and the
// tests order moves through goToTarget as the tap selection and the
// machines do (the range comes from the controller's showRange).
#include <gtest/gtest.h>

#include "TestFolders.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/GameAssets.h"
#include "camera/PlayCamera.h"
#include "construction/CellComponents.h"
#include "construction/LevelBuilderScene.h"
#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/Hero.h"
#include "play/HeroRules.h"
#include "play/Main.h"

namespace game {
namespace {

constexpr int PlaySceneNumber = 2;
constexpr float Frame = 1.0f / 60.0f;
constexpr float WalkPerFrame = 4.0f * Frame;

std::string freshFolder(const std::string& tag = "data") { return testsupport::freshTestFolder("tower-hero", tag); }

engine::HeadlessOptions optionsIn(const std::string& folder, double timeStep) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    options.timeStep = timeStep;
    return options;
}

engine::Vec3 toVec3(const GameVector& v) { return engine::Vec3(v.x, v.y, v.z); }

void writeHero(const std::string& folder, std::int32_t level, const Coordinates& cell) {
    heroSave record;
    record.hp = shareCopy(cell);
    record.currentLevel = level;
    ASSERT_TRUE(writeHeroFile(SaveFolder{folder}, record).ok);
}

// One play scene: level builder, play camera, the game's components on
// the templates, the controller, a platform with `folder` as data folder.
class HeroScene {
public:
    explicit HeroScene(const std::string& folder, double timeStep = Frame)
        : folder_(folder), backend(optionsIn(folder, timeStep)), engine(&backend) {
        engine.init();
        engine::PlatformOptions platform;
        platform.dataFolder = folder;
        engine::Platform::install(engine, platform);
        registerGameAssets(engine.assets());
        addCellComponents(engine.assets());
        addHeroComponents(engine.assets());
        Main::registerTemplate(engine.assets());
        main = Main::LoadMain(engine);
        engine.scenes().registerScene(PlaySceneNumber, engine::SceneDefinition{"Play", {[](engine::SceneBuild& build) {
                                                                               addLevelBuilder(build);
                                                                               addPlayCamera(build);
                                                                           }}});
    }

    // Generates level `level` (a restart of it) and plays it from its start.
    void openNewLevel(std::int32_t level) {
        writeHero(folder_, level, Coordinates(0, 0, 0));
        main->reloadLevel = true;
        open();
    }
    // Opens the play scene as a resume does: whatever the files hold.
    void open() {
        engine.scenes().loadScene(PlaySceneNumber);
        frame(2);
    }
    void frame(std::uint64_t count = 1) { backend.step(engine, count); }

    // Lets the camera finish its travel to the hero, after which moves are
    // taken, and shows the first range as the tap selection would.
    void readyToMove() {
        for (int i = 0; i < 3000 && main->LocalizeHero; ++i) frame();
        ASSERT_FALSE(main->LocalizeHero) << "the camera never reached the hero";
        main->showRange(*tower().heroPosition);
    }
    // Frames until the hero rests; answers how many ran.
    int walkUntilRest(int limit = 3000) {
        int n = 0;
        while (main->heroeinMove && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    Tower& tower() { return *main->tower; }
    engine::GameObject& heroObject() { return *sceneObject(&engine, tower().heroObject); }
    Hero& hero() { return *heroObject().getComponent<Hero>(); }
    YXZ& heroCell() { return *heroObject().getComponent<YXZ>(); }
    engine::Vec3 heroAt() { return heroObject().transform().position(); }
    engine::GameObject* marker(const Coordinates& c) { return sceneObject(&engine, tower().at(c).range); }
    engine::Vec3 cellAt(const Coordinates& c) { return toVec3(tower().toGameVector(c)); }
    bool inRange(const Coordinates& c) {
        for (const Coordinates& a : main->activated)
            if (a == c) return true;
        return false;
    }
    // Orders a walk to the marker of cell c, as a tap on it does.
    void tapCell(const Coordinates& c) {
        engine::GameObject* m = marker(c);
        ASSERT_NE(m, nullptr) << "no marker on " << c.Y << "," << c.X << "," << c.Z;
        ASSERT_TRUE(tower().at(c).isRangeSet);
        hero().goToTarget(m);
        ASSERT_TRUE(main->heroeinMove);
    }

    // The hero has come to rest on cell c, standing at `at`.
    void expectRestingOn(const Coordinates& c, const engine::Vec3& at) {
        EXPECT_FALSE(main->heroeinMove);
        EXPECT_LT(glm::length(heroAt() - at), 1e-4f) << heroAt().x << "," << heroAt().y << "," << heroAt().z;
        ASSERT_TRUE(tower().heroPosition);
        EXPECT_EQ(*tower().heroPosition, c);
        EXPECT_EQ(Coordinates(heroCell().y, heroCell().x, heroCell().z), c);
        EXPECT_TRUE(inRange(c)) << "the arrival shows the new range";
        EXPECT_EQ(main->heroVisibleFrom, hero_rules::heroVisibleFrom(tower(), c));
    }

private:
    std::string folder_;

public:
    engine::HeadlessBackend backend;
    engine::Engine engine;
    Main* main = nullptr;
};

// Level 2, seed 5: the start (0, 0, 0) is a plain cell; its first range
// holds a stairs cell (0, 1, 0) next to it, the floor above through those
// stairs (1, 2, 0, whose road passes the unbuilt cell 1, 1, 0) and a long
// road to (0, 5, 2) over a second flight of stairs down.
struct StairsLevel : ::testing::Test {
    RandomSourceScope random{std::make_unique<Pcg32Random>(5)};
    std::string folder = freshFolder();
    HeroScene s{folder};
    const Coordinates start{0, 0, 0}, stairs{0, 1, 0}, upstairs{1, 2, 0}, far{0, 5, 2};

    void SetUp() override {
        s.openNewLevel(2);
        s.readyToMove();
        ASSERT_EQ(*s.tower().heroPosition, start);
        ASSERT_TRUE(s.tower().at(stairs).SpecialFunction.isStairs);
        ASSERT_FALSE(s.tower().at(Coordinates(1, 1, 0)).draw);
    }
};

TEST_F(StairsLevel, AWalkAlongTheRoadEndsOnTheTappedCellAtFourUnitsASecond) {
    s.main->heroVisibleFrom = VisibleFromMap();
    const std::size_t roadLength = s.main->findRoad(start, far).size();
    ASSERT_GT(roadLength, 6u);
    s.tapCell(far);
    EXPECT_FALSE(s.hero().dynamicTARGET);
    EXPECT_EQ(s.hero().roadStack.size(), roadLength);

    float longestStep = 0.0f, travelled = 0.0f;
    bool facedTheWay = false;
    int frames = 0;
    engine::Vec3 was = s.heroAt();
    while (s.main->heroeinMove && frames < 3000) {
        s.frame();
        ++frames;
        const engine::Vec3 now = s.heroAt();
        const float step = glm::length(now - was);
        longestStep = std::max(longestStep, step);
        travelled += step;
        ASSERT_LE(step, WalkPerFrame + 1e-4f) << "frame " << frames;
        if (s.main->heroeinMove) {
            EXPECT_LT(glm::length(s.heroCell().realPosition - now), 1e-5f);
        }
        engine::Vec3 toLook = s.hero().LastLook - now;
        toLook.y = 0.0f;
        if (step > 0.0f && glm::length(toLook) > 0.1f) {
            facedTheWay = true;
            EXPECT_GT(glm::dot(s.heroObject().transform().forward(), glm::normalize(toLook)), 0.999f);
        }
        was = now;
    }
    EXPECT_NEAR(longestStep, WalkPerFrame, 1e-4f);
    EXPECT_TRUE(facedTheWay);
    EXPECT_GE(float(frames), travelled / WalkPerFrame);
    s.expectRestingOn(far, s.marker(far)->getComponent<YXZ>()->realPosition);
    EXPECT_TRUE(s.hero().roadStack.empty());
}

TEST_F(StairsLevel, OnAStairsCellTheHeroStandsHigherAndTheStairsDoNotCarryIt) {
    s.tapCell(stairs);
    s.walkUntilRest();
    s.expectRestingOn(stairs, s.cellAt(stairs) + engine::Vec3(0.0f, 0.75f, 0.0f));
    EXPECT_EQ(s.heroCell().realPosition, s.marker(stairs)->getComponent<YXZ>()->realPosition)
        << "its cell keeps the stairs' own position";
    s.frame(30);
    EXPECT_LT(glm::length(s.heroAt() - (s.cellAt(stairs) + engine::Vec3(0.0f, 0.75f, 0.0f))), 1e-4f);

    // Up the stairs: the unbuilt cell above them is no waypoint.
    s.tapCell(upstairs);
    float highest = 0.0f;
    while (s.main->heroeinMove) {
        s.frame();
        highest = std::max(highest, s.heroAt().y);
    }
    s.expectRestingOn(upstairs, s.cellAt(upstairs));
    EXPECT_LE(highest, 1.0f + 1e-4f);
}

TEST_F(StairsLevel, AMoveIsRefusedWhileTheHeroWalksOrTheCameraTravels) {
    engine::GameObject* other = s.marker(stairs);
    s.hero().goToTarget(static_cast<engine::GameObject*>(nullptr));
    EXPECT_FALSE(s.main->heroeinMove);
    engine::GameObject* nameless = s.engine.world().createObject("NoCell");
    s.hero().goToTarget(nameless);
    EXPECT_FALSE(s.main->heroeinMove) << "an object that names no cell is no target";

    s.main->LocalizeHero = true;
    s.hero().goToTarget(other);
    s.hero().goToTarget(stairs);
    EXPECT_FALSE(s.main->heroeinMove);
    EXPECT_FALSE(s.hero().customPositionChange);
    s.main->LocalizeHero = false;

    s.tapCell(far);
    s.frame(10);
    const YXZ* going = s.hero().selectedItem;
    const std::size_t left = s.hero().roadStack.size();
    s.hero().goToTarget(other);
    s.hero().goToTarget(stairs);
    EXPECT_EQ(s.hero().selectedItem, going);
    EXPECT_EQ(s.hero().roadStack.size(), left);
    EXPECT_FALSE(s.hero().customPositionChange);
    s.walkUntilRest();
    EXPECT_EQ(*s.tower().heroPosition, far);
}

TEST_F(StairsLevel, AMachineSendsTheHeroStraightToACell) {
    s.hero().goToTarget(far);
    EXPECT_TRUE(s.main->heroeinMove);
    EXPECT_TRUE(s.hero().customPositionChange);
    EXPECT_EQ(s.hero().selectedItem, nullptr);
    s.frame();
    EXPECT_NEAR(glm::length(s.heroAt() - s.cellAt(start)), WalkPerFrame, 1e-4f);
    const int frames = s.walkUntilRest();
    EXPECT_NEAR(float(frames), glm::length(s.cellAt(far) - s.cellAt(start)) / WalkPerFrame, 2.0f);
    EXPECT_FALSE(s.hero().customPositionChange);
    s.expectRestingOn(far, s.cellAt(far));

    s.hero().goToTarget(Coordinates(7, 0, 0));
    EXPECT_FALSE(s.main->heroeinMove) << "a cell outside the tower is refused";
}

// A stand-in for a cabin: an object whose cell component the test moves.
YXZ& liveObject(HeroScene& s, const Coordinates& c, const engine::Vec3& at) {
    engine::GameObject* o = s.engine.world().createObject("Cabin");
    YXZ* cell = o->addComponent<YXZ>();
    cell->NeverDesapear = true;
    cell->setCell(c.Y, c.X, c.Z, at);
    return *cell;
}

TEST_F(StairsLevel, WithoutARoadTheHeroGoesStraightToTheObjectAndThenRidesIt) {
    const Coordinates cabinCell(0, 6, 0);
    s.main->cleanRange();  // nothing marked: no road
    YXZ& cabin = liveObject(s, cabinCell, s.cellAt(cabinCell));
    s.hero().goToTarget(cabin.gameObject());
    ASSERT_TRUE(s.main->heroeinMove);
    EXPECT_TRUE(s.hero().dynamicTARGET);
    for (int i = 0; i < 3000 && s.main->heroeinMove; ++i) {
        cabin.realPosition.z += 0.01f;  // drifting slowly
        s.frame();
    }
    EXPECT_FALSE(s.main->heroeinMove);
    EXPECT_FALSE(s.hero().dynamicTARGET);
    EXPECT_LT(glm::length(s.heroAt() - cabin.realPosition), 1e-4f);
    EXPECT_EQ(*s.tower().heroPosition, cabinCell);

    // The cabin carries the hero up one floor.
    for (int i = 0; i < 50; ++i) {
        cabin.realPosition.y += 0.02f;
        cabin.y = Tower::toNearestY(cabin.realPosition.y);
        s.frame();
        ASSERT_LT(glm::length(s.heroAt() - cabin.realPosition), 1e-4f) << i;
    }
    EXPECT_EQ(*s.tower().heroPosition, Coordinates(1, 6, 0));
    EXPECT_EQ(s.heroCell().y, 1);
    EXPECT_LT(glm::length(s.heroCell().realPosition - cabin.realPosition), 1e-4f);
}

TEST_F(StairsLevel, AChaseOfAnObjectThatIsGoneEndsTheMove) {
    s.main->cleanRange();
    YXZ& cabin = liveObject(s, Coordinates(0, 6, 0), s.cellAt(Coordinates(0, 6, 0)));
    s.hero().goToTarget(cabin.gameObject());
    s.frame(5);
    cabin.gameObject()->destroy();
    s.frame(2);
    EXPECT_FALSE(s.main->heroeinMove) << "play goes on";
    EXPECT_FALSE(s.hero().dynamicTARGET);
    EXPECT_EQ(s.hero().selectedItem, nullptr);
    s.main->showRange(start);
    s.tapCell(stairs);  // a new move is taken
    s.walkUntilRest();
    EXPECT_EQ(*s.tower().heroPosition, stairs);
}

TEST_F(StairsLevel, TheHeroPulsesAndItsPickUpEffectReplays) {
    for (int i = 0; i < 90; ++i) {
        s.frame();
        const float expected = hero_rules::pulseScale(s.engine.time().time());
        ASSERT_NEAR(s.heroObject().transform().localScale().x, expected, 1e-5f);
        ASSERT_NEAR(s.heroObject().transform().localScale().y, expected, 1e-5f);
    }
    engine::GameObject* effect = s.hero().takeEffect;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), &s.heroObject()) << "the copy's own effect, not the template's";
    EXPECT_FALSE(effect->activeSelf());
    s.main->playEffect();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(s.heroCell().NeverDesapear) << "the hero is never culled by the floor it started on";
}

// Level 2, seed 1: the start (0, 6, 0) is the foot of a ladder; the road
// to (1, 6, 1) climbs it.
TEST(HeroLadder, TheHeroClimbsTheLadderColumnToTheFloorAbove) {
    RandomSourceScope random{std::make_unique<Pcg32Random>(1)};
    HeroScene s{freshFolder()};
    s.openNewLevel(2);
    s.readyToMove();
    const Coordinates foot(0, 6, 0), top(1, 6, 0), beyond(1, 6, 1);
    ASSERT_EQ(*s.tower().heroPosition, foot);
    ASSERT_TRUE(s.tower().at(foot).SpecialFunction.drabina);
    ASSERT_TRUE(s.tower().at(top).SpecialFunction.drabina);
    s.tapCell(beyond);
    bool climbedInTheColumn = false;
    while (s.main->heroeinMove) {
        s.frame();
        const engine::Vec3 p = s.heroAt();
        if (p.y > 0.2f && p.y < 0.7f) {
            climbedInTheColumn = true;
            EXPECT_NEAR(p.x, s.cellAt(foot).x, 1e-4f);
            EXPECT_NEAR(p.z, s.cellAt(foot).z, 1e-4f);
        }
    }
    EXPECT_TRUE(climbedInTheColumn);
    s.expectRestingOn(beyond, s.cellAt(beyond));
    EXPECT_FLOAT_EQ(s.heroAt().y, 1.0f);
}

// A chase at 20 frames a second of an object drifting 2.5 units a second:
// each frame it moves on by more than the arrival distance, yet the hero
// (4 units a second) catches it while it still moves.
TEST(HeroChase, AnObjectMovingOnByMoreThanTheReachEachFrameIsStillCaught) {
    RandomSourceScope random{std::make_unique<Pcg32Random>(5)};
    HeroScene s{freshFolder(), 1.0 / 20.0};
    s.openNewLevel(2);
    s.readyToMove();
    s.main->cleanRange();
    const Coordinates cell(0, 5, 2);  // a plain cell, no stairs
    ASSERT_FALSE(s.tower().at(cell).SpecialFunction.isStairs);
    YXZ& cabin = liveObject(s, cell, s.cellAt(cell));
    s.hero().goToTarget(cabin.gameObject());
    ASSERT_TRUE(s.hero().dynamicTARGET);
    int frames = 0;
    for (; frames < 200 && s.main->heroeinMove; ++frames) {
        cabin.realPosition.x += 2.5f / 20.0f;  // away from the hero, never past it
        s.frame();
    }
    EXPECT_FALSE(s.main->heroeinMove);
    EXPECT_LT(frames, 150);
    EXPECT_LT(glm::length(s.heroAt() - cabin.realPosition), 1e-4f);
}

// Level 4, seed 54: the start (3, 0, 3) is a stop of an elevator whose
// cabin stands at the machine's default stop.
struct CabinStartLevel : ::testing::Test {
    RandomSourceScope random{std::make_unique<Pcg32Random>(54)};
    std::string folder = freshFolder();
    const Coordinates start{3, 0, 3};

    static YXZ* cabinOf(HeroScene& s, const Coordinates& stop) {
        const SceneHandle cabin = hero_rules::cabinAtStop(s.tower(), stop, true);
        engine::GameObject* object = sceneObject(&s.engine, cabin);
        return object != nullptr ? object->getComponent<YXZ>() : nullptr;
    }
};

TEST_F(CabinStartLevel, AHeroPutOnTheStartBoardsTheStartCabin) {
    HeroScene s{folder};
    s.openNewLevel(4);
    ASSERT_EQ(s.tower().Start, start);
    YXZ* cabin = cabinOf(s, start);
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(s.hero().selectedItem, cabin);
    EXPECT_TRUE(s.main->firstHeroSetend);
    EXPECT_LT(glm::length(s.heroAt() - cabin->realPosition), 1e-4f);
    EXPECT_EQ(*s.tower().heroPosition, Coordinates(cabin->y, cabin->x, cabin->z));
}

TEST_F(CabinStartLevel, AHeroRestoredAwayFromTheStartStaysWhereItWasSaved) {
    Coordinates elsewhere;
    {
        HeroScene first{folder};
        first.openNewLevel(4);
        bool found = false;
        for (std::int32_t y = 0; y < first.tower().Y && !found; ++y)
            for (std::int32_t x = 0; x < first.tower().X && !found; ++x)
                for (std::int32_t z = 0; z < first.tower().Z && !found; ++z) {
                    const Field& f = first.tower().TowerMatrix(y, x, z);
                    if (f.isTransit && f.draw && !f.ElevatorPanel && !f.SpecialFunction.isStairs) {
                        elsewhere = Coordinates(y, x, z);
                        found = true;
                    }
                }
        ASSERT_TRUE(found);
    }
    writeHero(folder, 4, elsewhere);
    HeroScene again{folder};
    again.open();
    ASSERT_EQ(again.tower().Start, start);
    EXPECT_EQ(*again.tower().heroPosition, elsewhere);
    EXPECT_EQ(again.hero().selectedItem, nullptr);
    EXPECT_LT(glm::length(again.heroAt() - again.cellAt(elsewhere)), 0.81f);
    EXPECT_TRUE(again.main->firstHeroSetend);
}

TEST_F(CabinStartLevel, AHeroRestoredOnAnElevatorStopBoardsItsCabin) {
    { HeroScene first{folder}; first.openNewLevel(4); }
    writeHero(folder, 4, start);
    HeroScene again{folder};
    again.open();
    YXZ* cabin = cabinOf(again, start);
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(again.hero().selectedItem, cabin);
    EXPECT_LT(glm::length(again.heroAt() - cabin->realPosition), 1e-4f);
}

}  // namespace
}  // namespace game
