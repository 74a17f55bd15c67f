// The GLES renderer on a real context (run under Xvfb with Mesa's software
// OpenGL): meshes and textures are uploaded once and again only when they
// change, copies nobody draws are freed, items of one mesh and material are
// one call, instanced items draw the same picture as their merged mesh, and
// a silhouette shows exactly where the scenery hides its item.
#include "SampleScene.h"

#include "engine/DrawBatching.h"
#include "engine/MeshMerge.h"
#include "engine/backend/desktop/GlfwWindow.h"
#include "engine/backend/gles/FrameReadback.h"
#include "engine/backend/gles/GlesRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace engine;

constexpr int kSide = 64;

class GlesRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = new GlfwWindow(WindowRequest{"renderer test", kSide, kSide, 0, GlApiChoice::Automatic, {}});
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(window_->ok()) << "needs a display (run under xvfb-run)";
        renderer_ = std::make_unique<GlesRenderer>(window_->dialect());
        ASSERT_TRUE(renderer_->ok());
        renderer_->setFramebufferSize(kSide, kSide);
        list_.hasCamera = true;
        list_.projection = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -10.0f, 10.0f);
        list_.viewportPixels = Vec2(float(kSide));
    }
    void TearDown() override { renderer_.reset(); }

    // The list stores plain pointers, so the mesh and material must outlive the draws that use
    // them.
    void addItem(const Mesh* mesh, const Material* material, Vec3 at) {
        list_.items.push_back(DrawItem{mesh, 0, material, glm::translate(Mat4(1.0f), at)});
    }

    static GlfwWindow* window_;
    std::unique_ptr<GlesRenderer> renderer_;
    RenderList list_;
    std::shared_ptr<Mesh> cube_ = sample::makeCubeMesh();
    Material red_{"Red", Vec4(1, 0, 0, 1)};
};

GlfwWindow* GlesRendererTest::window_ = nullptr;

TEST_F(GlesRendererTest, UploadsOnceAndAgainOnlyAfterAChange) {
    // A 10 by 10 grid of cubes. At 12 triangles per cube that makes the 1200 expected below.
    for (int i = 0; i < 100; ++i) addItem(cube_.get(), &red_, Vec3(float(i % 10) - 5, float(i / 10) - 5, 0));
    for (int frame = 0; frame < 5; ++frame) renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().uploads(), 1u);
    EXPECT_EQ(renderer_->lastStats().drawCalls, 1u);  // 100 items, one instanced call
    EXPECT_EQ(renderer_->lastStats().triangles, 1200u);
    // Changing the mesh in place must cause one new upload, made by the first of the two draws and
    // reused by the second.
    cube_->recalculateNormals();
    renderer_->draw(list_);
    renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().uploads(), 2u);
    // Another mesh copied into the drawn object is new content at an old address.
    *cube_ = *sample::makeCubeMesh();
    // The address alone cannot identify the content, or the old cube would be drawn from the
    // cache.
    renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().uploads(), 3u);
}

TEST_F(GlesRendererTest, FreesWhatNoFrameDrawsAnyMore) {
    auto texture = std::make_shared<Texture>(2, 2, 0xFF00FFFFu);
    Material textured{"Textured"};
    textured.setTexture(texture);
    addItem(cube_.get(), &textured, Vec3(0));
    renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().size(), 1u);
    EXPECT_EQ(renderer_->textures().size(), 1u);
    // Editing a pixel marks the texture as changed, so the next draw uploads it a second time.
    texture->setPixel(0, 0, 1, 2, 3, 4);
    renderer_->draw(list_);
    EXPECT_EQ(renderer_->textures().uploads(), 2u);
    list_.items.clear();
    // The limit is tested on both sides: after exactly this many frames without use the copies are
    // still held, and one more frame frees them.
    for (std::uint64_t i = 0; i < GlesRenderer::kIdleFramesBeforeRelease; ++i) renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().size(), 1u);  // hidden for a while is not gone
    renderer_->draw(list_);
    EXPECT_EQ(renderer_->meshes().size(), 0u);
    EXPECT_EQ(renderer_->textures().size(), 0u);
}

TEST_F(GlesRendererTest, CountsOneCallPerMaterialRunAndInterfaceBatch) {
    Material blue{"Blue", Vec4(0, 0, 1, 1)};
    addItem(cube_.get(), &red_, Vec3(-2, 0, 0));
    addItem(cube_.get(), &red_, Vec3(2, 0, 0));
    addItem(cube_.get(), &blue, Vec3(0, 2, 0));
    Texture atlas(4, 4);
    UiQuad quad;
    quad.texture = &atlas;
    // Three quads in a row with the same texture form one batch.
    for (float x : {0.0f, 10.0f, 20.0f}) {
        quad.rect = Rect{x, 0, 8, 8};
        list_.uiQuads.push_back(quad);
    }
    quad.texture = nullptr;  // plain colour: a batch of its own
    list_.uiQuads.push_back(quad);
    renderer_->draw(list_);
    // One call for the two red cubes, one for the blue, one for the atlas quads and one for the
    // plain quad. The list's own count is 5, since it takes the red cubes separately.
    EXPECT_EQ(renderer_->lastStats().drawCalls, 4u);
    EXPECT_EQ(renderer_->lastStats().drawCalls, list_.stats().drawCalls - 1);  // the list counts every item
}

