// Cabins that have nothing to do sleep out of the frame: a cabin at rest,
// not called and too far from the hero to shuttle hands itself here and
// is switched off; it is woken (switched on again, back in the update pass
// in its place) when the hero comes onto a floor near its shaft, or when
// any machine is called (a call is rare, and the woken cabin simply sleeps
// again if the call was not its). So cabins met on a long climb cost no
// frame once left behind. One per engine (a service), driven before the
// machines update each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "play/MachineCalls.h"

namespace engine {
class Engine;
class SceneBuild;
}

namespace game {

class MachineNaps {
public:
    static std::shared_ptr<MachineNaps> of(engine::Engine& engine);

    // Switches `machine` off until the hero stands on a floor from `lo` to
    // `hi`, or a call; false (and nothing done) in a scene with no alarm to
    // wake it, or for a shaft too tall to file floor by floor.
    bool sleep(engine::Component& machine, std::int32_t lo, std::int32_t hi);
    // Forgets a machine that is going away.
    void forget(engine::Component& machine);
    // Wakes what the hero's floor or a call since the last look asks for.
    void look(std::int32_t heroFloor);
    // Wakes every sleeper (a machine was called).
    void wakeAll();
    std::size_t sleeping() const { return floorsOf_.size(); }

private:
    void wake(engine::Component& machine);

    std::unordered_map<std::int32_t, std::vector<engine::Component*>> byFloor_;
    std::unordered_map<engine::Component*, std::pair<std::int32_t, std::int32_t>> floorsOf_;
    std::uint64_t callsSeen_ = 0;
    std::int32_t lastFloor_ = 0;
    bool looked_ = false;
};

// Drives the naps with the hero's floor, at the machines' slot of the frame.
class MachineAlarm : public engine::ComponentOf<MachineAlarm> {
public:
    MachineAlarm() = default;
    MachineAlarm(const MachineAlarm& other) : engine::ComponentOf<MachineAlarm>(other) {}
    ~MachineAlarm() override;

    // Listens for calls from here on, waking every sleeper at the call.
    void start() override;
    void update() override;
    int executionOrder() const override;

private:
    bool listening_ = false;
};

// The play scene's alarm object.
void addMachineAlarm(engine::SceneBuild& build);

}  // namespace game
