// The Hero component (see the header): applies the movement rules to the
// hero's object once per frame, in the order walk, ride, face, pulse.
#include "play/Hero.h"

#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Elevator.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

// Moves the hero each frame and keeps three records in step: its transform, its own cell component
// and the tower's heroPosition. An order sets Main's heroeinMove, which blocks further orders, and
// picks one of three ways to travel: along roadStack, straight to a live object (dynamicTARGET) or
// straight to a cell (customPositionChange). update carries on the chosen one until an arrival
// method writes the new cell, calls showRange and frees the flag. Afterwards the hero rides on
// selectedItem, if it has one.
GameVector toGame(const engine::Vec3& v) { return GameVector{v.x, v.y, v.z}; }
engine::Vec3 toVec3(const GameVector& v) { return engine::Vec3(v.x, v.y, v.z); }
Coordinates cellOf(const YXZ& item) { return Coordinates(item.y, item.x, item.z); }

// The cell component of a tapped object, or of its parent (a tap hits the
// collider under the object that names the cell).
YXZ* cellComponentOfTarget(const engine::GameObject& target) {
    if (YXZ* own = target.getComponent<YXZ>()) return own;
    return target.parent() != nullptr ? target.parent()->getComponent<YXZ>() : nullptr;
}

}  // namespace

int Hero::executionOrder() const { return start_order::Hero; }

void Hero::remapReferences(const engine::CloneMap& map) {
    // References inside the copied tree move to the copies; others stay.
    if (engine::GameObject* inside = map.map(takeEffect)) takeEffect = inside;
    if (YXZ* inside = map.mapAs(selectedItem)) selectedItem = inside;
    // Forgetting the seen pointer makes the next checkSelection differ from selectedItem and look
    // up the copy's object handle afresh.
    selectedSeen_ = nullptr;
    selectedObject_ = engine::kNoObject;
}

// Null until there is a controller with a tower, so callers that get a pointer may use main->tower
// without a further test.
Main* Hero::controller() const {
    Main* main = Main::immortal;
    return main != nullptr && main->tower ? main : nullptr;
}

YXZ* Hero::ownCell() const { return gameObject()->getComponent<YXZ>(); }

void Hero::moveTo(const engine::Vec3& position) {
    transform().setPosition(position);
    if (YXZ* own = ownCell()) own->realPosition = position;
}

// Keeps a handle beside the raw pointer, because only the handle can be looked up again to tell
// whether the object still exists.
void Hero::noteSelection() {
    selectedSeen_ = selectedItem;
    selectedObject_ = selectedItem != nullptr ? handleOf(selectedItem->gameObject()) : engine::kNoObject;
}

void Hero::checkSelection() {
    // selectedItem is public and may be set from elsewhere, so a changed pointer is recorded
    // before the old handle is judged.
    if (selectedItem != selectedSeen_) noteSelection();
    if (selectedItem == nullptr) return;
    const engine::GameObject* object = sceneObject(engine(), selectedObject_);
    // Compares the pointers without reading through selectedItem, which may point at a destroyed
    // component here.
    if (object != nullptr && object->getComponent<YXZ>() == selectedItem) return;
    selectedItem = nullptr;
    noteSelection();
    Main* main = controller();
    if (main == nullptr) return;
    // A direct move to a cell does not depend on the selection and goes on without it.
    if (dynamicTARGET || (main->heroeinMove && !customPositionChange)) endMove();
}

// Leaves the hero's position and cell records untouched and calls no showRange: this is a stop,
// not an arrival.
void Hero::endMove() {
    dynamicTARGET = false;
    roadStack = Road();
    if (Main* main = controller()) main->heroeinMove = false;
}

void Hero::goToTarget(engine::GameObject* target) {
    Main* main = controller();
    if (target == nullptr || main == nullptr || main->heroeinMove || main->LocalizeHero) return;
    YXZ* item = cellComponentOfTarget(*target);
    // An object that names no cell gives nothing to walk to.
    if (item == nullptr) return;
    main->heroeinMove = true;
    selectedItem = item;
    noteSelection();
    const YXZ* own = ownCell();
    // The start of the road is the hero's own cell component if it has one, else the tower's
    // heroPosition, else the tower's Start.
    const Coordinates from = own != nullptr ? cellOf(*own)
                             : main->tower->heroPosition ? *main->tower->heroPosition
                                                         : main->tower->Start;
    roadStack = main->findRoad(from, cellOf(*item));
    // An empty road switches to the straight walk; without this flag, update would take the empty
    // road for a finished one and arrive at once.
    dynamicTARGET = roadStack.empty();
}

void Hero::goToTarget(const Coordinates& target) {
    Main* main = controller();
    if (main == nullptr || main->heroeinMove || main->LocalizeHero) return;
    // A cell outside the tower is no place to stand.
    if (!main->tower->contains(target)) return;
    main->heroeinMove = true;
    // Without a selection the riding step in update stays off, so after arriving the hero is not
    // pulled back to the object it stood on before.
    selectedItem = nullptr;
    noteSelection();
    customPositionChange = true;
    targetSTOPc = target;
    targetSTOP = toVec3(main->tower->toGameVector(target));
}