TEST_F(GlesRendererTest, InstancedItemsDrawWhatTheirMergedMeshDraws) {
    Material lit{"Lit", Vec4(0.8f, 0.6f, 0.2f, 1.0f)};
    std::vector<MergeEntry> entries;
    for (int i = 0; i < 9; ++i) {
        const Vec3 at(float(i % 3) * 3 - 3, float(i / 3) * 3 - 3, 0);
        // Each cube gets its own angle, and the uneven scale below makes normals need different
        // treatment from positions. A mistake there would show up as different shading.
        const Mat4 placement = glm::rotate(glm::translate(Mat4(1.0f), at), 0.5f + float(i), glm::normalize(Vec3(1, 2, 0.5f)));
        list_.items.push_back(DrawItem{cube_.get(), 0, &lit, glm::scale(placement, Vec3(1.5f, 1.0f, 2.0f))});
        // The merge gets the same matrix as the drawn item, so both pictures rest on identical
        // placements.
        entries.push_back(MergeEntry{cube_.get(), 0, list_.items.back().world, nullptr});
    }
    renderer_->draw(list_);
    // Read back before the second draw replaces the picture.
    const RgbImage separate = readFramebuffer(kSide, kSide);
    const Mesh merged = mergeIntoOne(entries);
    // One item takes the place of nine. Its matrix is the identity because the placements are
    // already part of the merged vertices.
    list_.items.assign(1, DrawItem{&merged, 0, &lit, Mat4(1.0f)});
    renderer_->draw(list_);
    const RgbImage together = readFramebuffer(kSide, kSide);
    ASSERT_EQ(separate.pixels.size(), together.pixels.size());
    std::size_t differing = 0, covered = 0;
    for (std::size_t i = 0; i < separate.pixels.size(); ++i) {
        // Differences of up to 2 in a colour value count as equal.
        differing += std::abs(int(separate.pixels[i]) - int(together.pixels[i])) > 2 ? 1 : 0;
        covered += separate.pixels[i] > 0 ? 1 : 0;
    }
    // Without this check, two empty pictures would match and the test would pass.
    EXPECT_GT(covered, separate.pixels.size() / 10);  // the cubes are really there
    EXPECT_LE(differing, separate.pixels.size() / 200);  // edge pixels may round differently
}

TEST_F(GlesRendererTest, ASilhouetteShowsWhereTheSceneryHidesItsItemAndNowhereElse) {
    // Looking down -z: the wall (z 2) hides the left figure cube (z 0); the
    // right one stands in the open with a small part of the same figure in
    // front of it, which must not get the silhouette colour.
    const Vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    Material wall{"Wall", Vec4(0, 0, 1, 1)};
    wall.setLit(false);
    const Mat4 wallAt = glm::scale(glm::translate(Mat4(1.0f), Vec3(-2.5f, 0, 2)), Vec3(4, 4, 0.2f));
    list_.items.push_back(DrawItem{cube_.get(), 0, &wall, wallAt});
    const Mat4 figures[] = {glm::scale(glm::translate(Mat4(1.0f), Vec3(-2.5f, 0, 0)), Vec3(2.0f)),
                            glm::scale(glm::translate(Mat4(1.0f), Vec3(2.5f, 0, 0)), Vec3(2.0f)),
                            glm::scale(glm::translate(Mat4(1.0f), Vec3(2.5f, 0, 1.5f)), Vec3(0.8f))};
    for (const Mat4& at : figures) {
        list_.items.push_back(DrawItem{cube_.get(), 0, &red_, at, true});
        list_.silhouettes.push_back(SilhouetteItem{cube_.get(), 0, at, green});
    }
    renderer_->draw(list_);
    const RgbImage image = readFramebuffer(kSide, kSide);
    auto pixel = [&](int x, int y) {  // lower-left origin; the read-back stores the top row first
        const std::uint8_t* p = image.pixels.data() + (std::size_t(kSide - 1 - y) * kSide + std::size_t(x)) * 3;
        return Vec3(p[0], p[1], p[2]);
    };
    auto isGreen = [](Vec3 p) { return p.g > 200 && p.r < 40 && p.b < 40; };
    // x -2.5 is pixel 16, 2.5 is pixel 48; the figure cubes are 2 units (13 pixels) wide.
    EXPECT_TRUE(isGreen(pixel(16, 32)));
    EXPECT_TRUE(isGreen(pixel(11, 27)));
    EXPECT_FALSE(isGreen(pixel(16, 42))) << "the wall beside the hidden cube";
    int greenOnTheRight = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = kSide / 2; x < kSide; ++x) greenOnTheRight += isGreen(pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(greenOnTheRight, 0);
    const Vec3 open = pixel(48, 36);
    EXPECT_GT(open.r, 150) << "the cube in the open keeps its own colour";
    const FrameStats counted = batchedFrameStats(list_);
    EXPECT_EQ(renderer_->lastStats().drawCalls, counted.drawCalls);
    EXPECT_EQ(counted.silhouetteCalls, 1u);
    EXPECT_EQ(renderer_->lastStats().silhouetteCalls, 1u);
    EXPECT_EQ(renderer_->lastStats().drawCalls, 3u);  // wall, figures, one silhouette call
}

}  // namespace
