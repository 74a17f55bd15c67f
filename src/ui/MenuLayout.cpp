// The menu's layout (see the header).
#include "ui/MenuLayout.h"

#include <algorithm>

namespace game {

namespace {

// Turns a screen size into rows measured in whole units, u for the main page and v for settings
// and dialogs. A row's place is a multiple of its unit, so neighbours one unit apart touch without
// a gap.
ColumnSlot slot(std::int32_t height, float units, std::int32_t unit) { return ColumnSlot{height, units * float(unit)}; }

}  // namespace

// A 1920 by 1080 screen gives 810, a 1080 by 1920 one its full 1080; a negative size gives 0.
std::int32_t menuColumnWidth(std::int32_t screenWidth, std::int32_t screenHeight) {
    return std::max<std::int32_t>(0, std::min(screenWidth, screenHeight * 3 / 4));
}

MenuLayout menuLayout(std::int32_t screenWidth, std::int32_t screenHeight) {
    MenuLayout m;
    m.screnaWidth = screenWidth;
    m.screnaHeight = screenHeight;
    // A square screen counts as portrait. At 1920 by 1080, u is 270 and v is 180.
    const bool landscape = screenWidth > screenHeight;
    m.u = landscape ? screenHeight / 4 : screenHeight / 6;
    m.v = screenHeight / 6;
    const std::int32_t u = m.u;
    const std::int32_t v = m.v;

    m.ResumeGame = slot(u, 0.5f, u);
    m.Settings = slot(u, -0.5f, u);

    m.Sound = slot(v, 1.5f, v);
    m.Restart = slot(v, 0.5f, v);
    m.NewGame = slot(v, -0.5f, v);
    m.PrivacyPolicy = slot(v, -1.5f, v);
    // Only three quarters of a unit below PrivacyPolicy, so the two rows overlap by a quarter.
    m.ExitSP = slot(v, -2.25f, v);

    m.dialog.text = slot(2 * v, 1.5f, v);
    m.dialog.yes = slot(v, -0.5f, v);
    m.dialog.no = slot(v, -1.5f, v);
    m.dialog.close = slot(v, -2.25f, v);
    m.dialog.textFontSize = v / 4;

    m.title = slot(u, 1.5f, u);
    m.settingsTitle = slot(v, 2.5f, v);
    m.columnWidth = menuColumnWidth(screenWidth, screenHeight);
    m.mainFontSize = u * 3 / 10;
    m.settingsFontSize = v * 3 / 10;
    m.titleFontSize = u / 2;
    m.settingsTitleFontSize = v * 2 / 5;
    return m;
}

bool screenSizeChanged(std::int32_t laidOutWidth, std::int32_t laidOutHeight, std::int32_t screenWidth,
                       std::int32_t screenHeight) {
    return laidOutWidth != screenWidth || laidOutHeight != screenHeight;
}

}  // namespace game
