// The horizontal platform in a headless play scene of a generated level,
// with the real level builder, assets and range markers: the start cell's
// marker places the arrow that carries the platform, which lays its panels
// at their cells, grows them while the hero stands on the track (restarting
// the growing sound), shrinks them when the hero reaches the far end (with
// the shrinking sound) and switches itself off while its start is out of
// range. The hero's cell is set directly: the hero is not part of this.
#include "../construction/LevelSceneFixture.h"

#include "construction/CellDecoding.h"
#include "construction/Decoration.h"
#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"
#include "play/HorizontalPlatform.h"
#include "play/Range.h"

namespace game {
namespace {

using engine::GameObject;
using testing::near;

// Level 2 of seed 1 holds one platform, along z from (x 2, z 4) to
// (x 2, z 1) on floor 0, so its bridge has two panels; found by a search
// over seeds with generateLevel.
constexpr std::int32_t Level = 2;
constexpr std::uint64_t Seed = 1;
const Coordinates PlatformStart(0, 2, 4);
const Coordinates PlatformEnd(0, 2, 1);
const std::vector<Coordinates> PanelCells = {Coordinates(0, 2, 2), Coordinates(0, 2, 3)};

// Counts how often a sound object was switched on.
class SwitchCounter : public engine::ComponentOf<SwitchCounter> {
public:
    int enabled = 0;
    void onEnable() override { ++enabled; }
    bool wantsUpdate() const override { return false; }
};

class PlatformScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<testing::LevelScene>(testing::scratchFolder("data"));
        addRangeComponents(scene->engine.assets());
        addPlatformComponents(scene->engine.assets());
        std::shared_ptr<Tower> level = generateLevel(Level);
        decodeWhatToDraw(*level, setLists());
        scene->main->tower = level;
        scene->open();
        laser = counterOn(scene->main->LaserSound);
        laserBack = counterOn(scene->main->LaserSoundBack);
    }

    SwitchCounter* counterOn(SceneHandle sound) {
        GameObject* object = scene->object(sound);
        return object != nullptr ? object->addComponent<SwitchCounter>() : nullptr;
    }

    std::vector<HorizontalPlatform*> platforms() {
        std::vector<HorizontalPlatform*> found;
        scene->walkWorld([&](GameObject& o) {
            if (auto* p = o.getComponent<HorizontalPlatform>()) found.push_back(p);
        });
        return found;
    }

    void heroAt(const Coordinates& c) { scene->tower().heroPosition = shareCopy(c); }
    GameObject* sound(SceneHandle h) { return scene->object(h); }
    GameObject* startMarker() { return scene->object(scene->tower().at(PlatformStart).range); }

    RandomSourceScope random{std::make_unique<Pcg32Random>(Seed)};
    std::unique_ptr<testing::LevelScene> scene;
    SwitchCounter* laser = nullptr;
    SwitchCounter* laserBack = nullptr;
};

