// The machines in a headless play scene of a generated level: a cabin
// called to a stop travels there at its speed, reports its arrival and
// shows the machine buttons; the hero rides it up and down; a hero who
// never boarded cannot send it away; the magnet lifts the hero and glows;
// the trapdoor opens and drops the hero into the pool below; refused moves
// leave the range up; the buttons stand where the layout says and follow
// the safe area. Buttons are pressed by scripted taps on their rectangles,
// the hero is sent by goToTarget as the tap selection would.
#include <gtest/gtest.h>

#include "PanelPlayScene.h"
#include "TestFolders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/GameAssets.h"
#include "assets/GameMaterials.h"
#include "construction/CellComponents.h"
#include "construction/LevelBuilderScene.h"
#include "construction/PieceNames.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/ControlPanel.h"
#include "play/ControlPanelLayout.h"
#include "play/Elevator.h"
#include "play/ElevatorButtons.h"
#include "play/Hero.h"
#include "play/MachineCalls.h"
#include "play/MachineComponents.h"
#include "play/Magnes.h"
#include "play/Main.h"
#include "play/PlayTerms.h"
#include "play/Zapadnia.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int PlaySceneNumber = 2;
constexpr float Frame = 1.0f / 60.0f;

// Level 4 from seed 8 holds one of each: a cabin of three stops (floors 3,
// 1 and 0, resting at the top), a stand-alone magnet on floor 3 over its
// platform on floor 1, and a river start on floor 2 over a pool on floor 0
// (found by generating levels 3 to 14 with seeds 1 to 60).
constexpr std::int32_t Level = 4;
constexpr std::uint64_t Seed = 8;

std::string freshFolder() { return testsupport::freshTestFolder("tower-machines"); }

engine::HeadlessOptions optionsIn(const std::string& folder) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    return options;
}

engine::Vec2 centreOf(const engine::Rect& r) { return engine::Vec2(r.x + 0.5f * r.width, r.y + 0.5f * r.height); }

class MachineScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine.init();
        engine::PlatformOptions platform;
        platform.dataFolder = folder;
        engine::Platform::install(engine, platform);
        engine::UiSystem::install(engine);
        main = testsupport::loadGame(engine);
        testsupport::registerPanelPlayScene(engine, PlaySceneNumber, panelObject);
        ASSERT_NO_FATAL_FAILURE(testsupport::openLevel(backend, engine, *main, folder, PlaySceneNumber, Level));
        findMachines();
    }

    void frame(std::uint64_t n = 1) { backend.step(engine, n); }
    // Frames until the hero rests.
    void rest(int limit = 1200) {
        for (int i = 0; i < limit && main->heroeinMove; ++i) frame();
        ASSERT_FALSE(main->heroeinMove) << "the hero never arrived";
    }
    void goStraightTo(const Coordinates& c) {
        hero().goToTarget(c);
        ASSERT_TRUE(main->heroeinMove);
        rest();
        ASSERT_EQ(*tower().heroPosition, c);
    }
    // A finger down and up on the button's rectangle.
    void tap(SceneHandle button) {
        GameObject* b = object(button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->activeInHierarchy()) << b->name() << " is hidden";
        backend.script().tap(backend.framesRun(), centreOf(b->getComponent<engine::RectTransform>()->screenRect()));
        frame(2);
    }

    Tower& tower() { return *main->tower; }
    GameObject* object(SceneHandle h) { return sceneObject(&engine, h); }
    Hero& hero() { return *object(tower().heroObject)->getComponent<Hero>(); }
    engine::Vec3 heroAt() { return object(tower().heroObject)->transform().position(); }
    bool shown(SceneHandle button) { return object(button) != nullptr && object(button)->activeSelf(); }
    // "magnet up down trapdoor" of the shown buttons.
    std::string buttons() {
        std::string out;
        for (SceneHandle h : {main->magnes, main->up, main->down, main->zapadnia}) out += shown(h) ? "1" : "0";
        return out;
    }
    bool pictures(SceneHandle button, const char* image) {
        const auto* picture = object(button)->getComponent<engine::Image>();
        return picture != nullptr && picture->sprite == engine.assets().getSprite(image).asset;
    }
    bool soundOn(SceneHandle sound) { return object(sound) != nullptr && object(sound)->activeSelf(); }

    void findMachines() {
        for (const ElevatorControlRef& m : tower().DefaultElevatorStarts) {
            const ElevatorStopList& list = *m->ElevatorStops;
            if (list.size() == 3 && std::all_of(list.begin(), list.end(), [](const auto& s) {
                    return s->elevatorType == stops::ELEVATOR;
                })) {
                for (std::size_t i = 0; i < 3; ++i) cabinStops[i] = *list[i]->coordinates;
                machine = m;
                break;
            }
        }
        for (const ElevatorControlRef& m : tower().StationaryElevators) {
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
        ASSERT_TRUE(machine) << "the seed gives no three-stop cabin any more";
        ASSERT_EQ(cabinStops[0].Y, 3);
        ASSERT_EQ(cabinStops[1].Y, 1);
        ASSERT_EQ(magnetCell.Y, 3) << "the seed gives no magnet any more";
        ASSERT_EQ(platformCell.Y, 1);
        ASSERT_EQ(riverCell.Y, 2) << "the seed gives no river start any more";
        ASSERT_EQ(poolCell.Y, 0);
        cabin = object(cabinAt(tower(), cabinStops[0]));
        ASSERT_NE(cabin, nullptr);
        ASSERT_NE(cabin->getComponent<Elevator>(), nullptr);
        M = defaultStopControl(tower(), *machine);
        ASSERT_NE(M, nullptr);
    }

    // A cell to stand on with no machine, two cells or more from c's column.
    Coordinates plainCellAwayFrom(const Coordinates& c) {
        for (std::int32_t y = 0; y < tower().Y; ++y)
            for (std::int32_t x = 0; x < tower().X; ++x)
                for (std::int32_t z = 0; z < tower().Z; ++z) {
                    const Field& f = tower().TowerMatrix(y, x, z);
                    if (f.isTransit && !f.ElevatorPanel && !f.HorizontalPanel &&
                        std::max(std::abs(x - c.X), std::abs(z - c.Z)) >= 2)
                        return Coordinates(y, x, z);
                }
        ADD_FAILURE() << "no plain cell";
        return c;
    }
    std::array<SceneHandle, 4> handedButtons() { return {main->magnes, main->up, main->down, main->zapadnia}; }

    // The hero flies to the middle stop; its arrival calls the cabin there.
    // Answers the largest step the cabin took in one frame.
    float callCabinToTheMiddleStop() {
        goStraightTo(cabinStops[1]);
        EXPECT_TRUE(M->isstopY);
        EXPECT_EQ(M->stopY, 1);
        float previous = cabin->transform().position().y, largest = 0.0f;
        for (int i = 0; i < 600 && !M->onTarget; ++i) {
            frame();
            const float y = cabin->transform().position().y;
            largest = std::max(largest, std::fabs(y - previous));
            previous = y;
        }
        EXPECT_TRUE(M->onTarget) << "the cabin never arrived";
        return largest;
    }

    RandomSourceScope random{std::make_unique<Pcg32Random>(Seed)};
    std::string folder = freshFolder();
    engine::HeadlessBackend backend{optionsIn(folder)};
    engine::Engine engine{&backend};
    Main* main = nullptr;
    GameObject* panelObject = nullptr;

    ElevatorControlRef machine;
    Coordinates cabinStops[3];
    GameObject* cabin = nullptr;
    ElevatorControl* M = nullptr;
    Coordinates magnetCell, platformCell, riverCell, poolCell;
};

TEST_F(MachineScene, ACalledCabinTravelsAtItsSpeedArrivesAndTheButtonsFollowTheHero) {
    EXPECT_EQ(buttons(), "0000") << "hidden until the hero stands at a stop";
    const float largest = callCabinToTheMiddleStop();
    EXPECT_NEAR(largest, 4.0f * Frame, 1e-4f);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 1.0f);
    EXPECT_EQ(cabin->getComponent<YXZ>()->y, 1);
    EXPECT_EQ(buttons(), "0110");
    EXPECT_TRUE(pictures(main->up, "Prefabs/Buttons/up"));
    EXPECT_TRUE(pictures(main->down, "Prefabs/Buttons/down"));
    EXPECT_FALSE(soundOn(main->ElecvatorSound));

    frame(30);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 1.0f) << "held at the hero's stop";
    goStraightTo(plainCellAwayFrom(cabinStops[0]));
    EXPECT_EQ(buttons(), "0000");
}

TEST_F(MachineScene, TheHeroRidesTheCabinUpAndDown) {
    callCabinToTheMiddleStop();
    hero().goToTarget(cabin);
    rest();
    ASSERT_EQ(hero().selectedItem, cabin->getComponent<YXZ>()) << "aboard";

    tap(main->up);
    EXPECT_TRUE(main->activated.empty()) << "nothing to tap while riding";
    EXPECT_EQ(M->stopY, 3);
    EXPECT_TRUE(soundOn(main->ElecvatorSound));
    for (int i = 0; i < 600 && !M->onTarget; ++i) frame();
    ASSERT_TRUE(M->onTarget);
    EXPECT_EQ(*tower().heroPosition, cabinStops[0]);
    EXPECT_NEAR(heroAt().y, 3.0f, 1e-4f);
    EXPECT_FALSE(soundOn(main->ElecvatorSound));
    EXPECT_FALSE(main->activated.empty()) << "the range is back";
    EXPECT_EQ(buttons(), "0110");
    EXPECT_TRUE(pictures(main->up, "Prefabs/Buttons/OFFup"));

    frame();  // the range's call holds the cabin at the top
    tap(main->down);
    EXPECT_EQ(M->stopY, 1);
    for (int i = 0; i < 600 && !M->onTarget; ++i) frame();
    EXPECT_EQ(*tower().heroPosition, cabinStops[1]);
    EXPECT_NEAR(heroAt().y, 1.0f, 1e-4f);
}

