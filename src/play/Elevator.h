// The elevator cabin's component, on the cabin body ("CLICABLEarea") that
// floor drawing places at a machine's default stop: it follows the call
// state on the machine's default-stop control, travels to the floor it is
// sent to and, when it arrives with the hero, shows the machine buttons and
// the range there; idle, it shuttles slowly while the hero is near. Every
// move updates its cell component, which a riding hero follows; it can be
// put straight at one of its stops (for a hero boarding it as the scene
// starts). The motion itself is the cabin rules'; this component only
// applies them.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "model/Tower.h"

namespace game {

class MachineNaps;

class Elevator : public engine::ComponentOf<Elevator> {
public:
    engine::Vec3 defaultPosition{0.0f};
    Coordinates defaultPositionC;
    engine::Vec3 maxPosition{0.0f};
    engine::Vec3 minPosition{0.0f};
    int stopY = 0;
    Coordinates defaultPanelc;
    engine::Vec3 targetNow{0.0f};
    engine::Vec3 targetUP{0.0f};
    engine::Vec3 targetDOWN{0.0f};
    std::shared_ptr<Tower> tower;

    // Puts the cabin at rest at the stop `stop` of its shaft at once, its
    // cell component with it; false (and the cabin left where it stands)
    // when it serves no such stop. Works before the cabin has started.
    bool restAt(const Coordinates& stop);

    Elevator() = default;
    Elevator(const Elevator& other);
    ~Elevator() override;

    void start() override;
    void update() override;
    int executionOrder() const override;

private:
    // At rest, not called and the hero too far to shuttle: it sleeps.
    void napIfIdle(const ElevatorControl* M);

    bool ready_ = false;  // set up from a machine; a cabin without one stays put
    std::shared_ptr<MachineNaps> naps_;  // where it sleeps, once it has
};

}  // namespace game
