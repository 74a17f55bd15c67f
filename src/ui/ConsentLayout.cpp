// The consent dialog's layout (see the header).
#include "ui/ConsentLayout.h"

#include <algorithm>

namespace game {

namespace {

// A glyph of the interface's bold face is at most about this share of the
// font size wide, on average over a line of text (0.5 measured, and room).
constexpr float kBoldGlyphEms = 0.58f;
// Of the column, the share a row's face spans (the menu's rows).
constexpr float kRowShare = 0.84f;

// "https://host/path" as "host/" and "path" on lines of their own.
std::string readableAddress(const std::string& address) {
    std::string text = address;
    for (const char* scheme : {"https://", "http://"})
        if (text.rfind(scheme, 0) == 0) text = text.substr(std::string(scheme).size());
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos && slash + 1 < text.size()) text.insert(slash + 1, "\n");
    return text;
}

}  // namespace

ConsentLayout consentLayout(const ScreenArea& area) {
    ConsentLayout c;
    c.area = area;
    c.screnaWidth = area.width;
    c.screnaHeight = area.height;
    c.a = area.safe.height / 6;
    const float a = float(c.a);
    c.gdpr = ColumnSlot{3 * c.a, 1.5f * a};
    c.link = ColumnSlot{c.a, -0.5f * a};
    c.yes = ColumnSlot{c.a, -1.5f * a};
    c.no = ColumnSlot{c.a, -2.5f * a};
    c.column = menuColumn(area);
    c.columnWidth = c.column.width;
    c.textFontSize = c.a / 5;
    c.buttonFontSize = c.a / 4;
    c.rowWidth = kRowShare * float(c.columnWidth);
    return c;
}

ConsentLayout consentLayout(std::int32_t screenWidth, std::int32_t screenHeight) {
    return consentLayout(fullScreenArea(screenWidth, screenHeight));
}

std::string linkNote(bool handedToBrowser, const std::string& address) {
    const std::string where = readableAddress(address);
    if (handedToBrowser) return "If nothing opened, visit\n" + where;
    return "No browser opened. Visit\n" + where;
}

std::int32_t linkNoteFontSize(const ConsentLayout& layout, const std::string& note) {
    std::size_t longest = 1;
    std::size_t begin = 0;
    while (begin <= note.size()) {
        std::size_t end = note.find('\n', begin);
        if (end == std::string::npos) end = note.size();
        longest = std::max(longest, end - begin);
        begin = end + 1;
    }
    const auto byWidth = std::int32_t(layout.rowWidth / (kBoldGlyphEms * float(longest)));
    return std::max<std::int32_t>(1, std::min(layout.buttonFontSize, std::min(layout.a / 5, byWidth)));
}

}  // namespace game
