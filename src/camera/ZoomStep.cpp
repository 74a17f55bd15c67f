// Zoom rules (see the header).
#include "camera/ZoomStep.h"

#include <cmath>

namespace game {

// Computes view sizes for the player's zoom and for the localise widening, keeping no state.
// pinchIncrement and wheelIncrement produce the increment that zoomStep subtracts, since a smaller
// orthographic size shows less and so zooms in. localiseZoomStep works apart from them, from frame
// time.
ZoomStep zoomStep(float current, float increment, float ScreanorthographicSize, float fitScreanorthographicSize) {
    ZoomStep step;
    if (!std::isfinite(current) || !std::isfinite(increment)) return step;
    const float n = current - increment;
    if (n > 1.0f && n <= ScreanorthographicSize) {
        step.changes = true;
        step.size = n;
        step.zoomed = true;
    } else if (n > fitScreanorthographicSize && ScreanorthographicSize > 0.0f) {
        // With a whole-tower size of 10 and a fit of 7, going from 9.8 by -0.5 gives 10.3, which
        // stops at 10 with zoomed left false.
        step.changes = true;
        step.size = ScreanorthographicSize;
    }
    return step;
}

float pinchIncrement(ScreenPoint a, ScreenPoint aMoved, ScreenPoint b, ScreenPoint bMoved) {
    const float before = std::hypot((a.x - aMoved.x) - (b.x - bMoved.x), (a.y - aMoved.y) - (b.y - bMoved.y));
    const float now = std::hypot(a.x - b.x, a.y - b.y);
    return (now - before) * 0.01f;
}

float wheelIncrement(float wheelSteps) { return wheelSteps * kScrollAxisPerStep * 3.0f; }

LocaliseZoom localiseZoomStep(float current, float ScreanorthographicSize, float deltaTime) {
    // Written as a negated comparison so that NaN is caught too.
    if (!(ScreanorthographicSize > 0.0f) || !std::isfinite(ScreanorthographicSize)) return {current, true};
    // May overshoot by part of a step; the next frame then sets the exact size and reports done.
    if (ScreanorthographicSize > current) return {current + 2.0f * deltaTime, false};
    return {ScreanorthographicSize, true};
}

}  // namespace game
