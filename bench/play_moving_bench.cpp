// Frames of level 100 (PCG32 seed 1) while things move, in the running game
// on the headless backend, each frame timed by the engine (its own
// wall-clock figure) and by the thread's CPU clock:
//   BM_MovingFrames/player:0 (walks): the hero walks twelve roads, each to
//     the selectable marker whose road is the longest, tapped at the point
//     the markers hook names (the tap selection's ray cast, as a finger).
//   BM_MovingFrames/player:1 (autoplay): the automatic player plays the
//     whole level through taps, button presses and camera drags, riding
//     cabins, magnets, trapdoors and platforms; its own planning runs
//     after each frame and is outside both figures.
//   `pinned` 1: the same with the eight machine-button pictures made and
//     held before the run, as if the play scene kept them: the asset
//     registry otherwise lets go of a picture no button shows whenever a
//     floor leaves the view, and the next cabin arrival that shows it
//     draws it again inside the frame (a what-if for the proposed fix).
// Each frame after the level stands is put in the classes it belongs to
// (a frame may be in several): "walk", a move of the hero is under way at
// its start or end (on a road, straight to a cell or to a cabin); "cabin",
// some cabin's position changed (a called cabin, a ride, the idle
// shuttle); "ride", the hero's position changed outside a move (it stands
// on a moving cabin); "arrival", a move of the hero ended or the range
// shown changed (the arrival handler ran, with its saves); "between", a
// frame of the first three that is no arrival; "all", every frame.
// Counters per class: frames, median and maximum of the engine's figure
// (_ms) and of CPU time (_cpu_ms); over4 = frames whose CPU time passed
// 4 ms. The label names the slowest frame and its classes.
//   BM_MachineButtonImage: drawing one machine-button picture (256 x 256),
//     what such a frame pays for each picture it draws again.
// Figures go to docs/PERFORMANCE.md.
#include "PlayBenchGame.h"

#include "app/game/MarkersHook.h"
#include "app/game/autoplay/AutoplayHands.h"
#include "assets/ButtonImages.h"
#include "engine/GameObject.h"
#include "play/ElevatorButtons.h"
#include "play/Main.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLevel = 100;
constexpr std::uint64_t kSeed = 1;
constexpr int kWalks = 12;
// Frames a walk may take, and a whole level (the player's own limit is
// far larger; level 100 takes about 26,000).
constexpr int kWalkFrameLimit = 1800;
constexpr int kLevelFrameLimit = 120000;
constexpr double kFrameBudgetMs = 4.0;

const std::array<const char*, 8> kMachineImages{
    game::button_images::up,   game::button_images::upE,     game::button_images::OFFup,
    game::button_images::down, game::button_images::downE,   game::button_images::OFFdown,
    game::button_images::magnes, game::button_images::zapadnia};

game::Main& controller() { return *game::Main::immortal; }

// What moves, read between frames. Cabins are looked up every time: the
// level builder places a floor's cabins when it draws the floor.
class Watch {
public:
    explicit Watch(engine::Engine& engine) : engine_(engine) { look(); }

    struct Moves {
        bool walk = false;
        bool cabin = false;
        bool ride = false;
        bool arrival = false;
    };

    // What moved since the last look.
    Moves look() {
        Moves moves;
        const game::Tower& tower = *controller().tower;
        const bool inMove = controller().heroeinMove;
        const bool wasInMove = wasInMove_;
        moves.walk = inMove || wasInMove;
        if (const engine::GameObject* hero = game::sceneObject(&engine_, tower.heroObject)) {
            const engine::Vec3 at = hero->transform().position();
            moves.ride = !moves.walk && heroSeen_ && !(at == heroAt_);
            heroAt_ = at;
            heroSeen_ = true;
        }
        wasInMove_ = inMove;
        const std::size_t machines = tower.DefaultElevatorStarts.size();
        cabins_.resize(machines);
        for (std::size_t i = 0; i < machines; ++i) {
            const game::SceneHandle handle = cabinOf(tower.DefaultElevatorStarts[i]);
            const engine::GameObject* cabin = game::sceneObject(&engine_, handle);
            Seen& seen = cabins_[i];
            if (cabin == nullptr) {
                seen = Seen{};
                continue;
            }
            const engine::Vec3 now = cabin->transform().position();
            if (seen.handle == handle && !(now == seen.at)) moves.cabin = true;
            seen = Seen{handle, now};
        }
        // A walk that ended, or a new range (a cabin's arrival with the hero).
        const std::vector<game::Coordinates>& range = controller().activated;
        moves.arrival = (wasInMove && !inMove) || range != range_;
        range_ = range;
        return moves;
    }

