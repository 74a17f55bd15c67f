// Template registration: which mesh, material, children and colliders each
// template has.
#include "assets/PieceTemplates.h"

#include "assets/GameMaterials.h"
#include "assets/PieceMeshes.h"
#include "assets/PlantCatalogue.h"
#include "assets/PlantMeshes.h"
#include "assets/TemplateParts.h"

#include <cmath>
#include <functional>
#include <map>

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using TemplatePtr = std::shared_ptr<GameObject>;
using Maker = std::function<TemplatePtr(const TemplateParts&)>;
namespace m = meshes;
namespace mat = materials;

// Everything is captured by value and mesh() runs only when the maker is called, so filling the
// table builds no meshes. Only the pointer to `material` is copied, so pass a constant that lives
// as long as the program.
Maker plain(const std::string& name, std::function<m::MeshPtr()> mesh, const char* material = mat::kPiece) {
    return [=](const TemplateParts& t) { return t.root(name, mesh(), material); };
}

// Both looks are children of the plinth, so one can be swapped for the other without touching the
// root. The finale spells out its zero offset just to reach the last argument, which makes it
// start inactive.
TemplatePtr endGround(const TemplateParts& t) {
    auto root = t.root("ENDflatGround", m::endPlinth(), mat::kPiece);
    t.part(*root, "toxic", m::endIdleGlow(), mat::kGlow);
    t.part(*root, "spectacular", m::endFinaleBurst(), mat::kGlow, Vec3(0.0f), false);
    return root;
}

// The flap hangs from the opening's -X edge: an opening of 0.8 puts its hinge at x = -0.4, one of
// 0.76 at -0.38. `y` is the height of the hinge. The frame mesh and `opening` come separately from
// the caller and must agree.
TemplatePtr trapdoor(const TemplateParts& t, const std::string& name, m::MeshPtr frame, float opening, float y) {
    auto root = t.root(name, std::move(frame), mat::kPiece);
    t.part(*root, "ZapadniaObject", m::trapdoorFlap(opening), mat::kPiece, Vec3(-opening * 0.5f, y, 0.0f));
    t.holder(*root, "Sound");
    return root;
}

// The poles are a part of their own so that their material can change while the body keeps its
// own.
TemplatePtr magnet(const TemplateParts& t) {
    auto root = t.root("Magnes", m::magnetBody(), mat::kPiece);
    t.part(*root, "magesObject", m::magnetPoles(), mat::kBlack);
    t.part(*root, "effect", m::magnetGlow(), mat::kGlow, Vec3(0.0f), false);
    return root;
}

// The caller gives the box that takes the taps. In the three markers below the centre is half the
// height, so each box stands on the cell's floor.
TemplatePtr marker(const TemplateParts& t, const std::string& name, m::MeshPtr mesh, Vec3 center, Vec3 size) {
    auto root = t.root(name, std::move(mesh), mat::kGreen);
    t.tapBox(*root, center, size);
    return root;
}

