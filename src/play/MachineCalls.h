// What the four machine buttons ask for, judged from the hero's cell: the
// up and down buttons send the cabin to the next stop (the call state on the
// machine's default-stop control), the magnet button lifts the hero to the
// magnet above, the trapdoor button opens the machine's flap and drops the
// hero into the pool below. Plain rules; the control panel applies them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/Tower.h"

namespace game {

// A cabin sent to a floor; refused when control is null.
struct CabinCall {
    ElevatorControl* control = nullptr;  // the machine's default-stop control
    std::int32_t stopY = 0;
    explicit operator bool() const { return control != nullptr; }
};

// Up: the stop above must exist and not be a magnet, this stop must let the
// cabin go up and the cabin must be at rest (onTarget). heroAboard: the hero
// stands in this machine's cabin, which would otherwise leave without it.
CabinCall upCall(Tower& tower, const Coordinates& heroCell, bool heroAboard);
// Down: the same with the stop below and this stop's down permission.
CabinCall downCall(Tower& tower, const Coordinates& heroCell, bool heroAboard);
// The cabin follows: stopY = the floor, isstopY = true.
void sendCabin(const CabinCall& call);

// The cabin of the machine at this cell (its default stop's object).
SceneHandle cabinAt(const Tower& tower, const Coordinates& cell);

// The magnet's cell when the machine at the hero's cell hangs under one
// (its first stop is a magnet); empty otherwise.
std::optional<Coordinates> magnetLift(const Tower& tower, const Coordinates& heroCell);

enum class Landing { None, Pool, Cabin };

struct TrapdoorDrop {
    bool machine = false;             // the hero's cell holds a stop
    SceneHandle flap = NoSceneObject;  // the trapdoor object to open, when there is one
    Landing landing = Landing::None;  // where the hero falls to, if anywhere
    Coordinates pool;                 // Pool: the cell the hero drops straight to
    SceneHandle cabin = NoSceneObject;  // Cabin: the pool machine's cabin
};

// The trapdoor of the machine at the hero's cell and the first pool below
// its default stop (a pool stop, or a cabin whose shaft has a pool); a
// water end of any other kind is passed by.
TrapdoorDrop trapdoorDrop(const Tower& tower, const Coordinates& heroCell);

// Counts every call of a machine (a cabin sent to a floor, by a button or
// by the range) and tells the listener at once: a cabin asleep must answer
// a call made by a machine that updates before it in the same frame, as it
// always has. Run time only.
std::uint64_t machineCallsMade();
void noteMachineCall();
void setMachineCallListener(std::function<void()> listener);

}  // namespace game
