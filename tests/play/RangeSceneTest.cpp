// The range, the tap selection and the markers in a headless play scene
// with the real level builder and assets, looked at by a camera straight
// above the tower: the first range at scene start, taps on markers and on a
// cabin's body reaching the ray cast and naming their cell, taps over a
// control, drags and bare colliders selecting nothing, a visit and the end
// with the level-end panel five seconds later, and the markers' colours at
// a cabin stop and the arrow at a platform's start.
#include "../construction/HandMachines.h"
#include "../construction/LevelSceneFixture.h"

#include "construction/LevelBuilderScene.h"
#include "engine/Colliders.h"
#include "engine/MeshComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "play/EndEfect.h"
#include "play/Hero.h"
#include "play/MainSaves.h"
#include "play/Range.h"
#include "play/SelectCube.h"

namespace game {
namespace {

using engine::GameObject;
using testing::handLevel;
using testing::roadCell;

// The tap selection with the hero's part taken by a recorder: it keeps the
// objects it would have sent the hero to.
class RecordingSelect : public engine::ComponentOf<RecordingSelect, SelectCube> {
public:
    std::vector<GameObject*> ordered;

protected:
    void orderMove(GameObject* target) override { ordered.push_back(target); }
};

const Coordinates HeroCell(0, 3, 3);
const Coordinates Near(0, 3, 5);    // two cells along a corridor
const Coordinates Apart(0, 5, 1);   // not connected

// Floor 0: the hero's corridor (3,3) (3,4) (3,5) and (2,3), and a lone cell.
std::shared_ptr<Tower> corridorLevel() {
    auto t = handLevel(2);
    t->Start = HeroCell;
    roadCell(*t, 0, 3, 3).SpecialFunction.START = true;
    for (const Coordinates& c : {Coordinates(0, 3, 4), Near, Coordinates(0, 2, 3), Apart}) roadCell(*t, c.Y, c.X, c.Z);
    return t;
}

class RangeScene : public ::testing::Test {
protected:
    // With `withHero` the scene has the real tap selection and the hero's
    // component on its template; otherwise the recorder stands in for both.
    void open(std::shared_ptr<Tower> tower, bool withHero = false) {
        scene = std::make_unique<testing::LevelScene>(testing::scratchFolder("data"), false);
        addRangeComponents(scene->engine.assets());
        if (withHero) addHeroComponents(scene->engine.assets());
        engine::UiSystem::install(scene->engine);
        scene->engine.scenes().registerScene(
            testing::PlaySceneNumber, engine::SceneDefinition{"Play", {[withHero](engine::SceneBuild& build) {
                                                                  addLevelBuilder(build);
                                                                  addTopCamera(build);
                                                                  if (withHero) addTapSelection(build);
                                                                  else build.createObject("SelectCube")
                                                                           ->addComponent<RecordingSelect>();
                                                              }}});
        scene->main->tower = std::move(tower);
        scene->open();
        if (withHero) return;
        select = findSelect();
        ASSERT_NE(select, nullptr);
    }

    // Straight down from above, 80 pixels per unit on the 1080 x 1920 screen.
    static void addTopCamera(engine::SceneBuild& build) {
        GameObject* object = build.createObject("Main Camera");
        object->transform().setLocalPosition(engine::Vec3(0.0f, 30.0f, 0.0f));
        object->transform().setLocalRotation(engine::angleAxisDegrees(-90.0f, engine::Vec3(1.0f, 0.0f, 0.0f)));
        object->addComponent<engine::Camera>()->setOrthographicSize(testing::CameraSize);
    }

    RecordingSelect* findSelect() {
        for (const auto& root : scene->world().roots())
            if (auto* found = root->getComponentInChildren<RecordingSelect>(true)) return found;
        return nullptr;
    }

    // An interface panel over the whole screen; answers its canvas.
    GameObject* coverScreenWithAControl() {
        GameObject* canvas = engine::createCanvas(scene->world(), "Controls");
        GameObject* panel = engine::createPanel(*canvas, "Panel", engine::Vec4(1.0f));
        panel->getComponent<engine::RectTransform>()->stretchToParent();
        return canvas;
    }

    Main& main() { return *scene->main; }
    Field& cell(const Coordinates& c) { return scene->tower().at(c); }
    GameObject* marker(const Coordinates& c) { return scene->object(cell(c).range); }

    engine::Vec2 screenPointOf(const engine::Vec3& world) {
        const engine::Vec3 p = scene->world().mainCamera()->worldToScreen(world);
        return engine::Vec2(p.x, p.y);
    }
    // A finger down and up again one frame later; a few frames to read it.
    void tapAt(engine::Vec2 point) {
        scene->backend.script().tap(scene->backend.framesRun(), point);
        scene->frame(3);
    }
    void tapCell(const Coordinates& c) { tapAt(screenPointOf(scene->at(c.Y, c.X, c.Z))); }