    // Cabins standing in the scene now.
    std::size_t cabins() const {
        std::size_t n = 0;
        for (const Seen& seen : cabins_) n += seen.handle != game::NoSceneObject ? 1 : 0;
        return n;
    }

private:
    // The cabin body placed at the machine's default stop, once drawn.
    static game::SceneHandle cabinOf(const game::ElevatorControlRef& machine) {
        if (!machine || !machine->ElevatorStops) return game::NoSceneObject;
        for (const auto& stop : *machine->ElevatorStops)
            if (stop && stop->ElevatorGameObject != game::NoSceneObject) return stop->ElevatorGameObject;
        return game::NoSceneObject;
    }

    struct Seen {
        game::SceneHandle handle = game::NoSceneObject;
        engine::Vec3 at{0.0f};
    };
    engine::Engine& engine_;
    std::vector<Seen> cabins_;
    std::vector<game::Coordinates> range_;
    engine::Vec3 heroAt_{0.0f};
    bool heroSeen_ = false;
    bool wasInMove_ = false;
};

// Frame figures of one class.
struct Sample {
    std::vector<double> engineMs;
    std::vector<double> cpuMs;
    void add(const bench::FrameTime& t) {
        engineMs.push_back(t.engineMs);
        cpuMs.push_back(t.cpuMs);
    }
};

class Tally {
public:
    void add(const bench::FrameTime& t, const Watch::Moves& moves) {
        classes_["all"].add(t);
        if (moves.walk) classes_["walk"].add(t);
        if (moves.cabin) classes_["cabin"].add(t);
        if (moves.ride) classes_["ride"].add(t);
        if (moves.arrival) classes_["arrival"].add(t);
        else if (moves.walk || moves.cabin || moves.ride) classes_["between"].add(t);
        if (t.cpuMs > kFrameBudgetMs) ++over_;
        if (t.cpuMs > slowest_.cpuMs) {
            slowest_ = t;
            slowestKind_ = std::string(moves.walk ? " walk" : "") + (moves.cabin ? " cabin" : "") +
                           (moves.ride ? " ride" : "") + (moves.arrival ? " arrival" : "");
        }
    }

    void report(benchmark::State& state) const {
        for (const char* name : {"all", "walk", "cabin", "ride", "arrival", "between"}) {
            const auto found = classes_.find(name);
            const Sample none;
            const Sample& s = found != classes_.end() ? found->second : none;
            const bench::Spread wall = bench::spreadOf(s.engineMs);
            const bench::Spread cpu = bench::spreadOf(s.cpuMs);
            const std::string n(name);
            state.counters[n + "_frames"] = double(s.engineMs.size());
            state.counters[n + "_median_ms"] = wall.median;
            state.counters[n + "_max_ms"] = wall.max;
            state.counters[n + "_median_cpu_ms"] = cpu.median;
            state.counters[n + "_max_cpu_ms"] = cpu.max;
        }
        state.counters["over4"] = double(over_);
        char label[160];
        std::snprintf(label, sizeof label, "slowest frame: %.3f ms CPU, %.3f ms engine (%s )", slowest_.cpuMs,
                      slowest_.engineMs, slowestKind_.c_str());
        state.SetLabel(label);
    }

private:
    std::map<std::string, Sample> classes_;
    int over_ = 0;
    bench::FrameTime slowest_;
    std::string slowestKind_;
};

