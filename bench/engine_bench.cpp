// Frame cost of the engine core for a tower-sized scene: 10,000 cube pieces
// left as separate objects versus merged into groups of 1,000 (one mesh each),
// plus the cost of the merge itself. Draw calls are reported as counters.
// And what a frame costs of what is not live:
//   BM_FrameWithWaitingComponents/N: N components that never started, on
//     inactive objects (floors built but not shown), beside 10 that run;
//     counters: components tested for start and update calls per frame.
//   BM_FrameWithSleepingUpdaters/N: the same with N components that did
//     start and run, whose objects then went inactive (floors left
//     behind); counter: components looked at by the update passes.
//   BM_RenderListMostlyOff/N: the render list of N drawer objects of which
//     100 are shown, the rest on inactive objects or switched off (as
//     merged pieces are); counters: drawers visited, items.
//   BM_Labels/changing:C: a frame of 20 interface labels that stay (0) or
//     whose text changes every frame (1); counter: layouts per frame.
// Must not touch a real window or GPU: it runs on the headless backend.
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/MeshMerge.h"
#include "engine/RenderListBuilder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the same cubes either as one object per cube or as one merged mesh per group, and times
// engine frames over each. Scene holds the backend, the engine, a camera and the shared cube and
// material; a benchmark fills it once by buildSeparate or buildMerged and passes it to runFrames.
// Both builders take positions from piecePosition, so the two frame costs compare the same
// picture. The merge is also timed alone, without a scene.
constexpr int kPieces = 10000;
constexpr int kPerGroup = 1000;

// Gives each face four vertices of its own, 24 in all with 36 indices, so the recalculated normals
// are not averaged across the cube's edges.
std::shared_ptr<engine::Mesh> cubeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vec3> v;
    std::vector<std::uint32_t> idx;
    for (int face = 0; face < 6; ++face) {
        // Faces 0 and 1 lie on axis 0, faces 2 and 3 on axis 1, faces 4 and 5 on axis 2; the even
        // one takes the negative side.
        const int axis = face / 2;
        const float side = face % 2 == 0 ? -0.5f : 0.5f;
        const auto base = std::uint32_t(v.size());
        for (int corner = 0; corner < 4; ++corner) {
            engine::Vec3 p(0.0f);
            p[axis] = side;
            // Corners 0 to 3 go round the square as (-,-), (+,-), (+,+), (-,+) on the other two
            // axes, the order the triangle indices below rely on.
            p[(axis + 1) % 3] = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            p[(axis + 2) % 3] = corner >= 2 ? 0.5f : -0.5f;
            v.push_back(p);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    }
    mesh->setVertices(v);
    mesh->setTriangles(idx);
    mesh->recalculateNormals();
    return mesh;
}

// Fills layers of 7 x 7 from the bottom up, centred on x and z. Piece 100 lands at x = 2 - 3 = -1,
// y = 100 / 49 = 2, z = 14 % 7 - 3 = -3.
engine::Vec3 piecePosition(int i) { return engine::Vec3(i % 7 - 3, i / 49, (i / 7) % 7 - 3); }

struct Scene {
    engine::HeadlessBackend backend;
    // Takes the backend's address, so the backend must stay declared above it: members are built
    // in order of declaration and destroyed in reverse.
    engine::Engine engine{&backend};
    std::shared_ptr<engine::Mesh> cube = cubeMesh();
    std::shared_ptr<engine::Material> wall = std::make_shared<engine::Material>("MobileWall");

    Scene() {
        engine.init();
        auto* camera = engine.world().createObject("Main Camera");
        camera->addComponent<engine::Camera>()->setOrthographicSize(9.0f);
    }

    void buildSeparate() {
        for (int g = 0; g < kPieces / kPerGroup; ++g) {
            auto* group = engine.world().createObject("group");
            for (int i = g * kPerGroup; i < (g + 1) * kPerGroup; ++i) {
                auto* piece = engine.world().createObject("Cube", group);
                piece->transform().setPosition(piecePosition(i));
                piece->addComponent<engine::MeshFilter>(cube);
                piece->addComponent<engine::MeshRenderer>(wall);
            }
        }
    }

    void buildMerged() {
        for (int g = 0; g < kPieces / kPerGroup; ++g) {
            std::vector<engine::MergeEntry> entries;
            for (int i = g * kPerGroup; i < (g + 1) * kPerGroup; ++i)
                entries.push_back({cube.get(), 0, glm::translate(engine::Mat4(1.0f), piecePosition(i)), nullptr});
            auto* group = engine.world().createObject("group");
            group->addComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(engine::mergeIntoOne(entries)));
            group->addComponent<engine::MeshRenderer>(wall);
        }
    }
};

void runFrames(benchmark::State& state, Scene& scene) {
    // One frame runs untimed, which keeps first-frame work out of the measurement.
    scene.engine.frame(1.0 / 60.0);
    for (auto _ : state) scene.engine.frame(1.0 / 60.0);
    // The counters describe the last frame only; they stand for the rest because nothing in the
    // scene changes between frames.
    state.counters["draw_calls"] = double(scene.engine.frameStats().drawCalls);
    state.counters["triangles"] = double(scene.engine.frameStats().triangles);
}

void BM_FrameSeparatePieces(benchmark::State& state) {
    Scene scene;
    scene.buildSeparate();
    runFrames(state, scene);
}
BENCHMARK(BM_FrameSeparatePieces)->Unit(benchmark::kMillisecond);

