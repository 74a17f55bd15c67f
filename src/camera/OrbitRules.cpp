// Orbit camera arithmetic (see the header).
#include "camera/OrbitRules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
bool usableDivisor(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

// Fitted size 10 and view size 5 give about 14.14 - 7.07 = 7.07, so the pair is 3.54 and -3.54;
// equal sizes give zero for both.
HeightDifferences heightDifferences(float fitScreanorthographicSize, float viewSize) {
    const float visible = fitScreanorthographicSize / kSqrtHalf - viewSize / kSqrtHalf;
    return {visible * 0.5f, visible * -0.5f};
}

// The integer halves round up for odd sizes: a 5 by 5 tower gives 3 and 3, so about 4.24.
float todownCornerFor(int towerX, int towerZ) {
    const float a = static_cast<float>((towerX + 1) / 2);
    const float b = static_cast<float>((towerZ + 1) / 2);
    return std::sqrt(a * a + b * b);
}

// At the fitted view size both differences are 0, leaving t as the margin below the base and above
// the top: t 3 with 4 floors gives -3 to 7.
HeightLimits heightLimits(float t, const HeightDifferences& d, int floors) {
    const float y = static_cast<float>(floors);
    HeightLimits limits;
    limits.lower = d.diferenceheight < -t ? -t : -d.diferenceheight - t;
    limits.upper = (y - d.diferenceheight2) > (y + t) ? y + t : y - d.diferenceheight2 + t;
    return limits;
}

// A non-finite height is ignored, as an infinite one would remove a limit altogether.
HeightLimits limitsReaching(const HeightLimits& limits, float height) {
    if (!std::isfinite(height)) return limits;
    return {std::min(limits.lower, height), std::max(limits.upper, height)};
}

// Leaves limit untouched when it answers false, so the caller must set it beforehand or check the
// result.
bool limitReached(float height, const HeightLimits& limits, float& limit) {
    if (height <= limits.lower) {
        limit = limits.lower;
        return true;
    }
    if (height >= limits.upper) {
        limit = limits.upper;
        return true;
    }
    return false;
}

float limitHeight(float height, const HeightLimits& limits) {
    float limit = height;
    return limitReached(height, limits, limit) ? limit : height;
}

float dragYaw(float xAngTemp, float dragX, float fitScreanorthographicSize, float viewSize, float screenWidth) {
    if (!usableDivisor(viewSize) || !usableDivisor(screenWidth)) return xAngTemp;
    const float span = (fitScreanorthographicSize / viewSize) * screenWidth;
    if (!usableDivisor(span)) return xAngTemp;
    // Minus: our right-handed view shows the tower mirrored against the
    // left-handed one this drag was tuned in, and the tower should follow
    // the finger.
    const float yaw = xAngTemp - dragX * 180.0f / span;
    return std::isfinite(yaw) ? yaw : xAngTemp;
}

float dragCandidateHeight(float yAngTemp, float dragY, float pixelsPerUnit) {
    if (!usableDivisor(pixelsPerUnit)) return yAngTemp;
    const float height = yAngTemp - dragY / pixelsPerUnit;
    return std::isfinite(height) ? height : yAngTemp;
}

// With 50 pixels per unit, a hero at row 700 of a 1001-pixel screen is 200 above the middle row
// 500, which raises the pivot by 4 units.
float centreHeight(float heroScreenY, int screenHeight, float pixelsPerUnit, float pivotHeight) {
    if (!usableDivisor(pixelsPerUnit)) return pivotHeight;
    const float height = (heroScreenY - static_cast<float>(screenHeight / 2)) / pixelsPerUnit + pivotHeight;
    return std::isfinite(height) ? height : pivotHeight;
}

}  // namespace game
