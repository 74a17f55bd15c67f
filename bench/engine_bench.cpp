// Frame cost of the engine core for a tower-sized scene: 10,000 cube pieces
// left as separate objects versus merged into groups of 1,000 (one mesh each),
// plus the cost of the merge itself. Draw calls are reported as counters.
// Must not touch a real window or GPU: it runs on the headless backend.
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/MeshMerge.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