// A hero that flew onto the stop stands in the cabin's place without
// riding it: sent away, the cabin would leave it behind with no range.
TEST_F(MachineScene, UpAndDownLeaveTheCabinWhereItIsWhenTheHeroHasNotBoarded) {
    callCabinToTheMiddleStop();
    ASSERT_EQ(hero().selectedItem, nullptr);
    const std::size_t range = main->activated.size();
    ASSERT_GT(range, 0u);
    tap(main->up);
    tap(main->down);
    frame(30);
    EXPECT_EQ(M->stopY, 1);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 1.0f);
    EXPECT_EQ(main->activated.size(), range);
    EXPECT_EQ(*tower().heroPosition, cabinStops[1]);
}

TEST_F(MachineScene, TheMagnetLiftsTheHeroAndGlowsUntilItLeaves) {
    goStraightTo(platformCell);
    EXPECT_EQ(buttons(), "1000");
    EXPECT_TRUE(pictures(main->magnes, "Prefabs/Buttons/magnes"));
    GameObject* piece = object(tower().at(magnetCell).magnes);
    ASSERT_NE(piece, nullptr);
    Magnes& magnet = *piece->getComponent<Magnes>();
    ASSERT_NE(magnet.magesObject, nullptr);
    auto* poles = magnet.magesObject->getComponent<engine::MeshRenderer>();
    const auto red = material(engine.assets(), materials::kRed);
    const auto black = material(engine.assets(), materials::kBlack);
    EXPECT_EQ(poles->material(), black);

    tap(main->magnes);
    EXPECT_TRUE(main->heroeinMove);
    EXPECT_TRUE(main->activated.empty());
    EXPECT_TRUE(magnet.actionON);
    EXPECT_EQ(magnet.speed, 150);
    EXPECT_EQ(poles->material(), red);
    EXPECT_TRUE(magnet.effect->activeSelf());
    EXPECT_TRUE(soundOn(main->MagnesSound));
    const engine::Quat turned = piece->transform().localRotation();
    frame();
    EXPECT_NEAR(engine::angleBetweenDegrees(turned, piece->transform().localRotation()), 150.0f * Frame, 1e-2f);

    rest();
    EXPECT_EQ(*tower().heroPosition, magnetCell);
    EXPECT_TRUE(magnet.localON);
    EXPECT_EQ(buttons(), "0000") << "nothing to press at the magnet";

    goStraightTo(plainCellAwayFrom(magnetCell));
    EXPECT_FALSE(magnet.isON);
    EXPECT_FALSE(magnet.actionON);
    EXPECT_EQ(magnet.speed, 20);
    EXPECT_EQ(poles->material(), black);
    EXPECT_FALSE(magnet.effect->activeSelf());
    EXPECT_FALSE(soundOn(main->MagnesSound));
}

TEST_F(MachineScene, TheTrapdoorOpensAndDropsTheHeroIntoThePool) {
    goStraightTo(riverCell);
    EXPECT_EQ(buttons(), "0001");
    EXPECT_TRUE(pictures(main->zapadnia, "Prefabs/Buttons/zapadnia"));
    const ElevatorStop& stop = *(*tower().at(riverCell).ElevatorPanel->ElevatorStops)[0];
    GameObject* flapPiece = object(stop.zapadnia);
    ASSERT_NE(flapPiece, nullptr);
    Zapadnia& trapdoor = *flapPiece->getComponent<Zapadnia>();
    ASSERT_NE(trapdoor.ZapadniaObject, nullptr);
    ASSERT_NE(trapdoor.Sound, nullptr);
    ControlPanel& panel = *panelObject->getComponent<ControlPanel>();

    tap(main->zapadnia);
    EXPECT_TRUE(panel.ZapadniaSound->activeSelf());
    EXPECT_TRUE(trapdoor.open);
    EXPECT_TRUE(trapdoor.Sound->activeSelf());
    EXPECT_TRUE(main->heroeinMove);
    EXPECT_TRUE(main->activated.empty());
    frame(20);
    EXPECT_TRUE(trapdoor.taskOpenComplte) << "open within a third of a second";
    EXPECT_LT(trapdoor.ZapadniaObject->transform().localRotation().z, -0.69f);

    rest();
    EXPECT_EQ(*tower().heroPosition, poolCell);
    EXPECT_EQ(buttons(), "0000") << "nothing to press in the pool";
    frame(200);
    EXPECT_FALSE(trapdoor.open) << "shut again after three seconds";
    EXPECT_GE(trapdoor.ZapadniaObject->transform().localRotation().z, 0.0f);
}

