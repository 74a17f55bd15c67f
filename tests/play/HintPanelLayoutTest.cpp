// The hint panel's layout: the situation from the video, the hero's place
// and the points left; which controls show where in each situation on a
// 1080 x 1920 screen (a = 274); the frame around them, centred on the
// screen, inside it and clear of the in-game hint button in portrait and
// landscape.
#include <gtest/gtest.h>

#include <string>

#include "play/ControlPanelLayout.h"
#include "play/HintPanelLayout.h"

namespace game {
namespace {

TEST(HintPanelLayout, TheSituationIsTestedInOrder) {
    struct Case {
        bool ready, onShortcut;
        std::int32_t targetsALL, targetsVisited, specialsALL, specialsVisited;
        HintSituation want;
    };
    const Case cases[] = {
        {false, false, 3, 0, 2, 0, HintSituation::NoHint},
        {true, true, 3, 0, 2, 0, HintSituation::NoHint},
        {true, false, 3, 1, 2, 1, HintSituation::TargetsAndSpecials},
        {true, false, 3, 3, 2, 1, HintSituation::SpecialsLeft},
        {true, false, 3, 2, 2, 2, HintSituation::TargetsLeft},
        {true, false, 1, 0, 0, 0, HintSituation::TargetsLeft},  // a level without special points
        {true, false, 3, 3, 2, 2, HintSituation::EndOnly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hintSituation(c.ready, c.onShortcut, c.targetsALL, c.targetsVisited, c.specialsALL,
                                c.specialsVisited),
                  c.want)
            << c.ready << c.onShortcut << " " << c.targetsVisited << "/" << c.targetsALL << " "
            << c.specialsVisited << "/" << c.specialsALL;
}

// Shown controls and their heights from the panel's centre; unset: hidden.
struct Want {
    HintSituation situation;
    const char* message;
    const char* special;
    const char* point;
    const char* end;
    float close;
};

void expectPlace(const HintControlPlace& got, const char* y, const std::string& what) {
    EXPECT_EQ(got.shown, y != nullptr) << what;
    if (got.shown && y != nullptr) {
        EXPECT_FLOAT_EQ(got.position.x, 0.0f) << what;
        EXPECT_FLOAT_EQ(got.position.y, std::stof(y)) << what;
    }
}

TEST(HintPanelLayout, EachSituationShowsItsControlsOneAboveTheOther) {
    // a = 1920 / 7 = 274, a / 6 = 45 (integer division).
    const Want wants[] = {
        {HintSituation::NoHint, "0", nullptr, nullptr, nullptr, 45 - 274},
        {HintSituation::TargetsAndSpecials, nullptr, "274", "0", "-274", 45 - 548},
        {HintSituation::SpecialsLeft, nullptr, "274", nullptr, "0", 45 - 274},
        {HintSituation::TargetsLeft, nullptr, nullptr, "274", "0", 45 - 274},
        {HintSituation::EndOnly, nullptr, nullptr, nullptr, "0", 45 - 274},
    };
    for (const Want& w : wants) {
        const HintPanelLayout layout = hintPanelLayout(1080, 1920, w.situation);
        const std::string what = "situation " + std::to_string(int(w.situation));
        EXPECT_EQ(layout.a, 274);
        EXPECT_FLOAT_EQ(layout.controlHeight, 274.0f);
        expectPlace(layout.message, w.message, what + " message");
        expectPlace(layout.toSpecial, w.special, what + " special");
        expectPlace(layout.toPoint, w.point, what + " point");
        expectPlace(layout.toEnd, w.end, what + " end");
        EXPECT_TRUE(layout.close.shown) << what;
        EXPECT_FLOAT_EQ(layout.close.position.y, w.close) << what;
    }
}

TEST(HintPanelLayout, TheFrameHoldsWhatIsShownCentredOnTheScreen) {
    // Three buttons: from 274 + 137 down to the close button's lower edge
    // at -503 - 137, with a tenth of a (27) around.
    const HintPanelLayout three = hintPanelLayout(1080, 1920, HintSituation::TargetsAndSpecials);
    EXPECT_FLOAT_EQ(three.frameHeight, 411.0f + 640.0f + 54.0f);
    EXPECT_FLOAT_EQ(three.frameCentreY, (411.0f - 640.0f) / 2.0f);
    EXPECT_FLOAT_EQ(three.offsetY, -three.frameCentreY);
    EXPECT_FLOAT_EQ(three.width, 972.0f) << "nine tenths of the screen's width";
    EXPECT_EQ(three.captionFontSize, 54);
    EXPECT_EQ(three.messageFontSize, 54);

    const HintPanelLayout message = hintPanelLayout(1080, 1920, HintSituation::NoHint);
    EXPECT_FLOAT_EQ(message.frameHeight, 137.0f + 366.0f + 54.0f);
    // Landscape: a = 154; four a across at most.
    EXPECT_FLOAT_EQ(hintPanelLayout(1920, 1080, HintSituation::EndOnly).width, 616.0f);
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The in-game hint button must stay pressable while the panel is open: it
// is the way to close it again.
TEST(HintPanelLayout, TheFrameStaysOnTheScreenAndClearOfTheHintButton) {
    const PixelRect screens[] = {{0, 0, 540, 960}, {0, 0, 1080, 1920}, {0, 0, 1920, 1080}, {0, 0, 2436, 1125}};
    const HintSituation situations[] = {HintSituation::NoHint, HintSituation::TargetsAndSpecials,
                                        HintSituation::SpecialsLeft, HintSituation::EndOnly};
    for (const PixelRect& screen : screens) {
        const ControlPanelLayout controls =
            controlPanelLayout(std::int32_t(screen.width), std::int32_t(screen.height));
        const PixelRect hintButton = placedRect(cornerButtonPlacement(controls, CornerButtonKind::Hint), screen);
        for (HintSituation situation : situations) {
            const HintPanelLayout layout =
                hintPanelLayout(std::int32_t(screen.width), std::int32_t(screen.height), situation);
            const float centreY = 0.5f * screen.height + layout.offsetY + layout.frameCentreY;
            const PixelRect frame{0.5f * screen.width - 0.5f * layout.width, centreY - 0.5f * layout.frameHeight,
                                  layout.width, layout.frameHeight};
            const std::string what =
                std::to_string(int(screen.width)) + " x " + std::to_string(int(screen.height)) + " situation " +
                std::to_string(int(situation));
            EXPECT_NEAR(centreY, 0.5f * screen.height, 1e-3f) << what;
            EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= screen.width &&
                        frame.y + frame.height <= screen.height)
                << what;
            EXPECT_FALSE(overlap(frame, hintButton)) << what;
        }
    }
}

}  // namespace
}  // namespace game
