// Checks the sample program's screenshot (path in RENDER_SCREENSHOT): the
// background where nothing stands, each cube's colour where it stands, the
// blended quad over the background and over a cube, the lighting of two
// faces, and the interface quad on top. Not pixel-exact: the points to look
// at come from projecting the scene's own positions, with tolerances.
#include "SampleScene.h"

#include "engine/Camera.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine::Vec3;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("RENDER_SCREENSHOT");
        ASSERT_NE(path, nullptr) << "RENDER_SCREENSHOT names the PNG to check";
        int channels = 0;
        pixels_.reset(stbi_load(path, &width_, &height_, &channels, 3));
        ASSERT_NE(pixels_, nullptr) << "cannot read " << path;
        camera_ = sample::buildSampleWorld(world_);
        camera_->setPixelSizeOverride(engine::Vec2(float(width_), float(height_)));
    }

    // The pixel at a screen point (lower-left origin), as the PNG stores it
    // top row first.
    Rgb pixelAt(float x, float y) const {
        const int column = std::clamp(int(x), 0, width_ - 1);
        const int row = std::clamp(height_ - 1 - int(y), 0, height_ - 1);
        const unsigned char* p = pixels_.get() + (std::size_t(row) * std::size_t(width_) + std::size_t(column)) * 3;
        return Rgb{p[0], p[1], p[2]};
    }
    Rgb worldPixel(const Vec3& world) const {
        const Vec3 screen = camera_->worldToScreen(world);
        return pixelAt(screen.x, screen.y);
    }

    struct FreeDeleter {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, FreeDeleter> pixels_;
    int width_ = 0, height_ = 0;
    engine::World world_;
    engine::Camera* camera_ = nullptr;
};

int channel(float value) { return int(value * 255.0f + 0.5f); }

void expectNear(const Rgb& seen, const Rgb& wanted, int tolerance, const char* what) {
    EXPECT_NEAR(seen.r, wanted.r, tolerance) << what;
    EXPECT_NEAR(seen.g, wanted.g, tolerance) << what;
    EXPECT_NEAR(seen.b, wanted.b, tolerance) << what;
}

const Rgb kBackground{channel(sample::kBackground.r), channel(sample::kBackground.g), channel(sample::kBackground.b)};

TEST_F(ScreenshotTest, BackgroundShowsTheClearColourWhereNothingStands) {
    expectNear(worldPixel(Vec3(-1.8f, 0.2f, -5.0f)), kBackground, 2, "between the cubes");
    expectNear(pixelAt(5.0f, 5.0f), kBackground, 2, "lower-left corner");
}

TEST_F(ScreenshotTest, EachCubeShowsItsMaterial) {
    const Rgb red = worldPixel(sample::kRedCube);
    EXPECT_GT(red.r, 80);
    EXPECT_GT(red.r, 3 * red.g);
    EXPECT_GT(red.r, 3 * red.b);
    const Rgb green = worldPixel(sample::kGreenCube);  // the checker is green on both squares
    EXPECT_GT(green.g, 80);
    EXPECT_GT(green.g, 3 * green.r);
    EXPECT_GT(green.g, 3 * green.b);
    // Unlit: exactly the material's colour, whatever the light.
    expectNear(worldPixel(sample::kBlueCube - Vec3(0.4f, 0.0f, 0.0f)), Rgb{0, 0, 255}, 2, "unlit blue cube");
}

TEST_F(ScreenshotTest, LightingShadesFacesDifferently) {
    // The cube's top face turns towards the sun, its front face away.
    const Rgb front = worldPixel(sample::kRedCube + Vec3(0.2f, -0.3f, 0.0f));
    const Rgb top = worldPixel(sample::kRedCube + Vec3(0.0f, 0.75f, 0.0f));
    EXPECT_GT(top.r, front.r + 20);
}

TEST_F(ScreenshotTest, BlendedQuadMixesWithWhatLiesBehind) {
    const Rgb overBackground = worldPixel(Vec3(2.0f, -3.8f, 2.0f));
    const Rgb wantedOverBackground{(255 + kBackground.r) / 2, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2};
    expectNear(overBackground, wantedOverBackground, 3, "glass over the background");
    expectNear(worldPixel(Vec3(0.8f, -2.0f, -5.0f)), Rgb{128, 128, 255}, 3, "glass over the blue cube");
}

TEST_F(ScreenshotTest, InterfaceQuadIsDrawnOnTop) {
    const float middle = sample::kUiMargin + sample::kUiSide / 2.0f;
    expectNear(pixelAt(middle, float(height_) - middle), Rgb{255, 255, 0}, 1, "interface quad");
    expectNear(pixelAt(sample::kUiMargin / 2.0f, float(height_) - middle), kBackground, 2, "beside the quad");
}

}  // namespace