// While the camera travels to the hero no move is taken: the range must
// stay up, or nothing could be tapped afterwards.
TEST_F(MachineScene, RefusedMovesLeaveTheRangeUp) {
    goStraightTo(riverCell);
    const std::size_t range = main->activated.size();
    main->LocalizeHero = true;
    tap(main->zapadnia);
    EXPECT_FALSE(main->heroeinMove);
    EXPECT_EQ(main->activated.size(), range);

    main->LocalizeHero = false;
    goStraightTo(platformCell);
    const std::size_t platformRange = main->activated.size();
    main->LocalizeHero = true;
    tap(main->magnes);
    frame();
    EXPECT_FALSE(main->heroeinMove);
    EXPECT_EQ(main->activated.size(), platformRange);
    EXPECT_FALSE(object(tower().at(magnetCell).magnes)->getComponent<Magnes>()->isON);
}

TEST_F(MachineScene, ATrapdoorWithoutItsFlapStillDropsTheHero) {
    goStraightTo(riverCell);
    (*tower().at(riverCell).ElevatorPanel->ElevatorStops)[0]->zapadnia = NoSceneObject;
    tap(main->zapadnia);
    rest();
    EXPECT_EQ(*tower().heroPosition, poolCell);
}

// The pictures are made once the level stands, one a frame, and kept: the
// registry's clean-ups after merges and hides must not drop them, or the
// frame in which the hero reaches a stop would draw them again.
TEST_F(MachineScene, TheButtonPicturesAreMadeOnceAndKeptThroughCleanUps) {
    frame(10);
    std::vector<std::weak_ptr<engine::Sprite>> made;
    for (const char* name : {button_images::up, button_images::upE, button_images::OFFup, button_images::down,
                             button_images::downE, button_images::OFFdown, button_images::magnes,
                             button_images::zapadnia})
        made.push_back(engine.assets().getSprite(name).asset);
    engine.assets().releaseUnused();
    for (const auto& picture : made) EXPECT_FALSE(picture.expired());
}

TEST_F(MachineScene, TheButtonsStandWhereTheLayoutSaysAndFollowTheSafeArea) {
    auto expectLaidOut = [&](const PixelRect& safe, const char* what) {
        const ControlPanelLayout layout = controlPanelLayout(std::int32_t(safe.width), std::int32_t(safe.height));
        const std::array<SceneHandle, 4> handed = handedButtons();
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(object(handed[i]), nullptr) << what;
            const engine::Rect got = object(handed[i])->getComponent<engine::RectTransform>()->screenRect();
            const PixelRect want = placedRect(machineButtonPlacement(layout, MachineButtonKinds[i]), safe);
            EXPECT_NEAR(got.x, want.x, 1e-3f) << what << " " << i;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << what << " " << i;
            EXPECT_FLOAT_EQ(got.width, want.width) << what << " " << i;
            EXPECT_FLOAT_EQ(got.height, want.height) << what << " " << i;
        }
    };
    const std::array<SceneHandle, 4> first = handedButtons();
    expectLaidOut({0, 0, 1080, 1920}, "portrait");

    // A notch takes the top of the same phone: the panel moves, the layout stays.
    backend.setScreen(engine::ScreenMetrics{1080, 1920, engine::Rect{0, 0, 1080, 1840}});
    frame(2);
    EXPECT_EQ(handedButtons(), first);
    expectLaidOut({0, 0, 1080, 1840}, "notch");

    // Another screen: laid out anew at its size, the old copies gone.
    backend.setScreen(engine::ScreenMetrics{1125, 2436, engine::Rect{0, 102, 1125, 2202}});
    frame(2);
    EXPECT_NE(main->up, first[1]);
    EXPECT_EQ(object(first[1]), nullptr);
    EXPECT_EQ(panelObject->childCount(), 11u) << "the hint button, six counter labels, four machine buttons";
    EXPECT_EQ(panelObject->getComponent<ControlPanel>()->overEndPanel->childCount(), 2u) << "the view and menu buttons";
    expectLaidOut({0, 102, 1125, 2202}, "larger phone");
    EXPECT_EQ(buttons(), "0000");
    goStraightTo(cabinStops[1]);
    EXPECT_EQ(buttons(), "0110") << "the new copies are the ones shown";
}

}  // namespace
}  // namespace game
