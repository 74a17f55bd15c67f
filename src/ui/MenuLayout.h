// The menu's layout in screen pixels, computed from the screen size: the
// main page's unit u (a quarter of the height in landscape, a sixth in
// portrait) and the settings page's and dialogs' unit v (a sixth of the
// height), both by integer division. Every element is a row whose width
// the anchors give and whose centre sits at y above its parent's centre.
// Also the look the layout decides with them: the menu's column width, the
// titles' rows and the font sizes. Plain rules: no engine, no scene objects.
#pragma once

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
    // The width of the column the pages stand in (the screen's width, at
    // most three quarters of its height, so landscape buttons stay compact).
    std::int32_t columnWidth = 0;
    std::int32_t mainFontSize = 0;      // main page captions
    std::int32_t settingsFontSize = 0;  // settings page and dialog buttons
    std::int32_t titleFontSize = 0;
    std::int32_t settingsTitleFontSize = 0;
};

MenuLayout menuLayout(std::int32_t screenWidth, std::int32_t screenHeight);

// The width of a centred column on a screen of this size.
std::int32_t menuColumnWidth(std::int32_t screenWidth, std::int32_t screenHeight);

// Whether the screen differs from the size a layout was made for.
bool screenSizeChanged(std::int32_t laidOutWidth, std::int32_t laidOutHeight, std::int32_t screenWidth,
                       std::int32_t screenHeight);

}  // namespace game
