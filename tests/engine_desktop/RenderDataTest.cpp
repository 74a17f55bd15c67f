// The renderer's pure data steps: mesh interleaving, the
// grouping of a render list into instanced draw calls, and the interface
// quads with clipping and batching by texture.
#include "SampleScene.h"

#include "engine/backend/gles/DrawRuns.h"
#include "engine/backend/gles/MeshLayout.h"
#include "engine/backend/gles/UiBatches.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// A vertex takes 12 floats: position, normal, uv and colour. This mesh sets neither normals nor
// colours, so the expected vertex shows the defaults, an upward normal (0, 1, 0) and opaque white.
TEST(MeshLayoutTest, InterleavesAttributesAndFillsMissingOnes) {
    Mesh mesh;
    mesh.setVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    mesh.setUvs({{0.5f, 0.25f}, {0, 0}, {1, 1}});
    mesh.setTriangles({0, 1, 2});
    // The indices of both sub-meshes end up in one list, the second after the first, which is why
    // its range starts at index 3.
    mesh.setTriangles({2, 1, 0}, 1);
    const MeshLayout layout = layoutMesh(mesh);
    ASSERT_EQ(layout.vertices.size(), 3 * kMeshVertexFloats);
    const std::vector<float> first(layout.vertices.begin(), layout.vertices.begin() + kMeshVertexFloats);
    EXPECT_EQ(first, (std::vector<float>{1, 2, 3, 0, 1, 0, 0.5f, 0.25f, 1, 1, 1, 1}));
    EXPECT_EQ(layout.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 0}));
    ASSERT_EQ(layout.subMeshes.size(), 2u);
    EXPECT_EQ(layout.subMeshes[1].firstIndex, 3u);
    EXPECT_EQ(layout.subMeshes[1].indexCount, 3u);
}

// Keeps the mesh and materials alive for the whole test, as the draw items and runs refer to them
// by plain pointer.
struct RunsFixture : ::testing::Test {
    std::shared_ptr<Mesh> cube = sample::makeCubeMesh();
    Material red{"Red"}, blue{"Blue"};
    std::vector<DrawRun> runs;
    std::vector<float> instances;

    DrawItem item(const Material* m, Vec3 at, Vec3 scale = Vec3(1.0f)) const {
        // The scale applies first and the translation last, so `at` is the final position whatever
        // the scale.
        return DrawItem{cube.get(), 0, m, glm::scale(glm::translate(Mat4(1.0f), at), scale)};
    }
};

TEST_F(RunsFixture, ConsecutiveItemsOfOneMeshAndMaterialAreOneCall) {
    std::vector<DrawItem> items;
    for (int i = 0; i < 100; ++i) items.push_back(item(&red, Vec3(float(i), 0, 0)));
    items.push_back(item(&blue, Vec3(0)));
    items.push_back(item(&red, Vec3(0)));  // after another material: a new call, order kept
    // 100 red, one blue and one red item give three runs over 102 instances. Joining the last red
    // one to the first run would draw it before the blue one.
    buildDrawRuns(items, runs, instances);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].instanceCount, 100u);
    EXPECT_EQ(runs[1].firstInstance, 100u);
    EXPECT_EQ(runs[2].material, &red);
    ASSERT_EQ(instances.size(), 102 * kInstanceFloats);
    // The matrix is stored column by column, so its fourth column, the translation, starts at
    // float 12 of an instance.
    EXPECT_EQ(instances[99 * kInstanceFloats + 12], 99.0f);  // translation of the 100th
}

TEST_F(RunsFixture, MirroredItemsAndEmptyOnesAreKeptApart) {
    // A scale of -1 on one axis reverses the triangles' winding, so the middle item needs a run of
    // its own although mesh and material match.
    std::vector<DrawItem> items{item(&red, Vec3(0)), item(&red, Vec3(1), Vec3(-1, 1, 1)), item(&red, Vec3(2))};
    items.push_back(DrawItem{nullptr, 0, &red, Mat4(1.0f)});
    items.push_back(DrawItem{cube.get(), 5, &red, Mat4(1.0f)});  // no such sub-mesh
    buildDrawRuns(items, runs, instances);
    // Of the five items, the one without a mesh and the one with sub-mesh 5 add neither a run nor
    // instance data.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].mirrored);
    EXPECT_TRUE(runs[1].mirrored);
    EXPECT_EQ(instances.size(), 3 * kInstanceFloats);
}

TEST_F(RunsFixture, NormalMatrixUndoesNonUniformScale) {
    buildDrawRuns({item(&red, Vec3(0), Vec3(2, 1, 1))}, runs, instances);
    // Inverse transpose of diag(2, 1, 1) is diag(0.5, 1, 1).
    EXPECT_FLOAT_EQ(instances[16], 0.5f);
    // The normal matrix follows the 16 floats of the model matrix in columns of three floats, so
    // its diagonal begins at 16 and continues at 20.
    EXPECT_FLOAT_EQ(instances[20], 1.0f);
}

UiQuad quad(Rect rect, const Texture* texture = nullptr) {
    UiQuad q;
    q.rect = rect;
    q.texture = texture;
    return q;
}

TEST(UiBatchesTest, ClippingCutsTheRectangleAndItsTextureCoordinates) {
    UiQuad q = quad(Rect{0, 0, 100, 50});
    q.clipped = true;
    // The clip keeps 25 of 100 pixels in width, so u ends at 0.25. It is taller than the quad, so
    // the height stays 50 and v still ends at 1.
    q.clip = Rect{0, 0, 25, 100};  // a fill amount of a quarter
    Rect rect;
    Vec4 uv;
    ASSERT_TRUE(clipUiQuad(q, rect, uv));
    EXPECT_EQ(rect, (Rect{0, 0, 25, 50}));
    EXPECT_FLOAT_EQ(uv.z, 0.25f);
    EXPECT_FLOAT_EQ(uv.w, 1.0f);
    // This clip starts at x 200, past the quad's right edge at 100, so nothing is left to draw.
    // The quad of zero width below is refused even without a clip.
    q.clip = Rect{200, 0, 10, 10};
    EXPECT_FALSE(clipUiQuad(q, rect, uv));
    EXPECT_FALSE(clipUiQuad(quad(Rect{0, 0, 0, 10}), rect, uv));
}

TEST(UiBatchesTest, ConsecutiveQuadsOfOneTextureShareACall) {
    Texture atlas(4, 4), button(4, 4);
    std::vector<UiQuad> quads{quad(Rect{0, 0, 10, 10}, &atlas), quad(Rect{10, 0, 10, 10}, &atlas),
                              quad(Rect{0, 0, 0, 0}, &button),  // nothing to draw: no batch break
                              quad(Rect{20, 0, 10, 10}, &atlas), quad(Rect{0, 0, 5, 5}, &button)};
    std::vector<UiBatch> batches;
    std::vector<float> vertices;
    buildUiBatches(quads, batches, vertices);
    // Each drawn quad becomes two triangles, or 6 vertices: three atlas quads make 18, and the
    // button's 6 bring the total to 24.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertexCount, 18u);
    EXPECT_EQ(batches[1].firstVertex, 18u);
    EXPECT_EQ(vertices.size(), 24 * kUiVertexFloats);
}

}  // namespace