// The selectable marker (a plain cell) whose road from the hero is the
// longest; false when there is none.
bool farthestMarker(engine::Engine& engine, game::MarkerFact& chosen) {
    game::Main& m = controller();
    if (!m.tower || !m.tower->heroPosition) return false;
    const game::Coordinates from = *m.tower->heroPosition;
    std::size_t longest = 0;
    for (const game::MarkerFact& marker : game::selectableMarkers(engine)) {
        if (marker.kind != "plain") continue;
        const std::size_t length = m.findRoad(from, marker.cell).size();
        if (length > longest) {
            longest = length;
            chosen = marker;
        }
    }
    return longest > 0;
}

// Answers the walks made to their end.
int playWalks(bench::PlayGame& game, bench::FrameClock& clock, Watch& watch, Tally& tally) {
    auto timed = [&] {
        // The frame first, then what moved in it (two statements: the order
        // of a call's arguments is not fixed).
        const bench::FrameTime t = clock.frame();
        tally.add(t, watch.look());
    };
    for (int walks = 0; walks < kWalks; ++walks) {
        game::MarkerFact marker;
        if (!farthestMarker(game.engine, marker)) return walks;
        game.backend.script().tap(game.backend.framesRun(), marker.screen);
        int frames = 0;
        // The tap lands on the next frame's input; the move starts then.
        for (; frames < 10 && !controller().heroeinMove; ++frames) timed();
        if (!controller().heroeinMove) return walks;
        for (; frames < kWalkFrameLimit && controller().heroeinMove; ++frames) timed();
        if (controller().heroeinMove) return walks;
        // The camera may travel to the hero after the walk; taps wait for it.
        for (int i = 0; i < 600 && controller().LocalizeHero; ++i) timed();
    }
    return kWalks;
}

void BM_MovingFrames(benchmark::State& state) {
    const bool autoplay = state.range(0) != 0;
    const bool pinned = state.range(1) != 0;
    int walks = 0;
    game::autoplay::AutoplayRun run;
    std::size_t cabins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::PlayGame game(bench::freshLevelCopy(kLevel, kSeed, "moving"));
        if (!game.standLevel()) return state.SkipWithError("the level did not stand");
        std::vector<std::shared_ptr<engine::Sprite>> held;
        if (pinned)
            for (const char* image : kMachineImages) held.push_back(game.engine.assets().getSprite(image).asset);
        bench::FrameClock clock(game);
        Watch watch(game.engine);
        Tally tally;
        state.ResumeTiming();
        if (autoplay) {
            game::autoplay::startAutoplay(game.engine, &run);
            for (int i = 0; i < kLevelFrameLimit && !game.engine.quitRequested(); ++i) {
                const bench::FrameTime t = clock.frame();
                tally.add(t, watch.look());
            }
        } else {
            walks = playWalks(game, clock, watch, tally);
        }
        state.PauseTiming();
        cabins = watch.cabins();
        tally.report(state);
        state.ResumeTiming();
    }
    state.counters["cabins"] = double(cabins);  // standing at the end
    if (autoplay) {
        const game::autoplay::AutoplayReport& played = run.played.empty() ? run.current : run.played.front();
        state.counters["finished"] = played.finished ? 1.0 : 0.0;
        state.counters["game_s"] = played.gameSeconds;
        state.counters["presses"] = double(played.presses);
        if (!played.finished) state.SkipWithError("the automatic player did not finish the level");
    } else {
        state.counters["walks"] = double(walks);
        if (walks < kWalks) state.SkipWithError("a walk did not start or end");
    }
}

void BM_MachineButtonImage(benchmark::State& state) {
    const std::string path = kMachineImages[std::size_t(state.range(0))];
    const std::string name = path.substr(path.rfind('/') + 1);
    for (auto _ : state) {
        auto texture = game::drawButtonImage(name);
        if (texture == nullptr) return state.SkipWithError("no such picture");
        benchmark::DoNotOptimize(texture);
    }
    state.SetLabel(name);
}

BENCHMARK(BM_MovingFrames)
    ->ArgNames({"player", "pinned"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MachineButtonImage)->ArgName("image")->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
