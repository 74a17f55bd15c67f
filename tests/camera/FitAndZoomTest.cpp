// The view fit, the zoom step, the pinch and wheel increments and the
// localise zoom, as plain arithmetic.
#include "camera/CameraFit.h"
#include "camera/ZoomStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using game::cameraFitFor;

TEST(CameraFit, DiagonalIsWorkedOutInDoubleThenRounded) {
    // An exact comparison on purpose: multiplying in float could differ in the last bit from the
    // double product rounded once.
    EXPECT_EQ(game::footprintDiagonal(7, 7), static_cast<float>(14.0 * 0.7071067811865476));
    EXPECT_NEAR(game::footprintDiagonal(7, 7), 9.8995f, 1e-4f);
}

TEST(CameraFit, PortraitAndLandscapeFigures) {
    // At aspect 0.5625, half the diagonal, 4.9497, divided by the aspect gives 8.7995. The clip
    // distance is that size plus 14, the sum of both sides: 22.80.
    const game::CameraFit portrait = cameraFitFor(7, 7, 1080.0f / 1920.0f);
    EXPECT_NEAR(portrait.fitScreanorthographicSize, 8.7995f, 1e-3f);
    EXPECT_EQ(portrait.ScreanorthographicSize, portrait.fitScreanorthographicSize);
    EXPECT_NEAR(portrait.nearClip, -22.80f, 1e-2f);
    EXPECT_NEAR(portrait.farClip, 22.80f, 1e-2f);

    // At aspect 1.7778 the same division gives only 2.7842, too small to show the tower's full
    // width upright, so the whole-tower size stays at half the diagonal, 4.9497, and the two sizes
    // differ.
    const game::CameraFit landscape = cameraFitFor(7, 7, 1920.0f / 1080.0f);
    EXPECT_NEAR(landscape.fitScreanorthographicSize, 2.7842f, 1e-3f);
    EXPECT_NEAR(landscape.ScreanorthographicSize, 4.9497f, 1e-3f);
    EXPECT_NEAR(landscape.nearClip, -(4.9497f + 14.0f), 1e-3f);
    EXPECT_NEAR(landscape.farClip, 4.9497f + 14.0f, 1e-3f);
}

TEST(CameraFit, UnusableAspectsGiveFiniteNonZeroSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const game::CameraFit square = cameraFitFor(7, 7, 1.0f);
    // Zero, negative, NaN and infinite aspects must all give the same sizes as a square screen.
    for (float aspect : {0.0f, -1.0f, nan, inf}) {
        const game::CameraFit fit = cameraFitFor(7, 7, aspect);
        EXPECT_EQ(fit.ScreanorthographicSize, square.ScreanorthographicSize) << aspect;
        EXPECT_EQ(fit.fitScreanorthographicSize, square.fitScreanorthographicSize) << aspect;
    }
    // These aspects are positive and finite but extreme: dividing by the smallest denormal would
    // overflow to infinity, so the results need bounding as well as a check of the input.
    for (float aspect : {1e-30f, 1e30f, std::numeric_limits<float>::denorm_min()}) {
        const game::CameraFit fit = cameraFitFor(7, 7, aspect);
        EXPECT_TRUE(std::isfinite(fit.ScreanorthographicSize) && fit.ScreanorthographicSize > 0.0f) << aspect;
        EXPECT_TRUE(std::isfinite(fit.fitScreanorthographicSize) && fit.fitScreanorthographicSize > 0.0f) << aspect;
        EXPECT_TRUE(std::isfinite(fit.farClip)) << aspect;
    }
}

// One step with its expected result. The increment is subtracted, so a positive one zooms in. The
// expected size is compared only when changes is true; the zeros in the other rows are
// placeholders.
struct ZoomCase {
    float current;
    float increment;
    float whole;
    float fit;
    bool changes;
    float size;
    bool zoomed;
};

