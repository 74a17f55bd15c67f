// The cabin component (see the header).
#include "play/Elevator.h"

#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/CabinRules.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

GameVector toGame(const engine::Vec3& v) { return GameVector{v.x, v.y, v.z}; }
engine::Vec3 toVec3(const GameVector& v) { return engine::Vec3(v.x, v.y, v.z); }

}  // namespace

int Elevator::executionOrder() const { return start_order::Machines; }

void Elevator::start() {
    Main* main = Main::immortal;
    const YXZ* cell = gameObject()->getComponent<YXZ>();
    if (main == nullptr || !main->tower || cell == nullptr || !cell->elevatorControl) return;
    tower = main->tower;
    const CabinSpan span = cabinSpan(*tower, *cell->elevatorControl);
    if (!span.valid) return;
    const Cabin cabin = cabinAtStart(span, toGame(transform().position()));
    defaultPositionC = span.defaultPositionC;
    defaultPanelc = span.defaultPanelc;
    defaultPosition = toVec3(cabin.defaultPosition);
    maxPosition = toVec3(cabin.maxPosition);
    minPosition = toVec3(cabin.minPosition);
    targetUP = toVec3(cabin.targetUP);
    targetDOWN = toVec3(cabin.targetDOWN);
    targetNow = toVec3(cabin.targetNow);
    ready_ = true;
}

bool Elevator::restAt(const Coordinates& stop) {
    Main* main = Main::immortal;
    YXZ* cell = gameObject()->getComponent<YXZ>();
    if (main == nullptr || !main->tower || cell == nullptr || !cell->elevatorControl) return false;
    const CabinSpan span = cabinSpan(*main->tower, *cell->elevatorControl);
    const std::optional<GameVector> resting = cabinRestingAt(span, toGame(transform().position()), stop);
    if (!resting) return false;
    transform().setPosition(toVec3(*resting));
    cell->realPosition = toVec3(*resting);
    cell->y = stop.Y;
    return true;
}

void Elevator::update() {
    if (!ready_ || !tower || engine() == nullptr) return;
    Cabin cabin;
    cabin.position = toGame(transform().position());
    cabin.defaultPosition = toGame(defaultPosition);
    cabin.maxPosition = toGame(maxPosition);
    cabin.minPosition = toGame(minPosition);
    cabin.targetNow = toGame(targetNow);
    cabin.targetUP = toGame(targetUP);
    cabin.targetDOWN = toGame(targetDOWN);
    cabin.stopY = stopY;
    cabin.defaultPanelc = defaultPanelc;

    ElevatorControl* M = tower->contains(defaultPanelc) ? tower->at(defaultPanelc).ElevatorPanel.get() : nullptr;
    const CabinFrame frame = cabinFrame(cabin, M, tower->heroPosition.get(), engine()->time().deltaTime());
    stopY = cabin.stopY;
    targetNow = toVec3(cabin.targetNow);
    if (frame.event == CabinEvent::None) return;
    transform().setPosition(toVec3(cabin.position));

    if (frame.event == CabinEvent::Moved) {
        if (YXZ* cell = gameObject()->getComponent<YXZ>()) {
            cell->realPosition = toVec3(cabin.position);
            cell->y = cabinFloor(cabin.position);
        }
        return;
    }
    Main* main = Main::immortal;
    if (!frame.heroArrived || main == nullptr) return;
    if (engine::GameObject* sound = sceneObject(engine(), main->ElecvatorSound)) sound->setActive(false);
    const Coordinates here(stopY, defaultPanelc.X, defaultPanelc.Z);
    main->setElevatorUI(here);
    main->showRange(here);
}

}  // namespace game