TEST_F(PlatformScene, TheBridgeGrowsOnTheTrackShrinksAtTheFarEndAndSleepsOutOfRange) {
    Tower& tower = scene->tower();
    ASSERT_FALSE(tower.HorizontalElevators.empty());
    const ElevatorControlRef machine = tower.HorizontalElevators.front();
    ASSERT_EQ(*machine->DefaultPositionCoordinates, PlatformStart) << "the seed's level changed";
    ASSERT_EQ(*machine->ElevatorControlCoordinates, PlatformEnd);
    ASSERT_NE(laser, nullptr);
    ASSERT_NE(laserBack, nullptr);
    EXPECT_TRUE(platforms().empty()) << "no platform before its start is in range";

    // The start enters the range: its marker places the arrow, which lays
    // the bridge the frame after.
    ASSERT_NE(startMarker(), nullptr);
    startMarker()->setActive(true);
    scene->frame(2);
    const std::vector<HorizontalPlatform*> found = platforms();
    ASSERT_EQ(found.size(), 1u);
    HorizontalPlatform& platform = *found.front();
    GameObject& arrow = *platform.gameObject();
    const YXZ* arrowCell = arrow.getComponent<YXZ>();
    ASSERT_NE(arrowCell, nullptr);
    EXPECT_EQ(Coordinates(arrowCell->y, arrowCell->x, arrowCell->z), PlatformStart);
    EXPECT_EQ(arrowCell->horizontalControl, machine);
    EXPECT_EQ(platform.ends.start, PlatformStart);
    EXPECT_EQ(platform.ends.stop, PlatformEnd);
    EXPECT_EQ(platform.defaultPanelc, PlatformStart);
    EXPECT_EQ(platform.resourceToDraw, scene->engine.assets().getTemplate(HorizontalPlatform::PanelTemplate).asset);

    ASSERT_EQ(platform.listofpanels.size(), PanelCells.size());
    for (std::size_t i = 0; i < PanelCells.size(); ++i) {
        const Coordinates& c = PanelCells[i];
        GameObject* panel = platform.listofpanels[i];
        EXPECT_EQ(panel->parent(), &arrow);
        EXPECT_TRUE(near(panel->transform().position(), scene->at(c.Y, c.X, c.Z))) << i;
        EXPECT_TRUE(near(panel->transform().localScale(), engine::Vec3(0.0f, 0.0f, 1.0f))) << i;
        EXPECT_FALSE(panel->activeSelf());
        const YXZ* cell = panel->getComponent<YXZ>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Coordinates(cell->y, cell->x, cell->z), c);
        // The track cell's marker moves under the platform as well.
        GameObject* marker = scene->object(tower.at(c).range);
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->parent(), &arrow);
    }

    // The hero stands elsewhere: nothing shows, nothing sounds.
    scene->frame(5);
    EXPECT_FALSE(platform.Visible);
    EXPECT_EQ(laser->enabled, 0);

    // On the start: the growing sound restarts once and the bridge grows out.
    heroAt(PlatformStart);
    scene->frame(1);
    EXPECT_EQ(laser->enabled, 1);
    EXPECT_TRUE(sound(scene->main->LaserSound)->activeSelf());
    for (GameObject* panel : platform.listofpanels) {
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_GT(panel->transform().localScale().x, 0.0f);
    }
    scene->frame(150);
    heroAt(PanelCells[0]);  // walking along the track keeps it out
    scene->frame(10);
    EXPECT_EQ(laser->enabled, 1);
    for (GameObject* panel : platform.listofpanels) {
        const engine::Vec3 s = panel->transform().localScale();
        EXPECT_GT(s.x, 0.99f);
        EXPECT_GT(s.y, 0.99f);
        EXPECT_FLOAT_EQ(s.z, 1.0f);
    }
    EXPECT_EQ(laserBack->enabled, 0);

    // At the far end: the growing sound stops, the shrinking one plays
    // once while the bridge narrows, and both end with the bridge hidden.
    heroAt(PlatformEnd);
    scene->frame(1);
    EXPECT_FALSE(sound(scene->main->LaserSound)->activeSelf());
    EXPECT_TRUE(sound(scene->main->LaserSoundBack)->activeSelf());
    EXPECT_TRUE(platform.listofpanels.front()->activeSelf());
    EXPECT_LT(platform.listofpanels.front()->transform().localScale().x, 1.0f);
    scene->frame(120);
    EXPECT_EQ(laserBack->enabled, 1);
    EXPECT_FALSE(sound(scene->main->LaserSoundBack)->activeSelf());
    EXPECT_FALSE(platform.Visible);
    EXPECT_TRUE(platform.scaledDown);
    for (GameObject* panel : platform.listofpanels) EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arrow.activeSelf()) << "its start is still in range";

    // The start leaves the range: the platform switches itself off, and
    // the marker switches it on again when the start is back in range.
    startMarker()->setActive(false);
    scene->frame(1);
    EXPECT_FALSE(arrow.activeSelf());
    startMarker()->setActive(true);
    scene->frame(2);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_FALSE(platform.Visible);
    EXPECT_EQ(laser->enabled, 1);
    EXPECT_EQ(laserBack->enabled, 1);
}

}  // namespace
}  // namespace game
