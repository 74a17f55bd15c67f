// The range marker component and the range's templates (see the header).
#include "play/Range.h"

#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/World.h"
#include "play/EndEfect.h"
#include "play/Main.h"
#include "play/TapRules.h"

namespace game {
namespace {

// Colours a range marker by where a cabin stands and gives some markers an arrow. At start the
// component takes its tower and cell and asks the rules which of the two it needs; each update
// then refreshes the colour and keeps the arrow switched on. Separately, addRangeComponents equips
// the templates, which has to happen before markers are made from them.
constexpr const char* RedMaterial = "Materials/Red";
constexpr const char* GreenMaterial = "Materials/Green";
constexpr const char* MarkerTemplates[] = {"Prefabs/inRange", "Prefabs/inRangeStairs", "Prefabs/inRangeDrabina"};
constexpr const char* EndGroundTemplate = "Prefabs/ENDflatGround";

}  // namespace

void Range::start() {
    Main* main = Main::immortal;
    const YXZ* own = gameObject()->getComponent<YXZ>();
    if (main == nullptr || !main->tower || own == nullptr || engine() == nullptr) return;
    // Sharing ownership of the tower keeps thisField, a plain pointer into it, valid even if the
    // controller moves on to another tower.
    tower_ = main->tower;
    const Coordinates cell(own->y, own->x, own->z);
    if (!tower_->contains(cell)) return;
    thisField = &tower_->at(cell);

    const MarkerSetup setup = markerSetupFor(*tower_, cell);
    thisES = setup.thisES;
    thisED = setup.thisED;
    // A marker without a renderer has nothing to paint, so it does not follow the cabin at all.
    if (setup.followsCabin && gameObject()->getComponent<engine::MeshRenderer>() != nullptr) {
        red_ = engine()->assets().getMaterial(RedMaterial).asset;
        green_ = engine()->assets().getMaterial(GreenMaterial).asset;
        paint(red_);
        // Matches the red just painted, so the first update repaints only if the cabin is already
        // there.
        currentSet = false;
        isOnElevator = true;
    }
    if (setup.isOnArrow) {
        isOnArrow = true;
        placeArrow(cell);
    }
}

void Range::placeArrow(const Coordinates& cell) {
    auto found = engine()->assets().getTemplate(ArrowTemplate);
    if (!found) return;
    const GameVector at = tower_->toGameVector(cell);
    engine::GameObject* arrow = world()->instantiate(*found.asset, nullptr, engine::Vec3(at.x, at.y, at.z));
    arrowTemp = handleOf(arrow);
    YXZ* arrowCell = arrow->getComponent<YXZ>();
    if (arrowCell == nullptr) arrowCell = arrow->addComponent<YXZ>();
    // The marker's own YXZ needs no null test here, since start returns early without one.
    arrowCell->setCell(cell.Y, cell.X, cell.Z, gameObject()->getComponent<YXZ>()->realPosition);
    arrowCell->horizontalControl = thisField->HorizontalPanel;
}

void Range::update() {
    if (isOnArrow)
        if (engine::GameObject* arrow = sceneObject(engine(), arrowTemp); arrow != nullptr && !arrow->activeSelf())
            arrow->setActive(true);
    // A hidden marker skips the cabin check and keeps its last answer.
    if (isOnElevator && thisES && gameObject()->activeInHierarchy())
        RangeIsGreen = cabinStandsAt(*tower_, thisED, *thisES);
    // currentSet remembers the colour of the previous frame, so the material is set only when the
    // answer changes.
    if (RangeIsGreen && !currentSet) paint(green_);
    else if (!RangeIsGreen && currentSet) paint(red_);
    currentSet = RangeIsGreen;
}

void Range::paint(const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    if (auto* drawer = gameObject()->getComponent<engine::MeshRenderer>()) drawer->setMaterial(material);
}

void addRangeComponents(engine::AssetRegistry& assets) {
    for (const char* name : MarkerTemplates) {
        auto found = assets.getTemplate(name);
        // The test for an existing component keeps a repeated call from adding a second one.
        if (found && found->getComponent<Range>() == nullptr) found->addComponent<Range>();
    }
    auto end = assets.getTemplate(EndGroundTemplate);
    if (end && end->getComponent<EndEfect>() == nullptr) {
        auto* looks = end->addComponent<EndEfect>();
        // Both children are looked up once here; showRange tests each pointer for null before
        // switching it.
        looks->toxic = end->findChild("toxic");
        looks->spectacular = end->findChild("spectacular");
    }
}

}  // namespace game
