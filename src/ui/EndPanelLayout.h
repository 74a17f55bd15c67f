// The level-end panel's layout and texts in pixels, from the screen and its
// safe area, the visit counts and the level number. Everything stands in
// the safe area, placed from its centre. Upright (and on screens less than
// a third wider than high) the elements make one column with a = the safe
// area's height / 15 (integer division), from the top: rate, the target
// score and its stars, the special score and its stars, share, next level.
// On wider screens they make two columns, with b = the height / 10: the
// scores and share on the left, rate and next level on the right, so the
// letters keep a readable size. The rate and next-level captions sit to
// the right of their buttons, the pair moved left where the caption would
// run past the safe area or into the in-game buttons that stay usable over
// the panel (a rectangle the panel keeps clear of, which narrows the rows
// beside it too). The share button's rich text keeps its
// <size=18> tag; all its sizes are drawn times the safe area's height over
// a reference height, so it reads at least as large as the captions, on a
// button made big enough to hold it. Plain data; must not touch the engine.
#pragma once

#include "ui/ScreenArea.h"

#include <string>

namespace game {

struct EndPanelCounts {
    int targetsALL = 0;
    int targetsVisited = 0;
    int specialsALL = 0;
    int specialsVisited = 0;
    bool operator==(const EndPanelCounts&) const = default;
};

// An element: its centre from the safe area's centre, and its size (pixels).
struct PanelBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float left() const { return x - 0.5f * width; }
    float right() const { return x + 0.5f * width; }
    float bottom() const { return y - 0.5f * height; }
    float top() const { return y + 0.5f * height; }
};

// The screen height at which the share text is drawn as it is written.
inline constexpr int kShareReferenceHeight = 540;
// The size the share text is written in: its tag's, and the label's own.
inline constexpr int kShareWrittenSize = 18;

struct EndPanelLayout {
    ScreenArea area;
    PanelBox keepClear;
    bool twoColumns = false;
    int a = 0;  // the unit: a fifteenth of the safe height, or a tenth in two columns

    PanelBox rankgame;
    PanelBox EnergyPoints;
    PanelBox EnergyPointsSTARS;  // the filled row lies on it
    PanelBox extraPoints;
    PanelBox extraPointsSTARS;
    PanelBox facebookshare;
    PanelBox nextlevel;

    std::string EnergyPointsText;
    float EnergyPointsFill = 1.0f;
    std::string extraPointsText;
    float extraPointsFill = 1.0f;
    std::string shareText;

    int scoreFontSize = 1;
    // The captions beside the rate and next-level buttons: their font, the
    // gap from the button and their width (they are a high).
    int captionFontSize = 1;
    float captionGap = 0.0f;
    float captionWidth = 0.0f;
    // The share text: its sizes are drawn times this (never larger), in
    // this part of its button (fractions of the button, lower-left first),
    // clear of the share picture's glyph at its left.
    float shareTextScale = 1.0f;
    float shareTextLeft = 0.0f;
    float shareTextBottom = 0.0f;
    float shareTextRight = 1.0f;
    float shareTextTop = 1.0f;
};

// "Toxic: " / "Extra: " + visited + "/" + all.
std::string scoreText(const std::string& label, int visited, int all);
// visited / all; 1 (a full row) when there are none to visit.
float scoreFill(int visited, int all);
// The share button's rich text for a completed level.
std::string shareText(int level);

// keepClear: what the panel leaves free, from the safe area's centre (no
// size: nothing).
EndPanelLayout endPanelLayout(const ScreenArea& area, const EndPanelCounts& counts, int currentLevel,
                              const PanelBox& keepClear = {});
// On a screen without cut-outs.
EndPanelLayout endPanelLayout(int screenWidth, int screenHeight, const EndPanelCounts& counts, int currentLevel);

}  // namespace game