void Hero::goToTargetExacly() {
    Main* main = controller();
    if (main == nullptr) return;
    if (engine::GameObject* sound = sceneObject(engine(), main->ElecvatorSound)) sound->setActive(false);
    if (selectedItem == nullptr) return;
    Tower& tower = *main->tower;
    const Coordinates c = cellOf(*selectedItem);
    const std::optional<GameVector> stand =
        hero_rules::standingPosition(tower, c, toGame(selectedItem->realPosition), toGame(elevatorDistance));
    if (!stand) return;
    transform().setPosition(toVec3(*stand));
    tower.heroPosition = shareCopy(c);
    if (YXZ* own = ownCell()) own->setCell(c.Y, c.X, c.Z, selectedItem->realPosition);
    // The arrival also works out the hero's viewing sides.
    main->showRange(c);
    main->heroeinMove = false;
}

void Hero::arriveAtCell() {
    Main* main = controller();
    main->heroeinMove = false;
    customPositionChange = false;
    transform().setPosition(targetSTOP);
    main->tower->heroPosition = shareCopy(targetSTOPc);
    if (YXZ* own = ownCell()) own->setCell(targetSTOPc.Y, targetSTOPc.X, targetSTOPc.Z, targetSTOP);
    main->showRange(targetSTOPc);
}

void Hero::start() {
    LastLook = transform().position();
    Main* main = controller();
    if (main == nullptr) return;
    const Tower& tower = *main->tower;
    const YXZ* own = ownCell();
    const Coordinates heroCell = tower.heroPosition ? *tower.heroPosition
                                 : own != nullptr   ? cellOf(*own)
                                                    : tower.Start;
    const SceneHandle cabin = hero_rules::cabinToBoardAtStart(tower, heroCell, main->firstHeroSetend);
    if (engine::GameObject* object = sceneObject(engine(), cabin)) {
        if (YXZ* item = object->getComponent<YXZ>()) {
            // The cabin stands at its resting stop when the scene starts:
            // it comes to the hero's stop first, so boarding never takes
            // the hero off the floor it was saved (or put) on.
            if (Elevator* lift = object->getComponent<Elevator>()) lift->restAt(heroCell);
            selectedItem = item;
            noteSelection();
            goToTargetExacly();
        }
    }
    main->firstHeroSetend = true;
}

void Hero::update() {
    Main* main = controller();
    if (main == nullptr || engine() == nullptr) return;
    // Must run before the branches below, which read through selectedItem.
    checkSelection();
    Tower& tower = *main->tower;
    // A distance for this frame, independent of the frame rate: at speed 4 a frame of 0.02 seconds
    // allows 0.08 units.
    const float step = speedDistance * engine()->time().deltaTime();
    const GameVector at = toGame(transform().position());

    // The order of the branches sets the priority: live object first, then direct cell, then road.
    if (dynamicTARGET && selectedItem != nullptr) {
        const GameVector goal = toGame(selectedItem->realPosition);
        bool arrived = hero_rules::distance(at, goal) < hero_rules::LiveTargetReach;
        if (!arrived) {
            LastLook = selectedItem->realPosition;
            const GameVector next = hero_rules::moveTowards(at, goal, step);
            moveTo(toVec3(next));
            // Checked again after the step: an object that moves on by the
            // reach or more each frame would otherwise never be caught.
            arrived = hero_rules::distance(next, goal) < hero_rules::LiveTargetReach;
        }
        if (arrived) {
            goToTargetExacly();
            dynamicTARGET = false;
            // Cleared here too, because goToTargetExacly can return early without doing so.
            main->heroeinMove = false;
        }
    } else if (customPositionChange) {
        // Tested before the step, so the arrival comes in the frame after the one that brought the
        // hero within reach.
        if (hero_rules::distance(at, toGame(targetSTOP)) < hero_rules::CellTargetReach) {
            arriveAtCell();
        } else {
            LastLook = targetSTOP;
            moveTo(toVec3(hero_rules::moveTowards(at, toGame(targetSTOP), step)));
        }
    } else if (main->heroeinMove && selectedItem != nullptr) {
        if (!roadStack.empty()) {
            const hero_rules::RoadStep walked =
                hero_rules::walkRoad(tower, roadStack, at, toGame(elevatorDistance), step);
            if (walked.moved) {
                LastLook = toVec3(*walked.look);
                moveTo(toVec3(walked.position));
            }
        } else {
            // The road has been walked to its end: an order that began without one set
            // dynamicTARGET and went to the first branch.
            goToTargetExacly();
            main->heroeinMove = false;
        }
    }

    // Riding: a rested hero follows the object it stands on (a cabin).
    if (selectedItem != nullptr && !main->heroeinMove) {
        const Coordinates cell = cellOf(*selectedItem);
        const engine::Vec3 riding = selectedItem->realPosition;
        if (hero_rules::followsObject(tower, cell, toGame(riding), toGame(lastPostion))) {
            // Remembered for the next followsObject call, which compares it with the object's
            // position then.
            lastPostion = riding;
            transform().setPosition(riding);
            // The cell comes from the object, so a cabin changing its y carries the hero's
            // recorded floor along. showRange is left to the cabin's arrival in Elevator.
            tower.heroPosition = shareCopy(cell);
            if (YXZ* own = ownCell()) own->setCell(cell.Y, cell.X, cell.Z, riding);
        }
    }

    // Uses the position after this frame's move; with no yaw returned, the hero keeps its last
    // rotation.
    if (const std::optional<float> yaw =
            hero_rules::facingYawDegrees(toGame(transform().position()), toGame(LastLook)))
        transform().setRotation(engine::eulerDegrees(engine::Vec3(0.0f, *yaw, 0.0f)));

    // Set from the absolute time rather than added up, so the scale cannot drift; it replaces any
    // other scale on this object each frame.
    transform().setLocalScale(engine::Vec3(hero_rules::pulseScale(engine()->time().time())));
}

}  // namespace game
