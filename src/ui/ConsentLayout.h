// The consent dialog's layout in screen pixels: a = the safe area's height
// / 6 (integer division); the explanation three a high above the centre,
// then the link, yes and no, one a high each, stacked below it, in a column
// centred on the safe area (so "No, thanks" ends at the safe area's bottom,
// above any home bar). Also the look it decides with a: the column and the
// font sizes, and the note the link's button shows once pressed: where the
// page is, for a player whose browser did not open it. Plain rules: no
// engine, no scene objects.
#pragma once

#include "ui/MenuLayout.h"
#include "ui/ScreenArea.h"

#include <cstdint>
#include <string>

namespace game {

struct ConsentLayout {
    ScreenArea area;
    std::int32_t screnaWidth = 0;
    std::int32_t screnaHeight = 0;
    std::int32_t a = 0;
    ColumnSlot gdpr;
    ColumnSlot link;
    ColumnSlot yes;
    ColumnSlot no;
    WholeRect column;
    std::int32_t columnWidth = 0;
    std::int32_t textFontSize = 0;
    std::int32_t buttonFontSize = 0;
    // The width of a row's face, where the link's note stands.
    float rowWidth = 0.0f;
};

ConsentLayout consentLayout(const ScreenArea& area);
// On a screen without cut-outs.
ConsentLayout consentLayout(std::int32_t screenWidth, std::int32_t screenHeight);

// What the link's button says once pressed: whether the page was handed to
// a browser, and where the page is, the address broken after its host so
// each line fits a phone's row.
std::string linkNote(bool handedToBrowser, const std::string& address);
// The note's font: the buttons' size, smaller where its longest line would
// not fit the row's width, and its three lines always within the row.
std::int32_t linkNoteFontSize(const ConsentLayout& layout, const std::string& note);

}  // namespace game
