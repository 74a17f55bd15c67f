// The controller's defaults and its per-frame hint-counter check.
#include <gtest/gtest.h>

#include "play/HintCounters.h"

namespace game {
namespace {

TEST(MainStateDefaults, AreThoseOfANewController) {
    const MainState m;
    EXPECT_EQ(m.combineMultiplication, 10);
    EXPECT_TRUE(m.LocalizeHero);
    EXPECT_TRUE(m.updateHints);
    EXPECT_FALSE(m.firstHeroSetend || m.loadNextLevel || m.reloadLevel || m.newGame || m.backToSettings);
    EXPECT_EQ(m.heroVisibleFrom.countTrue(), 4u);
    EXPECT_FALSE(m.tower);
    EXPECT_EQ(MainState::soundOnOrOff, "SetSoundONorOFF");
}

// Each test gets a fresh controller and tower, so a test only raises the granted counts it needs
// and no hint carries over from another test.
class HintCounters : public ::testing::Test {
protected:
    void SetUp() override {
        main_.tower = std::make_shared<Tower>(7, 3, 7, true, true, 2);
        // Coordinates are (Y, X, Z). The end, the points and the specials lie on floors 2, 1 and
        // 0, so a returned cell tells which kind of hint produced it.
        main_.tower->End = Coordinates(2, 1, 1);
        for (int i = 0; i < 2; ++i) {
            main_.tower->topTargetPoints.emplace_back(shareCopy(Coordinates(1, i, 0)));
            main_.tower->topSpecialPoints.emplace_back(shareCopy(Coordinates(0, i, 6)));
        }
    }
    MainState main_;
};

TEST_F(HintCounters, EachKindIsShownOnceInTheOrderEndPointSpecial) {
    main_.lastAddNrSPECIAL = 1;
    main_.lastAddNrEND = 2;  // two granted within a frame: shown once
    main_.lastAddNrPOINT = 1;
    // With the first point visited, the hint must skip (1, 0, 0) and give (1, 1, 0); no special is
    // visited, so the first, (0, 0, 6), is given.
    main_.tower->topTargetPoints[0].iWasHere = true;
    EXPECT_EQ(checkHintCounters(main_),
              (std::vector<Coordinates>{Coordinates(2, 1, 1), Coordinates(1, 1, 0), Coordinates(0, 0, 6)}));
    // The shown number jumps to the granted 2 rather than rising by one, which is why the second
    // check finds nothing pending.
    EXPECT_EQ(main_.LastHintNrEND, 2);
    EXPECT_TRUE(checkHintCounters(main_).empty());
}

TEST_F(HintCounters, APointHintWithEveryPointVisitedShowsNothingButIsCaughtUp) {
    for (auto& p : main_.tower->topTargetPoints) p.iWasHere = true;
    main_.lastAddNrPOINT = 1;
    EXPECT_TRUE(checkHintCounters(main_).empty());
    EXPECT_EQ(main_.LastHintNrPOINT, 1);
}

}  // namespace
}  // namespace game