    std::vector<Coordinates> orderedCells() const {
        std::vector<Coordinates> out;
        for (GameObject* o : select->ordered) {
            const YXZ* c = o != nullptr ? o->getComponent<YXZ>() : nullptr;
            out.push_back(c != nullptr ? Coordinates(c->y, c->x, c->z) : Coordinates(-1, -1, -1));
        }
        return out;
    }

    std::unique_ptr<testing::LevelScene> scene;
    RecordingSelect* select = nullptr;
    RandomSourceScope random{std::make_unique<Pcg32Random>(7)};
};

TEST_F(RangeScene, TheFirstRangeShowsTheMarkersAroundTheHeroWhenTheSceneStarts) {
    open(corridorLevel());
    const std::vector<Coordinates> expected{Coordinates(0, 3, 4), Near, HeroCell, Coordinates(0, 2, 3)};
    EXPECT_EQ(main().activated, expected);
    for (const Coordinates& c : expected) {
        ASSERT_NE(marker(c), nullptr);
        EXPECT_TRUE(marker(c)->activeSelf()) << c.X << "," << c.Z;
    }
    ASSERT_NE(marker(Apart), nullptr);
    EXPECT_FALSE(marker(Apart)->activeSelf());
    const Loaded<heroSave> saved = loadHeroPosition(scene->saveFolder());
    ASSERT_TRUE(saved.loaded());
    ASSERT_TRUE(saved.record.hp);
    EXPECT_EQ(*saved.record.hp, HeroCell);

    main().cleanRange();
    EXPECT_TRUE(main().activated.empty());
    for (const Coordinates& c : expected) {
        EXPECT_FALSE(marker(c)->activeSelf());
        EXPECT_FALSE(cell(c).isRangeSet);
    }
}

TEST_F(RangeScene, ATapOnAMarkedCellReachesTheRayCastAndNamesThatCell) {
    open(corridorLevel());
    tapCell(Near);
    ASSERT_NE(select->selectedItem, nullptr);
    EXPECT_EQ(Coordinates(select->selectedItem->y, select->selectedItem->x, select->selectedItem->z), Near);
    EXPECT_EQ(orderedCells(), std::vector<Coordinates>{Near});
    EXPECT_EQ(select->ordered.front(), marker(Near)) << "the marker, not its collider";

    // The hero's own cell, and a cell whose marker is not shown, order nothing.
    tapCell(HeroCell);
    tapCell(Apart);
    EXPECT_EQ(select->ordered.size(), 1u);
}

TEST_F(RangeScene, ATapSendsTheHeroAlongItsRoadAndTheRangeFollowsItOnArrival) {
    open(corridorLevel(), true);
    main().LocalizeHero = false;  // no orbit camera here to finish framing the hero
    GameObject* hero = scene->object(scene->tower().heroObject);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getComponent<Hero>(), nullptr);
    tapCell(Near);
    EXPECT_TRUE(main().heroeinMove);
    scene->frame(60);
    EXPECT_FALSE(main().heroeinMove);
    ASSERT_TRUE(scene->tower().heroPosition);
    EXPECT_EQ(*scene->tower().heroPosition, Near);
    EXPECT_TRUE(testing::near(hero->transform().position(), scene->at(Near.Y, Near.X, Near.Z)));
    // The range of the new cell: the same corridor flooded from its other end.
    EXPECT_EQ(main().activated,
              (std::vector<Coordinates>{Coordinates(0, 3, 4), Near, HeroCell, Coordinates(0, 2, 3)}));
    const Loaded<heroSave> saved = loadHeroPosition(scene->saveFolder());
    ASSERT_TRUE(saved.loaded() && saved.record.hp);
    EXPECT_EQ(*saved.record.hp, Near);
}

TEST_F(RangeScene, AClickWorksLikeATapAndAClickOnAControlForgetsTheLastTarget) {
    open(corridorLevel());
    const engine::Vec2 at = screenPointOf(scene->at(Near.Y, Near.X, Near.Z));
    scene->backend.script().click(scene->backend.framesRun(), at);
    scene->frame(3);
    EXPECT_EQ(orderedCells(), std::vector<Coordinates>{Near});

    // A control now stands where the marker was clicked.
    coverScreenWithAControl();
    scene->frame();
    scene->backend.script().click(scene->backend.framesRun(), at);
    scene->frame(3);
    EXPECT_EQ(select->getTarget, engine::kNoObject);
    EXPECT_EQ(select->ordered.size(), 1u);
}

TEST_F(RangeScene, TapsOverAControlDragsAndBareCollidersSelectNothing) {
    open(corridorLevel());
    const engine::Vec2 at = screenPointOf(scene->at(Near.Y, Near.X, Near.Z));

    // A drag of 6 pixels starting on the marker.
    scene->backend.script().drag(scene->backend.framesRun(), at, at + engine::Vec2(6.0f, 0.0f), 3);
    scene->frame(6);
    EXPECT_TRUE(select->ordered.empty()) << "moved too far for a tap";

    // A collider standing alone at the world's root, above the marker: hit, no cell.
    GameObject* bare = scene->world().createObject("Bare");
    bare->transform().setPosition(scene->at(Near.Y, Near.X, Near.Z) + engine::Vec3(0.0f, 2.0f, 0.0f));
    bare->addComponent<engine::BoxCollider>();
    tapAt(at);
    EXPECT_NE(select->getTarget, engine::kNoObject);
    EXPECT_EQ(select->selectedItem, nullptr);
    EXPECT_TRUE(select->ordered.empty());
    bare->destroy();
    scene->frame();

    // A panel over the whole screen.
    GameObject* canvas = coverScreenWithAControl();
    scene->frame();
    tapAt(at);
    scene->backend.script().click(scene->backend.framesRun(), at);
    scene->frame(3);
    EXPECT_TRUE(select->ordered.empty());

    canvas->destroy();
    scene->frame();
    scene->backend.script().click(scene->backend.framesRun(), at);
    scene->frame(3);
    EXPECT_EQ(orderedCells(), std::vector<Coordinates>{Near}) << "the same click with the panel gone";
}

// A finger that comes down where no ray hits (turning the camera) and then
// crosses a marker has not tapped it, whatever the last tap left behind.
TEST_F(RangeScene, ADragFromEmptySpaceAcrossAMarkerSelectsNothing) {
    open(corridorLevel());
    const engine::Vec2 at = screenPointOf(scene->at(Near.Y, Near.X, Near.Z));
    tapAt(at);
    ASSERT_EQ(select->ordered.size(), 1u);
    const engine::Vec2 sky(4.0f, float(scene->engine.screen().height()) - 4.0f);
    engine::RaycastHit hit;
    ASSERT_EQ(select->ReturnClickedObject(hit, sky), nullptr) << "the drag must start over nothing";
    scene->backend.script().drag(scene->backend.framesRun(), sky, at, 8);
    scene->frame(12);
    EXPECT_EQ(select->ordered.size(), 1u);
}

// A cabin stop on the hero's floor at (0,3,5), its machine's other stop
// straight above, the cabin's clickable body standing at the stop.
std::shared_ptr<Tower> cabinLevel() {
    auto t = corridorLevel();
    const Coordinates above(1, Near.X, Near.Z);
    roadCell(*t, above.Y, above.X, above.Z);
    for (const Coordinates& c : {above, Near}) {
        t->at(c).SpecialFunction.ElevatorRoad = true;
        t->at(c).SpecialFunction.ElevatorStop = true;
    }
    t->at(Near).ObjectsToDraw.emplace_back("ElevatorPlatform", 0.0f, 0.0f, 0.0f, std::string("CLICABLEarea"));
    testing::machine(*t, {above, Near}, 1);
    return t;
}

TEST_F(RangeScene, ACabinStopIsRedUntilTheCabinStandsThereAndATapOnTheCabinBoardsIt) {
    open(cabinLevel());
    ElevatorControl& calls = *cell(Near).ElevatorPanel;  // the default stop's own control
    EXPECT_TRUE(calls.isstopY) << "called to the hero's floor by the range";
    EXPECT_EQ(calls.stopY, 0);
    GameObject* body = scene->object(cell(Near).ElevatorPanel->ElevatorStops->at(1)->ElevatorGameObject);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), "CLICABLEarea");

    scene->frame();
    const auto* drawer = marker(Near)->getComponent<engine::MeshRenderer>();
    const auto red = scene->engine.assets().getMaterial("Materials/Red").asset;
    const auto green = scene->engine.assets().getMaterial("Materials/Green").asset;
    EXPECT_EQ(drawer->material(), red) << "the cabin has not arrived";
    EXPECT_EQ(marker(HeroCell)->getComponent<engine::MeshRenderer>()->material(), green);
    tapCell(Near);
    EXPECT_TRUE(select->ordered.empty()) << "cabin elsewhere";

    calls.onTarget = true;  // what the cabin does when it arrives
    scene->frame();
    EXPECT_EQ(drawer->material(), green);
    tapCell(Near);
    // This touch began where the last one ended, so it passes the tap test
    // while held as well as on release; the hero's move guard drops the repeat.
    EXPECT_EQ(select->ordered, (std::vector<GameObject*>{body, body})) << "the hero boards the cabin";

    calls.onTarget = false;
    scene->frame();
    EXPECT_EQ(drawer->material(), red);
}

