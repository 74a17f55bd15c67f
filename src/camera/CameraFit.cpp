// Fit arithmetic (see the header).
#include "camera/CameraFit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Works out view sizes and clip planes from footprint and aspect; cameraFitFor passes the aspect
// through usableAspect first, so its divisions never meet zero.
constexpr float kMinAspect = 1.0e-4f;
constexpr float kMaxAspect = 1.0e4f;
}  // namespace

float footprintDiagonal(int X, int Z) {
    const double d = (static_cast<double>(X) + static_cast<double>(Z)) * 0.7071067811865476;
    return static_cast<float>(d);
}

float usableAspect(float aspect) {
    if (!std::isfinite(aspect) || !(aspect > 0.0f)) return 1.0f;
    return std::clamp(aspect, kMinAspect, kMaxAspect);
}

CameraFit cameraFitFor(int X, int Z, float aspect) {
    const float a = usableAspect(aspect);
    const float d = footprintDiagonal(X, Z);
    CameraFit fit;
    fit.fitScreanorthographicSize = d / a * 0.5f;
    // For 7 x 7 the diagonal is about 9.9: at aspect 0.5 both sizes are 9.9, at aspect 2 they are
    // 2.47 and 4.95.
    fit.ScreanorthographicSize = d / std::min(a, 1.0f) * 0.5f;
    const float s = fit.ScreanorthographicSize;
    const float depth = s + static_cast<float>(X + Z);
    fit.nearClip = -depth;
    fit.farClip = depth;
    return fit;
}

}  // namespace game
