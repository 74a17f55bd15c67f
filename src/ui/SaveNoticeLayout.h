// Where the save notice stands on a screen and how large its text is, in
// screen pixels (lower-left origin, y up): inside the safe area, a gap clear
// of every control and panel the screen shows now (the caller lists their
// rectangles, the banner strip among them while a banner is up), on one
// line or two, at a size that reads on a phone. The largest font that fits
// anywhere wins; at one size a status line's places come first (centred at
// the top of the safe area, then at its bottom), then the highest place
// anywhere, one line before two, nearest the middle; a single line across
// more than nine tenths of the safe area only where two lines find no place.
// The text is measured by the caller per pixel of font size, so the rule
// knows no font. Plain rules: no engine, no scene objects.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct NoticeRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float right() const { return x + width; }
    float top() const { return y + height; }
    bool operator==(const NoticeRect&) const = default;
};

// The two share some area (touching edges do not count).
bool overlaps(const NoticeRect& a, const NoticeRect& b);
bool inside(const NoticeRect& inner, const NoticeRect& outer);

// The notice's text at a font size of one pixel: the whole text on one
// line, its widest word, a space, and a line's height; and when it breaks
// in two at a place of its own (after the lead, before the reason), the
// wider of those two lines, else 0.
struct NoticeMeasure {
    float lineWidth = 0.0f;
    float widestWord = 0.0f;
    float spaceWidth = 0.0f;
    float lineHeight = 1.0f;
    float brokenWidth = 0.0f;
    bool operator==(const NoticeMeasure&) const = default;
};

struct NoticeScreen {
    std::int32_t width = 0;
    std::int32_t height = 0;
    NoticeRect safeArea;
    float dpi = 160.0f;
    // What the notice must not cover: controls, panels, labels' text.
    std::vector<NoticeRect> keepClear;
    bool operator==(const NoticeScreen&) const = default;
};

struct NoticePlace {
    bool shown = false;  // false: no room for it on the screen as it stands
    NoticeRect rect;     // the backing, in whole pixels
    std::int32_t fontSize = 0;
    std::int32_t lines = 0;
    // The text's inset from the backing's edges.
    float paddingX = 0.0f;
    float paddingY = 0.0f;
    bool operator==(const NoticePlace&) const = default;
};

// The size the notice would like (a thirtieth of the safe area's smaller
// side) and the smallest it may take: a forty-fifth of that side, and never
// below 12 density-independent pixels (12 pixels at 160 dpi) however dense
// the screen.
std::int32_t noticeFontSize(const NoticeRect& safeArea, float dpi);
std::int32_t smallestNoticeFontSize(const NoticeRect& safeArea, float dpi);

// The strip an adaptive banner takes at the bottom of the safe area: 32, 50
// or 90 density-independent pixels high by the screen's height in them.
NoticeRect bannerStrip(const NoticeRect& safeArea, std::int32_t screenHeight, float dpi);

NoticePlace saveNoticePlace(const NoticeScreen& screen, const NoticeMeasure& text);

}  // namespace game
