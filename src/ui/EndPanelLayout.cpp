// The level-end panel's layout (see the header).
#include "ui/EndPanelLayout.h"

#include <algorithm>

namespace game {

namespace {

// At least a third wider than high (4:3): two columns.
bool wide(const WholeRect& safe) { return safe.width * 3 >= safe.height * 4; }

// A caption holds "Rate the game" in bold: about this many font sizes.
constexpr float kCaptionEms = 8.8f;

// The share picture's glyph fills its left quarter; the text keeps to the rest.
constexpr float kShareTextLeft = 0.30f;
constexpr float kShareTextRight = 0.96f;
constexpr float kShareTextBottom = 0.1f;
constexpr float kShareTextTop = 0.9f;

PanelBox box(float x, float y, float width, float height) { return PanelBox{x, y, width, height}; }

// A star row of five stars: as wide as allowed up to five units, a fifth of
// that high.
PanelBox starRow(float x, float y, float unit, float room) {
    const float width = std::min(5.0f * unit, room);
    return box(x, y, width, width / 5.0f);
}

float margin(const EndPanelLayout& l) { return 0.25f * float(l.a); }

bool besideVertically(float bottom, float top, const PanelBox& clear) {
    return clear.width > 0.0f && bottom < clear.top() && clear.bottom() < top;
}

// The right end a thing spanning bottom..top may reach: the safe area's
// edge, or the rectangle kept clear where it lies beside it.
float rightLimit(const EndPanelLayout& l, float bottom, float top) {
    float limit = 0.5f * float(l.area.safe.width) - margin(l);
    if (besideVertically(bottom, top, l.keepClear)) limit = std::min(limit, l.keepClear.left() - margin(l));
    return limit;
}

// A centred box narrowed to stay left of the rectangle kept clear; keeps
// its shape when `aspect` (width over height) is given.
void keepLeftOfTheClearing(PanelBox& b, const EndPanelLayout& l, float aspect = 0.0f) {
    const float limit = rightLimit(l, b.bottom(), b.top());
    if (b.right() <= limit) return;
    b.width = std::max(0.0f, 2.0f * (limit - b.x));
    if (aspect > 0.0f) b.height = b.width / aspect;
}

// A button and its caption beside it: how wide together, and half the
// height of the taller.
float pairWidth(const EndPanelLayout& l, float side) { return side + l.captionGap + l.captionWidth; }
float pairHalfHeight(const EndPanelLayout& l, float side) {
    return 0.5f * std::max(side, float(std::max(l.a, 2 * l.captionFontSize)));
}

// A button with its caption to the right: the button at `centre` where the
// caption then ends within its limits, else the pair moved left just enough,
// but no further than the left limit.
PanelBox buttonPair(const EndPanelLayout& l, float centre, float left, float y, float side) {
    const float pair = pairWidth(l, side);
    const float half = pairHalfHeight(l, side);
    const float right = rightLimit(l, y - half, y + half);
    float pairLeft = centre - 0.5f * side;
    if (pairLeft + pair > right) pairLeft = right - pair;
    pairLeft = std::max(pairLeft, left + margin(l));
    return box(pairLeft + 0.5f * side, y, side, side);
}

// Whether the pair of this button ends within its limits.
bool pairFits(const EndPanelLayout& l, const PanelBox& button) {
    const float half = pairHalfHeight(l, button.width);
    return button.left() + pairWidth(l, button.width) <= rightLimit(l, button.y - half, button.y + half) + 0.01f;
}

void captions(EndPanelLayout& l) {
    l.scoreFontSize = std::max(1, l.a / 2);
    l.captionFontSize = std::max(1, l.a / 3);
    l.captionGap = float(l.a) / 8.0f;
    l.captionWidth = kCaptionEms * float(l.captionFontSize);
}

void oneColumn(EndPanelLayout& l, float width) {
    const float a = float(l.a);
    const float room = 0.9f * width;
    captions(l);
    l.EnergyPoints = box(0.0f, 4.0f * a, std::min(room, 8.0f * a), a);
    l.EnergyPointsSTARS = starRow(0.0f, 3.0f * a, a, room);
    l.extraPoints = box(0.0f, 2.0f * a, std::min(room, 8.0f * a), a);
    l.extraPointsSTARS = starRow(0.0f, a, a, room);
    // Twice as wide as high, as its picture; its top below the lower stars.
    const float shareWidth = std::min(0.92f * width, 7.0f * a);
    l.facebookshare = box(0.0f, -1.75f * a, shareWidth, shareWidth / 2.0f);
    const float left = -0.5f * width;
    l.rankgame = buttonPair(l, 0.0f, left, 5.5f * a, 2.0f * a);
    l.nextlevel = buttonPair(l, 0.0f, left, -5.0f * a, 2.0f * a);
}

void twoColumns(EndPanelLayout& l, float width) {
    const float b = float(l.a);
    const float column = 0.5f * width;
    const float left = -0.25f * width;
    const float right = 0.25f * width;
    const float room = 0.9f * column;
    captions(l);
    l.EnergyPoints = box(left, 3.5f * b, std::min(room, 8.0f * b), b);
    l.EnergyPointsSTARS = starRow(left, 2.5f * b, b, room);
    l.extraPoints = box(left, 1.5f * b, std::min(room, 8.0f * b), b);
    l.extraPointsSTARS = starRow(left, 0.5f * b, b, room);
    const float shareWidth = std::min(0.92f * column, 6.0f * b);
    const float shareHeight = shareWidth / 2.0f;
    l.facebookshare = box(left, -0.5f * b - 0.5f * shareHeight, shareWidth, shareHeight);
    const float side = 2.5f * b;
    const float half = pairHalfHeight(l, side);
    // The pairs keep to the right column; where the rate pair finds no room
    // beside the corner kept clear, it goes below it, the next-level pair
    // below that.
    float rateY = 2.0f * b;
    float nextY = -2.5f * b;
    l.rankgame = buttonPair(l, right, 0.0f, rateY, side);
    if (!pairFits(l, l.rankgame) && l.keepClear.width > 0.0f) {
        rateY = std::min(rateY, l.keepClear.bottom() - margin(l) - half);
        nextY = std::min(nextY, rateY - 2.0f * half - margin(l));
        l.rankgame = buttonPair(l, right, 0.0f, rateY, side);
    }
    l.nextlevel = buttonPair(l, right, 0.0f, nextY, side);
}

}  // namespace

// Turns the screen size, the counts and the level into the numbers and strings the panel applies;
// endPanelLayout calls the three helpers before it and keeps no state. Heights and places follow
// the screen height, while the screen width only caps the spans of the rows.
std::string scoreText(const std::string& label, int visited, int all) {
    return label + std::to_string(visited) + "/" + std::to_string(all);
}

float scoreFill(int visited, int all) {
    // Avoids dividing by zero, so a level with nothing to visit shows a full row; 3 of 4 gives
    // 0.75.
    if (all <= 0) return 1.0f;
    return float(visited) / float(all);
}

std::string shareText(int level) {
    // The leading size tag closes the one that both branches below open, so the share line falls
    // back to the label's own size.
    const std::string share = "</size><b><color=Cyan>Share the app on Facebook</color></b>";
    if (level < 1000) return "<size=18>Level " + std::to_string(level) + "\n completed!\n" + share;
    return "<size=18>I didn't think anyone would reach level " + std::to_string(level) +
           ". The game should not, but it may become unstable. \nYou are amazing.\n" + share;
}

EndPanelLayout endPanelLayout(const ScreenArea& area, const EndPanelCounts& counts, int currentLevel,
                              const PanelBox& keepClear) {
    EndPanelLayout l;
    l.area = area;
    l.keepClear = keepClear;
    const WholeRect& safe = area.safe;
    l.twoColumns = wide(safe);
    l.a = l.twoColumns ? safe.height / 10 : safe.height / 15;
    if (l.twoColumns)
        twoColumns(l, float(safe.width));
    else
        oneColumn(l, float(safe.width));
    for (PanelBox* row : {&l.EnergyPoints, &l.extraPoints}) keepLeftOfTheClearing(*row, l);
    for (PanelBox* stars : {&l.EnergyPointsSTARS, &l.extraPointsSTARS}) keepLeftOfTheClearing(*stars, l, 5.0f);
    keepLeftOfTheClearing(l.facebookshare, l, 2.0f);
    // The two buttons one above the other, where the one moved furthest in stands.
    l.rankgame.x = l.nextlevel.x = std::min(l.rankgame.x, l.nextlevel.x);

    l.EnergyPointsText = scoreText("Toxic: ", counts.targetsVisited, counts.targetsALL);
    l.EnergyPointsFill = scoreFill(counts.targetsVisited, counts.targetsALL);
    l.extraPointsText = scoreText("Extra: ", counts.specialsVisited, counts.specialsALL);
    l.extraPointsFill = scoreFill(counts.specialsVisited, counts.specialsALL);
    l.shareText = shareText(currentLevel);
    l.shareTextScale = float(safe.height) / float(kShareReferenceHeight);
    l.shareTextLeft = kShareTextLeft;
    l.shareTextRight = kShareTextRight;
    l.shareTextBottom = kShareTextBottom;
    l.shareTextTop = kShareTextTop;
    return l;
}

EndPanelLayout endPanelLayout(int screenWidth, int screenHeight, const EndPanelCounts& counts, int currentLevel) {
    return endPanelLayout(fullScreenArea(screenWidth, screenHeight), counts, currentLevel);
}

}  // namespace game
