// The consent dialog's layout in screen pixels: a = the screen height / 6
// (integer division); the explanation three a high above the centre, then
// the link, yes and no, one a high each, stacked below it. Also the look it
// decides with a: the dialog's column width and the font sizes. Plain
// rules: no engine, no scene objects.
#pragma once

#include "ui/MenuLayout.h"

#include <cstdint>

namespace game {

struct ConsentLayout {
    std::int32_t screnaWidth = 0;
    std::int32_t screnaHeight = 0;
    std::int32_t a = 0;
    ColumnSlot gdpr;
    ColumnSlot link;
    ColumnSlot yes;
    ColumnSlot no;
    std::int32_t columnWidth = 0;
    std::int32_t textFontSize = 0;
    std::int32_t buttonFontSize = 0;
};

ConsentLayout consentLayout(std::int32_t screenWidth, std::int32_t screenHeight);

}  // namespace game
