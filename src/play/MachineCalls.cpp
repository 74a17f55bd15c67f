// The machine buttons' requests (see the header).
#include "play/MachineCalls.h"

#include "construction/PieceNames.h"
#include "play/MachineStops.h"
#include "play/PlayTerms.h"

namespace game {
namespace {

// Answers what the machine buttons may do from the hero's cell, and carries out a cabin call. Each
// button function reads the tower afresh and returns a small result whose empty form means
// refusal, so nothing changes until the caller acts on it. upCall and downCall pick a neighbouring
// stop and share this helper, which finds the control that takes the call; sendCabin then writes
// the call there and announces it. The call counter and its single listener are shared by the
// whole program.
CabinCall callTo(Tower& tower, const StopView& view, const ElevatorStop* next) {
    ElevatorControl* M = defaultStopControl(tower, *view.control);
    // All three must hold before a call exists: a control to write to, a cabin that is not already
    // travelling, and a next stop with a known cell. If the next stop lies on floor 5, the call
    // carries stopY 5.
    if (M == nullptr || !M->onTarget || !next->coordinates) return {};
    return CabinCall{M, next->coordinates->Y};
}

}  // namespace

CabinCall upCall(Tower& tower, const Coordinates& heroCell, bool heroAboard) {
    const StopView view = stopViewAt(tower, heroCell);
    if (view.stop == nullptr || view.above == nullptr || !view.stop->up) return {};
    // A magnet above refuses the cabin even with the hero aboard; magnetLift answers for machines
    // whose first stop is a magnet.
    if (view.above->elevatorType == stops::MAGNES || !heroAboard) return {};
    return callTo(tower, view, view.above);
}

CabinCall downCall(Tower& tower, const Coordinates& heroCell, bool heroAboard) {
    const StopView view = stopViewAt(tower, heroCell);
    if (view.stop == nullptr || view.below == nullptr || !view.stop->down || !heroAboard) return {};
    return callTo(tower, view, view.below);
}

void sendCabin(const CabinCall& call) {
    if (!call) return;
    call.control->stopY = call.stopY;
    call.control->isstopY = true;
    // Announced only after both fields are written, because the listener runs inside this call and
    // must find the request complete.
    noteMachineCall();
}

namespace {
std::uint64_t callCount = 0;
// Returned by reference, so the setter assigns to the same function object that noteMachineCall
// invokes.
std::function<void()>& callListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

std::uint64_t machineCallsMade() { return callCount; }

void noteMachineCall() {
    ++callCount;
    // The counter has already moved when the listener runs. Invoking an empty std::function would
    // throw, hence the test.
    if (callListener()) callListener()();
}

void setMachineCallListener(std::function<void()> listener) { callListener() = std::move(listener); }

SceneHandle cabinAt(const Tower& tower, const Coordinates& cell) {
    if (!tower.contains(cell)) return NoSceneObject;
    const ElevatorControl* control = tower.at(cell).ElevatorPanel.get();
    const ElevatorStop* home = control != nullptr ? defaultStopOf(*control) : nullptr;
    return home != nullptr ? home->ElevatorGameObject : NoSceneObject;
}

std::optional<Coordinates> magnetLift(const Tower& tower, const Coordinates& heroCell) {
    if (!tower.contains(heroCell)) return std::nullopt;
    const ElevatorControl* control = tower.at(heroCell).ElevatorPanel.get();
    // Only entry 0 of the list is examined, so a magnet anywhere else in it gives no lift.
    const ElevatorStop* first = control != nullptr ? stopOf(*control, 0) : nullptr;
    if (first == nullptr || first->elevatorType != stops::MAGNES || !first->coordinates) return std::nullopt;
    return *first->coordinates;
}

TrapdoorDrop trapdoorDrop(const Tower& tower, const Coordinates& heroCell) {
    TrapdoorDrop drop;
    if (!tower.contains(heroCell)) return drop;
    const ElevatorControl* C = tower.at(heroCell).ElevatorPanel.get();
    if (C == nullptr) return drop;
    drop.machine = true;
    const ElevatorStop* home = defaultStopOf(*C);
    // Without a usable default stop the result still says machine, but has neither flap nor
    // landing.
    if (home == nullptr || !home->coordinates || !tower.contains(*home->coordinates)) return drop;
    const Coordinates d = *home->coordinates;

    // The flap hangs on the default stop of the machine that the default
    // stop's cell names as its home; any missing link means no flap.
    const ElevatorControl* dControl = tower.at(d).ElevatorPanel.get();
    if (dControl != nullptr && dControl->DefaultPositionCoordinates &&
        tower.contains(*dControl->DefaultPositionCoordinates)) {
        const ElevatorControl* owner = tower.at(*dControl->DefaultPositionCoordinates).ElevatorPanel.get();
        if (const ElevatorStop* flapStop = owner != nullptr ? defaultStopOf(*owner) : nullptr)
            drop.flap = flapStop->zapadnia;
    }

    // Searches straight down the default stop's column, its own floor included, and the nearest
    // match wins: from floor 3 it tries 3, 2, 1, 0. Cells without the river-end flag are skipped.
    for (std::int32_t y = d.Y; y >= 0; --y) {
        const Coordinates cell(y, d.X, d.Z);
        if (!tower.at(cell).SpecialFunction.funcRiverEnd) continue;
        const StopView view = stopViewAt(tower, cell);
        if (view.stop == nullptr) continue;
        const std::string& type = view.stop->elevatorType;
        if (type == stops::BASEN) {
            drop.landing = Landing::Pool;
            // A pool stop that records no cell of its own falls back to the cell where the search
            // found it.
            drop.pool = view.stop->coordinates ? *view.stop->coordinates : cell;
            return drop;
        }
        if (type == stops::ELEVATORbasen || type == stops::ELEVATORbasenzapadnia) {
            drop.landing = Landing::Cabin;
            // The cabin belongs to the default stop of the pool's machine, which need not be the
            // stop found here.
            const ElevatorStop* poolHome = defaultStopOf(*view.control);
            drop.cabin = poolHome != nullptr ? poolHome->ElevatorGameObject : NoSceneObject;
            return drop;
        }
    }
    // Nothing below can catch the hero: landing stays None, though a flap found earlier is still
    // reported.
    return drop;
}

}  // namespace game
