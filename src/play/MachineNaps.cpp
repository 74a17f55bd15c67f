// Sleeping cabins (see the header).
#include "play/MachineNaps.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

// Keeps idle machine components switched off and wakes them by floor or by call. The engine
// service holds one shared MachineNaps, which files each sleeper twice: by component with its
// floor range, and in a bucket for every floor of that range. MachineAlarm passes the hero's floor
// to look() on its updates and installs a call listener that wakes all sleepers at once. The two
// indexes must change together, which is why waking goes through forget().
struct NapService {
    std::shared_ptr<MachineNaps> naps = std::make_shared<MachineNaps>();
};

// Fills the gap with the last entry instead of shifting the rest, so a bucket keeps no order.
void eraseOne(std::vector<engine::Component*>& list, engine::Component* machine) {
    auto it = std::find(list.begin(), list.end(), machine);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// A fall or a ride may cross many floors in a frame; beyond this the naps
// look at every sleeper rather than floor by floor.
constexpr std::int64_t FloorsLookedAtOnce = 64;

}  // namespace

std::shared_ptr<MachineNaps> MachineNaps::of(engine::Engine& engine) {
    if (NapService* service = engine.service<NapService>()) return service->naps;
    auto service = std::make_shared<NapService>();
    engine.setService(service);
    return service->naps;
}

bool MachineNaps::sleep(engine::Component& machine, std::int32_t lo, std::int32_t hi) {
    // Refuses before the first look, when already asleep, and for an empty or too tall range.
    // Floors 0 to 64 are accepted, 0 to 65 are not. The subtraction is done in 64 bits so extreme
    // floors cannot overflow.
    if (!looked_ || floorsOf_.count(&machine) || hi < lo || std::int64_t(hi) - lo > FloorsLookedAtOnce) return false;
    floorsOf_[&machine] = {lo, hi};
    for (std::int32_t k = lo; k <= hi; ++k) byFloor_[k].push_back(&machine);
    machine.setEnabled(false);
    return true;
}

void MachineNaps::forget(engine::Component& machine) {
    auto found = floorsOf_.find(&machine);
    if (found == floorsOf_.end()) return;
    // Copies the bounds, since the next line erases the entry they come from.
    const auto [lo, hi] = found->second;
    floorsOf_.erase(found);
    for (std::int32_t k = lo; k <= hi; ++k) {
        auto bucket = byFloor_.find(k);
        if (bucket == byFloor_.end()) continue;
        eraseOne(bucket->second, &machine);
        if (bucket->second.empty()) byFloor_.erase(bucket);
    }
}

void MachineNaps::wake(engine::Component& machine) {
    // Unfiled first, so the machine can go back to sleep later without being refused as a
    // duplicate.
    forget(machine);
    machine.setEnabled(true);
}

void MachineNaps::wakeAll() {
    // Collected beforehand because wake() erases from floorsOf_, which would invalidate the loop's
    // iterator.
    std::vector<engine::Component*> all;
    for (const auto& entry : floorsOf_) all.push_back(entry.first);
    for (engine::Component* machine : all) wake(*machine);
}

void MachineNaps::look(std::int32_t heroFloor) {
    // Comparing counters also catches calls made while no listener was set.
    const bool called = callsSeen_ != machineCallsMade();
    callsSeen_ = machineCallsMade();
    // From floor 10, a jump to 74 is still walked floor by floor; a jump to 75 wakes everyone.
    const bool far = looked_ && std::abs(std::int64_t(heroFloor) - lastFloor_) > FloorsLookedAtOnce;
    if (called || far) {
        wakeAll();
    } else if (!looked_ || heroFloor != lastFloor_) {
        // Covers every floor crossed since the last look, both ends included: going from 3 to 7
        // also wakes a machine filed only under 5. The first look checks the hero's floor alone.
        const std::int32_t from = looked_ ? std::min(heroFloor, lastFloor_) : heroFloor;
        const std::int32_t to = looked_ ? std::max(heroFloor, lastFloor_) : heroFloor;
        for (std::int32_t k = from; k <= to; ++k) {
            auto bucket = byFloor_.find(k);
            if (bucket == byFloor_.end()) continue;
            // A copy, because waking edits this bucket and erases it once empty.
            const std::vector<engine::Component*> due = bucket->second;
            for (engine::Component* machine : due) wake(*machine);
        }
    }
    lastFloor_ = heroFloor;
    looked_ = true;
}

void addMachineAlarm(engine::SceneBuild& build) { build.createObject("MachineAlarm")->addComponent<MachineAlarm>(); }

namespace {
// The alarm that listens now: one that goes after another has started
// (a scene replacing its own) must not silence the newer one.
const MachineAlarm* listeningAlarm = nullptr;
}  // namespace

MachineAlarm::~MachineAlarm() {
    // Both conditions matter: an alarm that never started, or that a newer one has replaced,
    // leaves the listener alone.
    if (listening_ && listeningAlarm == this) {
        setMachineCallListener(nullptr);
        listeningAlarm = nullptr;
    }
}

void MachineAlarm::start() {
    if (engine() == nullptr) return;
    // The listener holds a weak pointer, so it neither keeps the naps alive nor touches them after
    // the engine's service is gone.
    std::weak_ptr<MachineNaps> naps = MachineNaps::of(*engine());
    setMachineCallListener([naps] {
        if (const std::shared_ptr<MachineNaps> live = naps.lock()) live->wakeAll();
    });
    listening_ = true;
    listeningAlarm = this;
}

int MachineAlarm::executionOrder() const { return start_order::Machines - 1; }

void MachineAlarm::update() {
    const Main* main = Main::immortal;
    if (main == nullptr || !main->tower || engine() == nullptr) return;
    const Tower& tower = *main->tower;
    // Until the hero has a position, the tower's start floor stands in for it.
    const std::int32_t heroFloor = tower.heroPosition ? tower.heroPosition->Y : tower.Start.Y;
    MachineNaps::of(*engine())->look(heroFloor);
}

}  // namespace game