void BM_FrameMergedGroups(benchmark::State& state) {
    Scene scene;
    scene.buildMerged();
    runFrames(state, scene);
}
BENCHMARK(BM_FrameMergedGroups)->Unit(benchmark::kMillisecond);

void BM_MergeOneGroup(benchmark::State& state) {
    auto cube = cubeMesh();
    std::vector<engine::MergeEntry> entries;
    // The entries are prepared outside the timed loop and hold raw mesh pointers, so `cube` has to
    // live until the loop ends.
    for (int i = 0; i < kPerGroup; ++i)
        entries.push_back({cube.get(), 0, glm::translate(engine::Mat4(1.0f), piecePosition(i)), nullptr});
    for (auto _ : state) benchmark::DoNotOptimize(engine::mergeIntoOne(entries));
}
BENCHMARK(BM_MergeOneGroup)->Unit(benchmark::kMillisecond);

// A component with a little to do each frame.
class Ticker : public engine::ComponentOf<Ticker> {
public:
    void update() override { ++ticks; }
    int ticks = 0;
};

void BM_FrameWithWaitingComponents(benchmark::State& state) {
    Scene scene;
    engine::World& world = scene.engine.world();
    for (int i = 0; i < 10; ++i) world.createObject("runner")->addComponent<Ticker>();
    const auto waiting = int(state.range(0));
    for (int g = 0; g < (waiting + 999) / 1000; ++g) {
        auto* floor = world.createObject("floor");
        floor->setActive(false);
        for (int i = g * 1000; i < std::min(waiting, (g + 1) * 1000); ++i)
            floor->createChild("piece")->addComponent<Ticker>();
    }
    runFrames(state, scene);
    state.counters["start_checks"] = double(world.lastFrameWork().startChecks);
    state.counters["update_calls"] = double(world.lastFrameWork().updateCalls);
}
BENCHMARK(BM_FrameWithWaitingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSleepingUpdaters(benchmark::State& state) {
    Scene scene;
    engine::World& world = scene.engine.world();
    for (int i = 0; i < 10; ++i) world.createObject("runner")->addComponent<Ticker>();
    const auto sleeping = int(state.range(0));
    std::vector<engine::GameObject*> floors;
    for (int g = 0; g < (sleeping + 999) / 1000; ++g) {
        floors.push_back(world.createObject("floor"));
        for (int i = g * 1000; i < std::min(sleeping, (g + 1) * 1000); ++i)
            floors.back()->createChild("piece")->addComponent<Ticker>();
    }
    scene.engine.frame(1.0 / 60.0);  // every one starts and runs once
    for (engine::GameObject* floor : floors) floor->setActive(false);
    runFrames(state, scene);
    state.counters["update_checks"] = double(world.lastFrameWork().updateChecks);
    state.counters["update_calls"] = double(world.lastFrameWork().updateCalls);
}
BENCHMARK(BM_FrameWithSleepingUpdaters)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RenderListMostlyOff(benchmark::State& state) {
    Scene scene;
    engine::World& world = scene.engine.world();
    const auto drawers = int(state.range(0));
    constexpr int kShown = 100;
    auto* shown = world.createObject("shown");
    auto* hidden = world.createObject("hidden floors");
    hidden->setActive(false);
    auto* merged = world.createObject("merged pieces");
    for (int i = 0; i < drawers; ++i) {
        const bool show = i < kShown;
        auto* piece = world.createObject("Cube", show ? shown : (i % 2 == 0 ? hidden : merged));
        piece->transform().setPosition(piecePosition(i % 1000));
        piece->addComponent<engine::MeshFilter>(scene.cube);
        auto* drawer = piece->addComponent<engine::MeshRenderer>(scene.wall);
        if (!show && i % 2 == 1) drawer->setEnabled(false);
    }
    engine::RenderList list;
    const engine::Vec2 screen(1080.0f, 1920.0f);
    for (auto _ : state) {
        engine::buildRenderList(world, screen, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
    state.counters["drawers_visited"] = double(list.drawersVisited);
}
BENCHMARK(BM_RenderListMostlyOff)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Labels(benchmark::State& state) {
    Scene scene;
    engine::UiSystem::install(scene.engine);
    engine::GameObject* canvas = engine::createCanvas(scene.engine.world(), "Canvas");
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 20; ++i) {
        const std::string text = "Floor " + std::to_string(i) + " of 1000, level 1000";
        engine::GameObject* label = engine::createLabel(*canvas, "Label", text, 32);
        labels.push_back(label->getComponent<engine::Text>());
    }
    const bool changing = state.range(0) != 0;
    scene.engine.frame(1.0 / 60.0);
    std::size_t layoutsBefore = 0;
    for (const engine::Text* label : labels) layoutsBefore += label->layoutsMade();
    int frame = 0;
    for (auto _ : state) {
        if (changing)
            for (engine::Text* label : labels) label->text = "Floor " + std::to_string(frame % 1000) + " of 1000";
        scene.engine.frame(1.0 / 60.0);
        ++frame;
    }
    std::size_t layoutsAfter = 0;
    for (const engine::Text* label : labels) layoutsAfter += label->layoutsMade();
    state.counters["layouts_per_frame"] = double(layoutsAfter - layoutsBefore) / double(frame);
    state.counters["ui_quads"] = double(scene.engine.renderList().uiQuads.size());
}
BENCHMARK(BM_Labels)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
