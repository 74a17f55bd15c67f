// Gathering and printing the run's figures (see the header).
#include "app/game/RunStats.h"

#include "construction/CombineMeshes.h"
#include "construction/DrawTower.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "play/Main.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

template <class Merge>
bool waits(const engine::GameObject& object) {
    const Merge* merge = object.getComponent<Merge>();
    if (merge == nullptr || merge->combined) return false;
    // The group's own holder plus at least one piece's.
    return object.getComponentsInChildren<engine::MeshFilter>().size() > 1;
}

// A merge that will run on a later frame: its pieces are drawn one by one
// until then.
bool mergeWaiting(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (waits<combineMeshs>(object) || waits<combineMeshsSingle>(object) || waits<combineMeshsFlowers>(object))
        return true;
    for (const auto& child : object.children())
        if (mergeWaiting(*child)) return true;
    return false;
}

// In a play scene the merges are the floor groups' (a handful, whatever
// the tower's height); elsewhere (the gallery) the whole world is looked at.
bool groupMergeWaiting(engine::Engine& engine, const CombinePack& pack) {
    for (const auto& entry : pack)
        if (const engine::GameObject* group = sceneObject(&engine, entry.second))
            if (group->activeInHierarchy() && waits<combineMeshs>(*group)) return true;
    return false;
}

bool levelStands() { return Main::immortal != nullptr && Main::immortal->firstDrawEND; }

const DrawTower* levelBuilder(const engine::World& world) {
    for (const auto& root : world.roots())
        if (const DrawTower* builder = root->getComponentInChildren<DrawTower>()) return builder;
    return nullptr;
}

std::size_t maxOf(const std::vector<std::uint32_t>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

double median(std::vector<float> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2.0;
}

std::string statsLine(const RunFigures& f) {
    const std::vector<float> calls(f.drawCalls.begin(), f.drawCalls.end());
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: level %d, frames %llu, level start %.1f ms, draw calls per frame median %.0f max %zu, "
                  "frame cpu median %.3f ms (wall %.3f ms), peak memory %.1f MB",
                  f.level, static_cast<unsigned long long>(f.frames), f.levelStartMilliseconds, median(calls),
                  maxOf(f.drawCalls), median(f.frameMilliseconds), median(f.frameWallMilliseconds),
                  f.peakMemoryMegabytes);
    std::string out = line;
    if (f.playerMillisecondsPerFrame >= 0.0) {
        std::snprintf(line, sizeof line, ", automatic player cpu %.3f ms a frame", f.playerMillisecondsPerFrame);
        out += line;
    }
    return out;
}

double peakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RunStats::attach(engine::Engine& engine) {
    engine::Engine* e = &engine;
    engine.addAfterFrameHook([this, e] { afterFrame(*e); });
}

void RunStats::afterFrame(engine::Engine& engine) {
    ++figures_.frames;
    if (Main::immortal != nullptr) figures_.level = Main::immortal->currentLevel;
    const bool quietBefore = quiet_;
    quiet_ = false;
    // A scene without a level builder (the gallery) has no level to wait for.
    const DrawTower* builder = levelBuilder(engine.world());
    if (builder != nullptr) {
        if (!levelStands()) return;
        figures_.levelStartMilliseconds = builder->startMilliseconds;
    }
    if (builder != nullptr && Main::immortal != nullptr) {
        const Main& main = *Main::immortal;
        if (groupMergeWaiting(engine, main.combinePack) || groupMergeWaiting(engine, main.combinePackRoad) ||
            groupMergeWaiting(engine, main.combinePackWater))
            return;
    } else {
        for (const auto& root : engine.world().roots())
            if (mergeWaiting(*root)) return;
    }
    quiet_ = true;
    // A merge runs on the frame after its pieces were placed: that frame's
    // time holds the merge, so only a frame that follows a quiet one counts.
    if (!quietBefore || engine.backend() == nullptr) return;
    figures_.drawCalls.push_back(std::uint32_t(engine.backend()->renderer().lastStats().drawCalls));
    figures_.frameMilliseconds.push_back(float(engine.lastFrameCpuSeconds() * 1000.0));
    figures_.frameWallMilliseconds.push_back(float(engine.lastFrameWallSeconds() * 1000.0));
}

RunFigures RunStats::finish() const {
    RunFigures f = figures_;
    f.peakMemoryMegabytes = peakMemoryMegabytes();
    return f;
}

}  // namespace game
