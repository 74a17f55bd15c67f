// The music's trigger rules: the interval between trigger points, and what
// a trigger point starts from its dice, with the draws in their order and
// bounds.
#include "ui/MusicRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace game {
namespace {

// Answers scripted numbers and records every draw's bounds.
struct ScriptedRange {
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;
    RandomRange range() {
        return [this](int minInclusive, int maxExclusive) {
            asked.emplace_back(minInclusive, maxExclusive);
            return answers.at(asked.size() - 1);
        };
    }
};

TEST(MusicRules, TriggerTime) {
    EXPECT_NEAR(triggerTime(95, 4, 2), 5.0526f, 1e-4f);
    EXPECT_FLOAT_EQ(triggerTime(120, 3, 1), 1.5f);
    EXPECT_TRUE(std::isinf(triggerTime(0, 4, 2))) << "no tempo, no trigger points";
}

TEST(MusicRules, DiceThenAClipForEachLayerThatStarts) {
    const MusicLayer silent4{false, 4}, silent3{false, 3};
    // All three start: three dice of 0..99, then an index per layer.
    ScriptedRange all{{99, 99, 99, 3, 0, 2}, {}};
    TriggerPlan plan = triggerPoint({100, 100, 100}, silent4, silent3, silent3, all.range());
    EXPECT_EQ(plan.melodyClip, 3);
    EXPECT_EQ(plan.percClip, 0);
    EXPECT_EQ(plan.fxClip, 2);
    EXPECT_EQ(all.asked, (std::vector<std::pair<int, int>>{{0, 100}, {0, 100}, {0, 100}, {0, 4}, {0, 3}, {0, 3}}));

    // A chance of 0 never starts its layer, whatever the die.
    ScriptedRange none{{0, 0, 0}, {}};
    plan = triggerPoint({0, 0, 0}, silent4, silent3, silent3, none.range());
    EXPECT_EQ(plan.melodyClip, -1);
    EXPECT_EQ(plan.percClip, -1);
    EXPECT_EQ(plan.fxClip, -1);
    EXPECT_EQ(none.asked.size(), 3u);

    // A layer still playing, and one without clips, are left alone.
    ScriptedRange some{{0, 0, 0, 1}, {}};
    plan = triggerPoint({100, 100, 100}, MusicLayer{true, 4}, silent3, MusicLayer{false, 0}, some.range());
    EXPECT_EQ(plan.melodyClip, -1);
    EXPECT_EQ(plan.percClip, 1);
    EXPECT_EQ(plan.fxClip, -1);
    EXPECT_EQ(some.asked.back(), (std::pair<int, int>{0, 3}));
}

TEST(MusicRules, DefaultChancesStartOnTheirShareOfTheDice) {
    // Over every value a die can show, a silent layer starts on 60, 40 and
    // 20 of the 100.
    int melody = 0, perc = 0, fx = 0;
    for (int die = 0; die < 100; ++die) {
        ScriptedRange dice{{die, die, die, 0, 0, 0}, {}};
        const TriggerPlan plan =
            triggerPoint(MusicChances{}, MusicLayer{false, 4}, MusicLayer{false, 3}, MusicLayer{false, 3}, dice.range());
        melody += plan.melodyClip >= 0;
        perc += plan.percClip >= 0;
        fx += plan.fxClip >= 0;
    }
    EXPECT_EQ(melody, 60);
    EXPECT_EQ(perc, 40);
    EXPECT_EQ(fx, 20);
}

}  // namespace
}  // namespace game
