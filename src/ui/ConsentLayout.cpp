// The consent dialog's layout (see the header).
#include "ui/ConsentLayout.h"

namespace game {

// Derives the heights, places and fonts from a sixth of the screen height: at 1080 a is 180, so
// the explanation spans 0 to 540 above the centre, the link is centred 90 below it, and the fonts
// are 36 and 45.
ConsentLayout consentLayout(std::int32_t screenWidth, std::int32_t screenHeight) {
    ConsentLayout c;
    c.screnaWidth = screenWidth;
    c.screnaHeight = screenHeight;
    c.a = screenHeight / 6;
    const float a = float(c.a);
    c.gdpr = ColumnSlot{3 * c.a, 1.5f * a};
    c.link = ColumnSlot{c.a, -0.5f * a};
    c.yes = ColumnSlot{c.a, -1.5f * a};
    c.no = ColumnSlot{c.a, -2.5f * a};
    c.columnWidth = menuColumnWidth(screenWidth, screenHeight);
    c.textFontSize = c.a / 5;
    c.buttonFontSize = c.a / 4;
    return c;
}

}  // namespace game
