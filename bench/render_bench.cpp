// The GLES renderer on Mesa's software OpenGL under Xvfb: frame time (the
// renderer's CPU work plus the rasteriser, by waiting for the frame to
// finish) and draw calls for 10,000 cube pieces at 1080 x 1920, left
// separate (sharing one mesh, as template copies do), left separate with a
// mesh each, and merged into groups of 1,000 pieces. Run it under
//   xvfb-run -a -s "-screen 0 1200x2000x24" env LIBGL_ALWAYS_SOFTWARE=1 render_bench
#include "SampleScene.h"

#include "engine/MeshMerge.h"
#include "engine/backend/desktop/GlfwWindow.h"
#include "engine/backend/gles/GlHeaders.h"
#include "engine/backend/gles/GlesRenderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kPieces = 10000;
constexpr int kPiecesPerGroup = 1000;
constexpr int kMaterials = 4;

struct Gallery {
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Mesh> cube = sample::makeCubeMesh();
    std::vector<std::shared_ptr<Mesh>> ownMeshes;  // one copy per piece
    std::vector<Mesh> groups;                      // merged, one sub-mesh per material
    std::vector<std::vector<std::shared_ptr<Material>>> groupMaterials;
    std::vector<Mat4> placements;

    Gallery() {
        const Vec4 colours[kMaterials] = {{0.8f, 0.3f, 0.2f, 1}, {0.3f, 0.7f, 0.3f, 1}, {0.3f, 0.4f, 0.8f, 1},
                                          {0.8f, 0.8f, 0.7f, 1}};
        for (const Vec4& c : colours) materials.push_back(std::make_shared<Material>("Piece", c));
        // A tower 10 cells wide and deep, 100 floors high, like a level's.
        for (int i = 0; i < kPieces; ++i) {
            const Vec3 at(float(i % 10) - 4.5f, float(i / 100) - 50.0f, float(i / 10 % 10) - 4.5f);
            placements.push_back(glm::scale(glm::translate(Mat4(1.0f), at), Vec3(0.9f)));
            ownMeshes.push_back(std::make_shared<Mesh>(*cube));
        }
        for (int first = 0; first < kPieces; first += kPiecesPerGroup) {
            std::vector<MergeEntry> entries;
            for (int i = first; i < first + kPiecesPerGroup; ++i)
                entries.push_back(MergeEntry{cube.get(), 0, placements[std::size_t(i)], materialOf(i)});
            MergedByMaterial merged = mergeByMaterial(entries);
            groups.push_back(std::move(merged.mesh));
            groupMaterials.push_back(std::move(merged.materials));
        }
    }
    const std::shared_ptr<Material>& materialOf(int piece) const { return materials[std::size_t(piece % kMaterials)]; }
};

Gallery& gallery() {
    static Gallery g;
    return g;
}

RenderList cameraList() {
    RenderList list;
    list.hasCamera = true;
    const float half = 60.0f;
    list.projection = glm::ortho(-half * kWidth / kHeight, half * kWidth / kHeight, -half, half, -100.0f, 100.0f);
    list.view = glm::rotate(glm::rotate(Mat4(1.0f), 0.5f, Vec3(1, 0, 0)), 0.7f, Vec3(0, 1, 0));
    list.viewportPixels = Vec2(kWidth, kHeight);
    return list;
}

// The items sorted as the render list builder sorts them: by material, then mesh.
RenderList separateList(bool meshEach) {
    RenderList list = cameraList();
    const Gallery& g = gallery();
    for (int m = 0; m < kMaterials; ++m)
        for (int i = m; i < kPieces; i += kMaterials) {
            const Mesh* mesh = meshEach ? g.ownMeshes[std::size_t(i)].get() : g.cube.get();
            list.items.push_back(DrawItem{mesh, 0, g.materials[std::size_t(m)].get(), g.placements[std::size_t(i)]});
        }
    return list;
}

RenderList mergedList() {
    RenderList list = cameraList();
    const Gallery& g = gallery();
    for (std::size_t group = 0; group < g.groups.size(); ++group)
        for (std::size_t s = 0; s < g.groups[group].subMeshCount(); ++s)
            list.items.push_back(DrawItem{&g.groups[group], s, g.groupMaterials[group][s].get(), Mat4(1.0f)});
    return list;
}

struct Context {
    GlfwWindow window{WindowRequest{"render bench", kWidth, kHeight, 0, GlApiChoice::Automatic}};
    std::unique_ptr<GlesRenderer> renderer;
    Context() {
        if (window.ok()) renderer = std::make_unique<GlesRenderer>(window.dialect());
        if (renderer) renderer->setFramebufferSize(kWidth, kHeight);
    }
};

Context& context() {
    static Context c;
    return c;
}

void drawFrames(benchmark::State& state, const RenderList& list) {
    GlesRenderer* renderer = context().renderer.get();
    if (renderer == nullptr || !renderer->ok()) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    renderer->draw(list);  // first frame uploads the meshes
    glFinish();
    for (auto _ : state) {
        renderer->draw(list);
        glFinish();
    }
    state.counters["draw_calls"] = double(renderer->lastStats().drawCalls);
    state.counters["triangles"] = double(renderer->lastStats().triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Frame_SeparateSharedMesh(benchmark::State& state) { drawFrames(state, separateList(false)); }
void BM_Frame_SeparateMeshEach(benchmark::State& state) { drawFrames(state, separateList(true)); }
void BM_Frame_MergedGroups(benchmark::State& state) { drawFrames(state, mergedList()); }

BENCHMARK(BM_Frame_SeparateSharedMesh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_SeparateMeshEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_MergedGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
