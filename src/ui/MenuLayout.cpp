// The menu's layout (see the header).
#include "ui/MenuLayout.h"

#include <algorithm>

namespace game {

namespace {

// Converts a centre given in units to pixels: 0.5 with a unit of 300 puts it 150 above the
// column's centre. Rows one unit high with centres one unit apart touch edge to edge.
ColumnSlot slot(std::int32_t height, float units, std::int32_t unit) { return ColumnSlot{height, units * float(unit)}; }

}  // namespace

WholeRect menuColumn(const ScreenArea& area) {
    const WholeRect& safe = area.safe;
    // A 1920 by 1080 safe area gives 810, starting 555 from its left edge; a 1080 by 1920 one
    // keeps its full 1080. The lower bound stops a negative size from giving a negative width.
    const std::int32_t width = std::max<std::int32_t>(0, std::min(safe.width, safe.height * 3 / 4));
    return WholeRect{safe.x + (safe.width - width) / 2, safe.y, width, safe.height};
}

MenuLayout menuLayout(const ScreenArea& area) {
    MenuLayout m;
    m.area = area;
    m.screnaWidth = area.width;
    m.screnaHeight = area.height;
    const std::int32_t height = area.safe.height;
    const bool landscape = area.safe.width > height;
    // The title row's top lies 2u above the centre, so a quarter of the height just fits in
    // landscape. A square area counts as portrait.
    m.u = landscape ? height / 4 : height / 6;
    m.v = height / 6;
    const std::int32_t u = m.u;
    const std::int32_t v = m.v;

    m.ResumeGame = slot(u, 0.5f, u);
    m.Settings = slot(u, -0.5f, u);

    m.Sound = slot(v, 1.5f, v);
    m.Restart = slot(v, 0.5f, v);
    m.NewGame = slot(v, -0.5f, v);
    m.PrivacyPolicy = slot(v, -1.5f, v);
    // A quarter of a row higher than an even step would put it, so it overlaps PrivacyPolicy's row
    // by v/4 and ends 2.75v below the centre, inside the column's 3v.
    m.ExitSP = slot(v, -2.25f, v);

    m.dialog.text = slot(2 * v, 1.5f, v);
    m.dialog.yes = slot(v, -0.5f, v);
    m.dialog.no = slot(v, -1.5f, v);
    m.dialog.close = slot(v, -2.25f, v);
    m.dialog.textFontSize = v / 4;

    m.title = slot(u, 1.5f, u);
    m.settingsTitle = slot(v, 2.5f, v);
    m.column = menuColumn(area);
    m.columnWidth = m.column.width;
    m.mainFontSize = u * 3 / 10;
    m.settingsFontSize = v * 3 / 10;
    m.titleFontSize = u / 2;
    m.settingsTitleFontSize = v * 2 / 5;
    return m;
}

MenuLayout menuLayout(std::int32_t screenWidth, std::int32_t screenHeight) {
    return menuLayout(fullScreenArea(screenWidth, screenHeight));
}

bool screenAreaChanged(const ScreenArea& laidOut, const ScreenArea& now) { return !(laidOut == now); }

}  // namespace game