// The box spans y 0 to 0.5 and 0.25 to each side of the cell's centre.
TemplatePtr gift(const TemplateParts& t, const std::string& name, m::MeshPtr mesh) {
    auto root = t.root(name, std::move(mesh), mat::kPiece);
    t.tapBox(*root, Vec3(0.0f, 0.25f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    return root;
}

TemplatePtr clickableArea(const TemplateParts& t) {
    // There is no mesh, so the object shows nothing itself. Its box reaches 0.52 from the centre
    // where a range tile's reaches 0.5.
    auto root = t.root("CLICABLEarea", nullptr, mat::kPiece);
    // Wider and taller than a range marker's box, so the ray meets it first.
    t.tapBox(*root, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.04f, 1.0f, 1.04f));
    return root;
}

TemplatePtr hero(const TemplateParts& t) {
    auto root = t.root("Hero", m::heroFigure(), mat::kPiece);
    t.part(*root, "takeEffect", m::heroSparkle(), mat::kGlow, Vec3(0.0f), false);
    return root;
}

// A list of pairs rather than a map, so templates are registered and listed in the order written
// here. A name stands twice in an entry, as the key for the path and as the root object's name;
// keep the two alike.
const std::vector<std::pair<std::string, Maker>>& pieceMakers() {
    using m::StairShape;
    // The two hint arrows float 0.1 above where the hero stands: 0.16 over a ground tile's 0.06,
    // and kStairStand + 0.1 = 0.85 on stairs.
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {"flatGround", plain("flatGround", m::groundTile)},
        {"cube", plain("cube", m::brickBlock)},
        {"StartGround", plain("StartGround", m::startPad)},
        {"ENDflatGround", endGround},
        {"Stairs", plain("Stairs", [] { return m::stairs(StairShape::Straight); })},
        {"StairsAngular", plain("StairsAngular", [] { return m::stairs(StairShape::TurnToMinusZ); })},
        {"RewerseStairsAngular", plain("RewerseStairsAngular", [] { return m::stairs(StairShape::TurnToPlusZ); })},
        {"Drabina", plain("Drabina", m::ladder)},
        {"Drabina4ways", plain("Drabina4ways", m::ladderFourWays)},
        {"Stop", plain("Stop", m::ladderStop)},
        {"Arrow", plain("Arrow", m::platformArrow)},
        {"ArrowTEMP", plain("ArrowTEMP", m::platformStartSign, mat::kLaser)},
        {"Water", plain("Water", m::waterColumn, mat::kWater)},
        {"WaterEffect", plain("WaterEffect", m::waterFoam, mat::kFoam)},
        {"WaterStart", plain("WaterStart", [] { return m::waterChannel(true); })},
        {"WaterStartClean", plain("WaterStartClean", [] { return m::waterChannel(false); })},
        {"WaterOnly", plain("WaterOnly", m::waterSurfaceStrip, mat::kWater)},
        {"Basen", plain("Basen", m::poolBasin)},
        {"WaterInBasen", plain("WaterInBasen", m::poolWater, mat::kWater)},
        {"BasenZapadnia",
         [](const TemplateParts& t) { return trapdoor(t, "BasenZapadnia", m::poolTrapdoorBasin(), 0.76f, 0.04f); }},
        {"Zapadnia",
         [](const TemplateParts& t) { return trapdoor(t, "Zapadnia", m::trapdoorFrame(), 0.8f, m::kGroundTop); }},
        {"Magnes", magnet},
        {"MagnesPsymbol", plain("MagnesPsymbol", m::magnetPad)},
        {"ElevatorPlatform", plain("ElevatorPlatform", m::elevatorPlatform)},
        {"ElevatorKlatka", plain("ElevatorKlatka", m::elevatorCage)},
        {"CLICABLEarea", clickableArea},
        {"Gift", [](const TemplateParts& t) { return gift(t, "Gift", m::giftBox()); }},
        {"GiftSpecial", [](const TemplateParts& t) { return gift(t, "GiftSpecial", m::giftGem()); }},
        {"inRange",
         [](const TemplateParts& t) {
             // A flat slab, 0.1 high, over the walking surface.
             return marker(t, "inRange", m::rangeTile(), Vec3(0.0f, 0.05f, 0.0f), Vec3(1.0f, 0.1f, 1.0f));
         }},
        {"inRangeStairs",
         [](const TemplateParts& t) {
             // Nine tenths of a cell high, since the marker follows the climb of the stairs.
             return marker(t, "inRangeStairs", m::rangeStairTile(), Vec3(0.0f, 0.45f, 0.0f), Vec3(1.0f, 0.9f, 1.0f));
         }},
        {"inRangeDrabina",
         [](const TemplateParts& t) {
             // Full cell height but only 0.9 wide, so it stays 0.05 inside the cell's sides.
             return marker(t, "inRangeDrabina", m::rangeLadderPanel(), Vec3(0.0f, 0.5f, 0.0f), Vec3(0.9f, 1.0f, 0.9f));
         }},
        {"hint1", plain("hint1", [] { return m::hintArrow(0.16f); }, mat::kGlow)},
        {"hintStairs1", plain("hintStairs1", [] { return m::hintArrow(m::kStairStand + 0.1f); }, mat::kGlow)},
        {"Hero", hero},
        {"HorizontalPlatform", plain("HorizontalPlatform", m::bridgePanel, mat::kLaser)},
    };
    return makers;
}

}  // namespace

// The one place that knows the prefix; the registrations below go through it, so lookups should
// too.
std::string prefabPath(const std::string& name) { return "Prefabs/" + name; }

// Gives the names in the table, so the extra "Cube" path added during registration is not among
// them.
std::vector<std::string> pieceTemplateNames() {
    std::vector<std::string> names;
    for (const auto& entry : pieceMakers()) names.push_back(entry.first);
    return names;
}

// Makes the templates at once, meshes included. As "cube" and "Cube" share one object, a component
// added to the template under one name is there under the other as well.
void registerPieceTemplates(engine::AssetRegistry& assets) {
    TemplateParts parts(assets);
    for (const auto& [name, make] : pieceMakers()) {
        TemplatePtr made = make(parts);
        assets.addTemplate(prefabPath(name), made);
        // The level builder's brick template is called Cube; the piece is
        // "cube". Both names give the same object.
        if (name == "cube") assets.addTemplate(prefabPath("Cube"), made);
    }
}

// The scale is rounded to a whole number: Bush_01a at 7 gives "Meshes/Plants/Bush_01a x7". Sizes
// such as 2.0 and 2.4 would get the same path, so a plant's grown sizes must differ after
// rounding.
std::string grownPlantMeshPath(const std::string& plant, float scale) {
    return "Meshes/Plants/" + plant + " x" + std::to_string(std::lround(scale));
}

// Only the plain meshes are built here; the larger ones are registered as makers. Each maker owns
// a copy of its recipe and scale, so it can run long after this loop. With two sizes for each of
// 17 flowers and one for each of 31 trees, that is 65 makers.
void registerPlantTemplates(engine::AssetRegistry& assets) {
    TemplateParts parts(assets);
    // A recipe added to the catalogue gets its template and larger meshes here without further
    // changes.
    for (const PlantRecipe& recipe : plantRecipes()) {
        assets.addTemplate(prefabPath(recipe.name), parts.root(recipe.name, plantMesh(recipe), materials::kBlueTree));
        // Made when a plant first grows to that size: one end a level.
        for (float scale : grownSizes(recipe))
            assets.addMeshMaker(grownPlantMeshPath(recipe.name, scale),
                                [recipe, scale] { return plantMesh(recipe, scale); });
    }
}

}  // namespace game
