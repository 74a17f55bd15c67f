// The loading screen's rules (see the header).
#include "ui/LoadingRules.h"

#include <cmath>

namespace game {

namespace {
// A progress such as 0.3f is a hair above 0.3 in binary; rounding up must
// not turn its 30.000001 into 31.
constexpr double RoundingSlack = 1e-4;
}  // namespace

std::int32_t loadingPercent(float progress) {
    if (!(progress > 0.0f)) return 0;  // also a value that is not a number
    if (progress >= 1.0f) return 100;
    const double percent = std::ceil(double(progress) * 100.0 - RoundingSlack);
    return percent < 0.0 ? 0 : std::int32_t(percent);
}

std::string percentText(float progress) { return std::to_string(loadingPercent(progress)) + "%"; }

bool interstitialDue(const heroSave* heroPLOAD, bool interestialshowed, bool interstitialReady) {
    return heroPLOAD != nullptr && heroPLOAD->currentLevel > LastLevelWithoutInterstitial && !interestialshowed &&
           interstitialReady;
}

LoadingLayout loadingLayout(std::int32_t screenWidth, std::int32_t screenHeight) {
    LoadingLayout l;
    l.screnaWidth = screenWidth;
    l.screnaHeight = screenHeight;
    l.titleFontSize = screenHeight / 14;
    l.percentFontSize = screenHeight / 20;
    return l;
}

}  // namespace game