// The new size is current minus increment: 8.8 - 1 = 7.8 is accepted, 8 + 2 = 10 is cut to the
// whole size 8.8 and no longer counts as zoomed. Results of 1 or less are refused outright, not
// clamped.
TEST(ZoomStep, DecidesOverTheCurrentAndReferenceSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ZoomCase cases[] = {
        {8.8f, 1.0f, 8.8f, 8.8f, true, 7.8f, true},      // zoom in
        {5.0f, -2.0f, 8.8f, 8.8f, true, 7.0f, true},     // zoom out inside the range
        {8.0f, -2.0f, 8.8f, 8.8f, true, 8.8f, false},    // past the whole-tower size: stops there
        {4.0f, -2.0f, 4.95f, 2.78f, true, 4.95f, false}, // landscape, likewise
        {1.5f, 0.5f, 8.8f, 8.8f, false, 0.0f, false},    // to exactly 1: ignored
        {1.5f, 2.0f, 8.8f, 8.8f, false, 0.0f, false},    // below 1: ignored
        {2.0f, 1.5f, 4.95f, 2.78f, false, 0.0f, false},  // below 1 in landscape: ignored
        {5.0f, nan, 8.8f, 8.8f, false, 0.0f, false},     // nothing from a broken input
        {5.0f, -3.0f, 0.0f, 0.0f, false, 0.0f, false},   // never fitted: no size of 0
    };
    for (const ZoomCase& c : cases) {
        const game::ZoomStep step = game::zoomStep(c.current, c.increment, c.whole, c.fit);
        EXPECT_EQ(step.changes, c.changes) << c.current << " " << c.increment;
        if (c.changes) {
            EXPECT_FLOAT_EQ(step.size, c.size) << c.current << " " << c.increment;
        }
        // Checked for refused steps too: they must report false here, even where the current size
        // is already below the whole size.
        EXPECT_EQ(step.zoomed, c.zoomed) << c.current << " " << c.increment;
    }
}

TEST(ZoomStep, PinchOfAHundredPixelsIsOneUnitAndWheelStepsAreSmall) {
    // Two fingers 100 apart a frame ago, 200 apart now.
    const float spread = game::pinchIncrement({440, 960}, {-50, 0}, {640, 960}, {50, 0});
    EXPECT_FLOAT_EQ(spread, 1.0f);
    // Taking each finger's movement off its position gives 440 and 640, so they were 200 apart and
    // are now 100: (100 - 200) / 100 = -1, which zooms out.
    const float pinched = game::pinchIncrement({490, 960}, {50, 0}, {590, 960}, {-50, 0});
    EXPECT_FLOAT_EQ(pinched, -1.0f);
    EXPECT_FLOAT_EQ(game::pinchIncrement({0, 0}, {0, 0}, {0, 0}, {0, 0}), 0.0f);  // fingers on one spot
    // The wheel scales linearly by 0.3 per step, and its sign carries through like the pinch's.
    EXPECT_FLOAT_EQ(game::wheelIncrement(1.0f), 0.3f);
    EXPECT_FLOAT_EQ(game::wheelIncrement(-2.0f), -0.6f);
}

TEST(LocaliseZoom, GrowsTwoUnitsPerSecondAndCutsALargerView) {
    // Half a second at 2 units per second takes 4 to 5, still short of 8.8, so the zoom is not
    // done.
    game::LocaliseZoom z = game::localiseZoomStep(4.0f, 8.8f, 0.5f);
    EXPECT_FLOAT_EQ(z.size, 5.0f);
    EXPECT_FALSE(z.done);
    // A view above the target is not eased down: it drops from 12 to 8.8 in a single step and is
    // done.
    z = game::localiseZoomStep(12.0f, 8.8f, 0.5f);
    EXPECT_FLOAT_EQ(z.size, 8.8f);
    EXPECT_TRUE(z.done);
    // Already at the target, the step is done even when no time has passed.
    z = game::localiseZoomStep(8.8f, 8.8f, 0.0f);
    EXPECT_TRUE(z.done);
    // Not fitted yet: the view keeps its size rather than collapsing to 0.
    z = game::localiseZoomStep(5.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(z.size, 5.0f);
    // Reported as done, so a sequence that waits for the zoom is not held up by a missing fit.
    EXPECT_TRUE(z.done);
}

}  // namespace
