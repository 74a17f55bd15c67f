// The cabin's motion (see the header).
#include "play/CabinRules.h"

#include <cmath>

#include "construction/PieceNames.h"
#include "play/MachineStops.h"

namespace game {
namespace {

// Works out an elevator cabin's shaft from the tower's records and moves the cabin through it one
// frame at a time, on plain data. The span from cabinSpan feeds both cabinAtStart and
// cabinRestingAt; cabinAtStart does not look at span.valid, so its caller must. The Cabin it makes
// then carries the motion between calls of cabinFrame, which shares the call state with the rest
// of the game through the control M.
float distance(const GameVector& a, const GameVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Never overshoots: within reach the cabin lands on the target.
GameVector moveTowards(const GameVector& from, const GameVector& to, float step) {
    const float d = distance(from, to);
    if (d <= step || d == 0.0f) return to;
    // With d = 3 and step = 0.2, k is about 0.067, so the cabin covers 0.2 of the way's 3 units in
    // a straight line.
    const float k = step / d;
    return GameVector{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k};
}

}  // namespace

CabinSpan cabinSpan(const Tower& tower, const ElevatorControl& machine) {
    CabinSpan span;
    const ElevatorStop* first = stopOf(machine, 0);
    // The list runs from the top stop down, so a magnet at index 0 hands its place to the next
    // stop.
    if (first != nullptr && first->elevatorType == stops::MAGNES) first = stopOf(machine, 1);
    const ElevatorStop* last =
        machine.ElevatorStops ? stopOf(machine, std::int32_t(machine.ElevatorStops->size()) - 1) : nullptr;
    if (first == nullptr || last == nullptr || !first->coordinates || !last->coordinates ||
        !machine.DefaultPositionCoordinates || !tower.contains(*machine.DefaultPositionCoordinates))
        return span;
    const ElevatorControl* home = tower.at(*machine.DefaultPositionCoordinates).ElevatorPanel.get();
    // The call state is kept at the default stop of the panel found in the default position's
    // cell, not in `machine` itself.
    const ElevatorStop* homeStop = home != nullptr ? defaultStopOf(*home) : nullptr;
    if (homeStop == nullptr || !homeStop->coordinates) return span;
    span.valid = true;
    span.firstY = first->coordinates->Y;
    span.lastY = last->coordinates->Y;
    span.defaultPositionC = *machine.DefaultPositionCoordinates;
    span.defaultPanelc = *homeStop->coordinates;
    return span;
}

Cabin cabinAtStart(const CabinSpan& span, const GameVector& p) {
    Cabin cabin;
    cabin.position = cabin.defaultPosition = p;
    cabin.maxPosition = GameVector{p.x, float(span.firstY), p.z};
    cabin.minPosition = GameVector{p.x, float(span.lastY), p.z};
    cabin.targetUP = cabin.maxPosition;
    cabin.targetDOWN = cabin.targetNow = cabin.minPosition;
    cabin.defaultPanelc = span.defaultPanelc;
    return cabin;
}

std::optional<GameVector> cabinRestingAt(const CabinSpan& span, const GameVector& p, const Coordinates& stop) {
    if (!span.valid || stop.X != span.defaultPanelc.X || stop.Z != span.defaultPanelc.Z) return std::nullopt;
    // Both ends count as inside: with firstY 5 and lastY -3, stops 5 and -3 are accepted, 6 and -4
    // refused.
    if (stop.Y > span.firstY || stop.Y < span.lastY) return std::nullopt;
    return GameVector{p.x, float(stop.Y), p.z};
}

CabinFrame cabinFrame(Cabin& cabin, ElevatorControl* M, const Coordinates* heroCell, float dt) {
    CabinFrame frame;
    // A call comes before idling, and isstopY is not cleared here: while it stays set the cabin
    // waits at its floor, even with the hero near.
    if (M != nullptr && M->isstopY) {
        cabin.stopY = M->stopY;
        const GameVector goal{cabin.position.x, float(cabin.stopY), cabin.position.z};
        if (distance(cabin.position, goal) < CabinReach) {
            // onTarget makes the arrival a single event; later frames at the same floor answer
            // None.
            if (M->onTarget) return frame;
            cabin.position = goal;
            M->onTarget = true;
            frame.event = CabinEvent::Arrived;
            frame.heroArrived = heroCell != nullptr &&
                                *heroCell == Coordinates(cabin.stopY, cabin.defaultPanelc.X, cabin.defaultPanelc.Z);
            return frame;
        }
        cabin.position = moveTowards(cabin.position, goal, CabinCallSpeed * dt);
        M->onTarget = false;
        frame.event = CabinEvent::Moved;
        return frame;
    }

    if (heroCell == nullptr) return frame;
    const float heroFloor = float(heroCell->Y);
    // For a shaft from -3 to 5, hero floors -5 to 7 keep the cabin moving.
    if (heroFloor < cabin.minPosition.y - CabinIdleFloors || heroFloor > cabin.maxPosition.y + CabinIdleFloors)
        return frame;
    cabin.position = moveTowards(cabin.position, cabin.targetNow, CabinIdleSpeed * dt);
    if (distance(cabin.position, cabin.targetUP) < CabinReach) cabin.targetNow = cabin.targetDOWN;
    if (distance(cabin.position, cabin.targetDOWN) < CabinReach) cabin.targetNow = cabin.targetUP;
    // Having left its floor, the cabin must be able to report Arrived again when called back to
    // it.
    if (M != nullptr) M->onTarget = false;
    frame.event = CabinEvent::Moved;
    return frame;
}

}  // namespace game