TEST_F(RangeScene, APlatformStartsMarkerOwnsAnArrowAndSwitchesItBackOn) {
    auto t = corridorLevel();
    t->at(Near).SpecialFunction.ShortSTARTplatform = true;
    t->at(Near).HorizontalPanel = std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr);
    open(std::move(t));
    scene->frame();
    const Range* range = marker(Near)->getComponent<Range>();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isOnArrow);
    GameObject* arrow = scene->object(range->arrowTemp);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->name(), "ArrowTEMP");
    EXPECT_TRUE(testing::near(arrow->transform().position(), scene->at(Near.Y, Near.X, Near.Z)));
    const YXZ* arrowCell = arrow->getComponent<YXZ>();
    ASSERT_NE(arrowCell, nullptr);
    EXPECT_EQ(Coordinates(arrowCell->y, arrowCell->x, arrowCell->z), Near);
    EXPECT_EQ(arrowCell->horizontalControl, cell(Near).HorizontalPanel);
    EXPECT_FALSE(marker(HeroCell)->getComponent<Range>()->isOnArrow);

    arrow->setActive(false);
    scene->frame();
    EXPECT_TRUE(arrow->activeSelf()) << "the marker is shown, so its arrow is";
    main().cleanRange();
    arrow->setActive(false);
    scene->frame();
    EXPECT_FALSE(arrow->activeSelf()) << "a hidden marker leaves its arrow alone";
}

