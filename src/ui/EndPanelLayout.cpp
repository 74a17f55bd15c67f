// The level-end panel's layout (see the header).
#include "ui/EndPanelLayout.h"

#include <algorithm>

namespace game {

namespace {

// Wider than 4:3: two columns.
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

// A button with its caption to the right: the button's centre x, at
// `centre` where the caption ends inside the room `half` either side of it
// (less a margin), else moved left just enough, or the pair centred where
// even that does not fit.
float buttonX(float centre, float half, float side, const EndPanelLayout& l) {
    const float room = half - 0.25f * float(l.a);
    const float overflow = 0.5f * side + l.captionGap + l.captionWidth - room;
    if (overflow <= 0.0f) return centre;
    const float pair = side + l.captionGap + l.captionWidth;
    if (pair <= 2.0f * room) return centre - overflow;
    return centre + 0.5f * side - 0.5f * pair;
}

void oneColumn(EndPanelLayout& l, float width) {
    const float a = float(l.a);
    const float room = 0.9f * width;
    l.scoreFontSize = std::max(1, l.a / 2);
    l.captionFontSize = std::max(1, l.a / 3);
    l.captionGap = a / 8.0f;
    l.captionWidth = kCaptionEms * float(l.captionFontSize);

    l.EnergyPoints = box(0.0f, 4.0f * a, std::min(room, 8.0f * a), a);
    l.EnergyPointsSTARS = starRow(0.0f, 3.0f * a, a, room);
    l.extraPoints = box(0.0f, 2.0f * a, std::min(room, 8.0f * a), a);
    l.extraPointsSTARS = starRow(0.0f, a, a, room);
    // Twice as wide as high, as its picture; its top below the lower stars.
    const float shareWidth = std::min(0.92f * width, 7.0f * a);
    l.facebookshare = box(0.0f, -1.75f * a, shareWidth, shareWidth / 2.0f);
    const float x = buttonX(0.0f, 0.5f * width, 2.0f * a, l);
    l.rankgame = box(x, 5.5f * a, 2.0f * a, 2.0f * a);
    l.nextlevel = box(x, -5.0f * a, 2.0f * a, 2.0f * a);
}

void twoColumns(EndPanelLayout& l, float width) {
    const float b = float(l.a);
    const float column = 0.5f * width;
    const float left = -0.25f * width;
    const float right = 0.25f * width;
    const float room = 0.9f * column;
    l.scoreFontSize = std::max(1, l.a / 2);
    l.captionFontSize = std::max(1, l.a / 3);
    l.captionGap = b / 8.0f;
    l.captionWidth = kCaptionEms * float(l.captionFontSize);

    l.EnergyPoints = box(left, 3.5f * b, std::min(room, 8.0f * b), b);
    l.EnergyPointsSTARS = starRow(left, 2.5f * b, b, room);
    l.extraPoints = box(left, 1.5f * b, std::min(room, 8.0f * b), b);
    l.extraPointsSTARS = starRow(left, 0.5f * b, b, room);
    const float shareWidth = std::min(0.92f * column, 8.0f * b);
    const float shareHeight = shareWidth / 2.0f;
    l.facebookshare = box(left, -0.5f * b - 0.5f * shareHeight, shareWidth, shareHeight);
    const float side = 2.5f * b;
    const float x = buttonX(right, 0.5f * column, side, l);
    l.rankgame = box(x, 2.0f * b, side, side);
    l.nextlevel = box(x, -2.5f * b, side, side);
}

}  // namespace

std::string scoreText(const std::string& label, int visited, int all) {
    return label + std::to_string(visited) + "/" + std::to_string(all);
}

float scoreFill(int visited, int all) {
    if (all <= 0) return 1.0f;
    return float(visited) / float(all);
}

std::string shareText(int level) {
    const std::string share = "</size><b><color=Cyan>Share the app on Facebook</color></b>";
    if (level < 1000) return "<size=18>Level " + std::to_string(level) + "\n completed!\n" + share;
    return "<size=18>I didn't think anyone would reach level " + std::to_string(level) +
           ". The game should not, but it may become unstable. \nYou are amazing.\n" + share;
}

EndPanelLayout endPanelLayout(const ScreenArea& area, const EndPanelCounts& counts, int currentLevel) {
    EndPanelLayout l;
    l.area = area;
    const WholeRect& safe = area.safe;
    l.twoColumns = wide(safe);
    l.a = l.twoColumns ? safe.height / 10 : safe.height / 15;
    if (l.twoColumns)
        twoColumns(l, float(safe.width));
    else
        oneColumn(l, float(safe.width));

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
