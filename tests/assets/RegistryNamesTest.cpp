// Every asset name the game's rules load resolves, and the templates can
// carry the game's own components once registered.
#include "AssetsFixture.h"

#include "assets/ButtonImages.h"
#include "assets/GameMaterials.h"
#include "assets/PieceTemplates.h"
#include "engine/Component.h"
#include "engine/World.h"

namespace game {
namespace {

using testing::gameAssets;
using testing::prefab;

// The piece vocabulary of cell decoding, the stair pieces, the fixed markers
// and grounds of floor drawing, and the templates play loads by name.
const char* const kTemplates[] = {
    "cube", "Cube", "flatGround", "Stairs", "StairsAngular", "RewerseStairsAngular", "Gift", "GiftSpecial",
    "ElevatorPlatform", "ElevatorKlatka", "BasenZapadnia", "Zapadnia", "Magnes", "MagnesPsymbol", "Arrow",
    "WaterStart", "WaterOnly", "Water", "WaterEffect", "Basen", "WaterInBasen", "Drabina", "Drabina4ways", "Stop",
    "CLICABLEarea", "StartGround", "ENDflatGround", "inRange", "inRangeStairs", "inRangeDrabina", "hint1",
    "hintStairs1", "WaterStartClean", "Hero", "ArrowTEMP", "HorizontalPlatform",
};

// Bare names: the test puts "Materials/" in front, because lookups take the whole path.
const char* const kMaterials[] = {"Red", "Green", "Black", "Blue_Tree", "MobileBlock", "MobileWall", "MobileWater"};

// Also bare, looked up as sprites under "Prefabs/Buttons/".
const char* const kMachineButtons[] = {"up", "upE", "OFFup", "down", "downE", "OFFdown", "magnes", "zapadnia"};

TEST(AssetNames, EveryNameTheRulesUseResolves) {
    auto& assets = gameAssets();
    for (const char* name : kTemplates) EXPECT_TRUE(assets.getTemplate(std::string("Prefabs/") + name).ok()) << name;
    for (const char* name : kMaterials) EXPECT_TRUE(assets.getMaterial(std::string("Materials/") + name).ok()) << name;
    for (const char* name : kMachineButtons) {
        auto sprite = assets.getSprite(std::string("Prefabs/Buttons/") + name);
        // Stops the test here on failure, because the next line reads through the result.
        ASSERT_TRUE(sprite.ok()) << name;
        EXPECT_NE(sprite->texture, nullptr) << name;
    }
}

// The first and third lookups differ from a real name only in case, the second only lacks its
// "Prefabs/" folder. All three must fail instead of falling back to a near match.
TEST(AssetNames, NamesAreExactCaseIncluded) {
    auto& assets = gameAssets();
    EXPECT_FALSE(assets.getTemplate("Prefabs/flatground").ok());
    EXPECT_FALSE(assets.getTemplate("flatGround").ok());
    EXPECT_FALSE(assets.getMaterial("Materials/red").ok());
}

TEST(AssetNames, TemplateRootIsNamedAfterItsAsset) {
    for (const std::string& name : pieceTemplateNames()) EXPECT_EQ(prefab(name)->name(), name);
    // Both spellings must give the same template object. Its root can hold only one name, so the
    // loop above would fail if both spellings were in the list.
    EXPECT_EQ(prefab("Cube"), prefab("cube"));
}

// A minimal component for the next test. Its value tells a real copy, which carries 7, from a
// freshly made component, which would hold 0.
struct Marker : engine::ComponentOf<Marker> {
    int value = 0;
    bool wantsUpdate() const override { return false; }
};

TEST(AssetNames, ComponentsAddedToATemplateReachEveryCopyAndSurviveRelease) {
    auto& assets = gameAssets();
    // The handle returned here is a temporary that ends with the statement, so the test itself
    // holds no handle to "Gift" when unused assets are released. The component must still be there
    // on the next load.
    prefab("Gift")->addComponent<Marker>()->value = 7;
    assets.releaseUnused();
    auto again = prefab("Gift");
    ASSERT_NE(again->getComponent<Marker>(), nullptr);
    engine::World world;
    // Placing the template must copy the added component along with its value, not just the parts
    // the template was built with.
    engine::GameObject* copy = world.instantiate(*again, nullptr, engine::Vec3(1, 2, 3));
    ASSERT_NE(copy->getComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->getComponent<Marker>()->value, 7);
    // Takes the component off the template again; it would otherwise stay there for whatever loads
    // "Gift" next.
    again->removeComponent<Marker>();
}

TEST(AssetNames, RedAndGreenAreSharedInstancesSoSwapsCompareEqual) {
    auto& assets = gameAssets();
    // Two lookups must yield the same instance. Code that swaps materials can then tell which one
    // is set by comparing instances, without looking at colours.
    EXPECT_EQ(assets.getMaterial("Materials/Red").asset, assets.getMaterial("Materials/Red").asset);
    auto* renderer = prefab("inRange")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The marker must start with the very instance that the lookup returns; an equal-looking copy
    // would fail here.
    EXPECT_EQ(renderer->material(), assets.getMaterial("Materials/Green").asset);
}

}  // namespace
}  // namespace game