TEST_F(RangeScene, AVisitShowsThePlantAndSavesThePointsOnce) {
    auto t = corridorLevel();
    t->at(Near).ObjectsToDraw.emplace_back("Gift", 0.0f, 0.0f, 0.0f, std::nullopt);
    t->at(Near).flower = {0, 2};
    t->TopList.push_back(shareCopy(Near));
    t->topTargetPoints.emplace_back(t->TopList.back());
    open(std::move(t));
    GameObject* gift = scene->object(cell(Near).gift);
    GameObject* plant = scene->object(cell(Near).flowerObject);
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(plant, nullptr);
    ASSERT_TRUE(gift->activeSelf());
    ASSERT_FALSE(plant->activeSelf());

    main().showRange(Near);  // the hero arrives
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_TRUE(plant->activeSelf());
    EXPECT_EQ(main().targetsVisited, 1);
    const Loaded<pointsSave> points = loadPoints(scene->saveFolder());
    ASSERT_TRUE(points.loaded());
    ASSERT_EQ(points.record.topTargetPoints.size(), 1u);
    EXPECT_TRUE(points.record.topTargetPoints[0].iWasHere);
    EXPECT_EQ(points.record.targetsVisited, 1);
    EXPECT_EQ(main().activated.front(), Coordinates(0, 3, 4)) << "the range around the new cell";

    main().showRange(Near);
    EXPECT_EQ(main().targetsVisited, 1) << "the second arrival changes nothing";
}

TEST_F(RangeScene, TheEndStartsTheFinaleAndThePanelFiveSecondsLater) {
    auto t = corridorLevel();
    t->End = Near;
    Field& end = t->at(Near);
    end.SpecialFunction.END = true;
    end.flower = {0, 2};
    end.flower2 = {5, 3};
    open(std::move(t));
    GameObject* ground = scene->object(main().inGameObjectEnd);
    ASSERT_NE(ground, nullptr);
    const EndEfect* looks = ground->getComponent<EndEfect>();
    ASSERT_NE(looks, nullptr);
    ASSERT_NE(looks->toxic, nullptr);
    ASSERT_NE(looks->spectacular, nullptr);
    EXPECT_TRUE(looks->toxic->isSelfOrDescendantOf(ground)) << "the copy's own looks";
    EXPECT_TRUE(looks->toxic->activeSelf());
    EXPECT_FALSE(looks->spectacular->activeSelf());
    GameObject* cave = scene->object(main().CaveMusic);
    GameObject* intro = scene->object(main().Intro);
    ASSERT_NE(cave, nullptr);
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(cave->activeSelf());
    EXPECT_FALSE(intro->activeSelf());

    main().showRange(Near);
    EXPECT_FALSE(looks->toxic->activeSelf());
    EXPECT_TRUE(looks->spectacular->activeSelf());
    for (SceneHandle plant : {cell(Near).flowerObject, cell(Near).flowerObject2}) {
        ASSERT_NE(scene->object(plant), nullptr);
        EXPECT_TRUE(scene->object(plant)->activeSelf());
    }
    EXPECT_FALSE(cave->activeSelf());
    EXPECT_TRUE(intro->activeSelf());

    scene->frame(294);  // 4.9 seconds at 60 frames a second
    EXPECT_FALSE(main().showENDpanel);
    scene->frame(12);
    EXPECT_TRUE(main().showENDpanel);
}

}  // namespace
}  // namespace game
