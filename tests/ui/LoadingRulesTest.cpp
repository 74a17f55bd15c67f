// The loading screen's rules: the percent text of a progress (rounded up,
// never pushed over by a progress a hair above a whole percent, within 0
// to 100) and when an interstitial is due.
#include "ui/LoadingRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(LoadingRules, PercentTextRoundsTheProgressUp) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {
        {0.0f, "0%"},    {0.45f, "45%"},  {0.3f, "30%"},    {0.0001f, "1%"},  {0.451f, "46%"},
        {0.9f, "90%"},   {0.999f, "100%"}, {1.0f, "100%"},  {-0.2f, "0%"},    {1.5f, "100%"},
        {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::percentText(c.progress), c.text) << c.progress;
}

TEST(LoadingRules, AnInterstitialIsDueOnceFromLevelSixWhenOneIsReady) {
    game::heroSave level5;
    level5.currentLevel = 5;
    game::heroSave level6;
    level6.currentLevel = 6;
    const struct {
        const game::heroSave* hero;
        bool shown;
        bool ready;
        bool due;
    } cases[] = {
        {nullptr, false, true, false}, {&level5, false, true, false}, {&level6, false, true, true},
        {&level6, true, true, false},  {&level6, false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::interstitialDue(c.hero, c.shown, c.ready), c.due)
            << (c.hero ? c.hero->currentLevel : -1) << " shown " << c.shown << " ready " << c.ready;
}

}  // namespace
