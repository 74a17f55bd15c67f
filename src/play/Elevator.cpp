// The cabin component (see the header).
#include "play/Elevator.h"

#include <cmath>

#include "play/MachineNaps.h"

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

// Works from the control on the cabin's own cell. ready_ turns true only after every field is
// filled, so an early return leaves a cabin that update() skips.
void Elevator::start() {
    Main* main = Main::immortal;
    const YXZ* cell = gameObject()->getComponent<YXZ>();
    if (main == nullptr || !main->tower || cell == nullptr || !cell->elevatorControl) return;
    tower = main->tower;
    const CabinSpan span = cabinSpan(*tower, *cell->elevatorControl);
    if (!span.valid) return;
    // The position passed in is wherever the cabin stands now, which restAt() may already have
    // changed.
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

// Works the shaft out afresh from Main's tower rather than from the fields start() fills, so it
// does not depend on start() having run.
bool Elevator::restAt(const Coordinates& stop) {
    Main* main = Main::immortal;
    YXZ* cell = gameObject()->getComponent<YXZ>();
    if (main == nullptr || !main->tower || cell == nullptr || !cell->elevatorControl) return false;
    const CabinSpan span = cabinSpan(*main->tower, *cell->elevatorControl);
    const std::optional<GameVector> resting = cabinRestingAt(span, toGame(transform().position()), stop);
    if (!resting) return false;
    // Object, realPosition and y change together: Hero::start() boards right after this call and
    // takes the hero's cell and standing place from the cell component.
    transform().setPosition(toVec3(*resting));
    cell->realPosition = toVec3(*resting);
    cell->y = stop.Y;
    return true;
}

// A copy (of a template) starts awake and unfiled.
Elevator::Elevator(const Elevator& other)
    : engine::ComponentOf<Elevator>(other),
      defaultPosition(other.defaultPosition),
      defaultPositionC(other.defaultPositionC),
      maxPosition(other.maxPosition),
      minPosition(other.minPosition),
      stopY(other.stopY),
      defaultPanelc(other.defaultPanelc),
      targetNow(other.targetNow),
      targetUP(other.targetUP),
      targetDOWN(other.targetDOWN),
      tower(other.tower),
      ready_(other.ready_) {}

Elevator::~Elevator() {
    // naps_ is null for a cabin that never slept.
    if (naps_) naps_->forget(*this);
}

void Elevator::napIfIdle(const ElevatorControl* M) {
    // A call still under way (isstopY set, onTarget not yet) keeps the cabin awake; a null M
    // counts as not called.
    if (engine() == nullptr || !tower || (M != nullptr && M->isstopY && !M->onTarget)) return;
    // The floors from which the hero would set it shuttling.
    const auto lo = std::int32_t(std::floor(minPosition.y - CabinIdleFloors));
    // Rounding outward keeps part floors inside the band: bounds of 1.5 and 6.2 give floors 1 to
    // 7, both included.
    const auto hi = std::int32_t(std::ceil(maxPosition.y + CabinIdleFloors));
    const std::int32_t heroFloor = tower->heroPosition ? tower->heroPosition->Y : tower->Start.Y;
    if (heroFloor >= lo && heroFloor <= hi) return;
    naps_ = MachineNaps::of(*engine());
    naps_->sleep(*this, lo, hi);
}

// Copies the fields into a Cabin, lets cabinFrame() advance it, then takes back the stop, the
// target and, unless nothing happened, the position.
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
    // Stored before the idle return, so a new stop or target is kept even in a frame without
    // movement.
    stopY = cabin.stopY;
    targetNow = toVec3(cabin.targetNow);
    if (frame.event == CabinEvent::None) {
        napIfIdle(M);
        return;
    }
    transform().setPosition(toVec3(cabin.position));

    if (frame.event == CabinEvent::Moved) {
        if (YXZ* cell = gameObject()->getComponent<YXZ>()) {
            // Hero::update() compares realPosition with the last one it took over, and so carries
            // a resting hero along.
            cell->realPosition = toVec3(cabin.position);
            cell->y = cabinFloor(cabin.position);
        }
        return;
    }
    Main* main = Main::immortal;
    if (!frame.heroArrived || main == nullptr) return;
    if (engine::GameObject* sound = sceneObject(engine(), main->ElecvatorSound)) sound->setActive(false);
    // The stop lies in the panel's column: stopY 7 with a panel at X 2, Z 3 gives Y 7, X 2, Z 3.
    const Coordinates here(stopY, defaultPanelc.X, defaultPanelc.Z);
    main->setElevatorUI(here);
    main->showRange(here);
}

}  // namespace game
