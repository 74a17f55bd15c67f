// The loading screen's rules: the progress of the background load as the
// percent text it shows ("45%"), and whether an interstitial is due now
// (a hero file whose level is above 5, none shown yet in this loading
// screen, one ready); and the screen's font sizes, from its height. Plain
// rules: no engine, no scene objects.
#pragma once

#include "persistence/SaveRecords.h"

#include <cstdint>
#include <string>

namespace game {

// Levels up to this one never see an interstitial on the way in.
inline constexpr std::int32_t LastLevelWithoutInterstitial = 5;

// The progress (0 to 1) times 100, rounded up, within 0 to 100.
std::int32_t loadingPercent(float progress);
// The same written as a number followed by "%".
std::string percentText(float progress);

// heroPLOAD: the hero record read when the loading screen started, or null
// when there was no hero file.
bool interstitialDue(const heroSave* heroPLOAD, bool interestialshowed, bool interstitialReady);

// The "Loading" title's and the percent label's font sizes (pixels).
struct LoadingLayout {
    std::int32_t screnaWidth = 0;
    std::int32_t screnaHeight = 0;
    std::int32_t titleFontSize = 0;
    std::int32_t percentFontSize = 0;
};

LoadingLayout loadingLayout(std::int32_t screenWidth, std::int32_t screenHeight);

}  // namespace game
