// The menu's layout in screen pixels, computed from the screen and its safe
// area: the main page's unit u (a quarter of the safe area's height in
// landscape, a sixth in portrait) and the settings page's and dialogs' unit
// v (a sixth of that height), both by integer division. Every element is a
// row whose width the anchors give and whose centre sits at y above its
// column's centre; the column stands in the safe area, centred on it and as
// high as it, so no row reaches into a notch or the home bar. Also the look
// the layout decides with them: the column's width, the titles' rows and the
// font sizes. Plain rules: no engine, no scene objects.
#pragma once

#include "ui/ScreenArea.h"

#include <cstdint>

namespace game {

// One row of a column: its height and its centre's height above the
// parent's centre (pixels; the width is left to the element's anchors).
struct ColumnSlot {
    std::int32_t height = 0;
    float y = 0.0f;
    bool operator==(const ColumnSlot&) const = default;
};

// Both confirmation dialogs alike: question, yes, no, close.
struct ConfirmationLayout {
    ColumnSlot text;
    ColumnSlot yes;
    ColumnSlot no;
    ColumnSlot close;
    std::int32_t textFontSize = 0;
};

struct MenuLayout {
    // The screen it was made for.
    ScreenArea area;
    std::int32_t screnaWidth = 0;
    std::int32_t screnaHeight = 0;
    std::int32_t u = 0;
    std::int32_t v = 0;
    // Main page.
    ColumnSlot ResumeGame;
    ColumnSlot Settings;
    // Settings page.
    ColumnSlot Sound;
    ColumnSlot Restart;
    ColumnSlot NewGame;
    ColumnSlot PrivacyPolicy;
    ColumnSlot ExitSP;
    ConfirmationLayout dialog;

    // The titles above the buttons: the main page's in the row above
    // ResumeGame, the settings page's in the row above Sound.
    ColumnSlot title;
    ColumnSlot settingsTitle;
    // The column the pages and the dialogs' rows stand in, on the screen:
    // the safe area's width, at most three quarters of its height (so
    // landscape buttons stay compact), centred on it, as high as it.
    WholeRect column;
    std::int32_t columnWidth = 0;
    std::int32_t mainFontSize = 0;      // main page captions
    std::int32_t settingsFontSize = 0;  // settings page and dialog buttons
    std::int32_t titleFontSize = 0;
    std::int32_t settingsTitleFontSize = 0;
};

MenuLayout menuLayout(const ScreenArea& area);
// On a screen without cut-outs.
MenuLayout menuLayout(std::int32_t screenWidth, std::int32_t screenHeight);

// The centred column of the safe area, as the menu and the consent dialog
// place theirs.
WholeRect menuColumn(const ScreenArea& area);

// Whether the screen or its safe area differs from what a layout was made
// for: a turn of the phone, a resized window, or insets alone.
bool screenAreaChanged(const ScreenArea& laidOut, const ScreenArea& now);

}  // namespace game
