// The level-end panel's layout and texts in pixels, from the screen size,
// the visit counts and the level number: a = screen height / 15 (integer
// division), every element placed at (0, y) from the panel's centre, the
// score lines with their star fills (full when a level has none of a kind)
// and the share button's rich text. The horizontal spans of the rows, the
// font sizes and the button captions' places are this game's own choices
// (sizes in a, so the panel looks the same on every screen). Plain data;
// must not touch the engine.
#pragma once

#include <string>

namespace game {

struct EndPanelCounts {
    int targetsALL = 0;
    int targetsVisited = 0;
    int specialsALL = 0;
    int specialsVisited = 0;
    bool operator==(const EndPanelCounts&) const = default;
};

struct PanelSize {
    float width = 0.0f;
    float height = 0.0f;
};

struct EndPanelLayout {
    int a = 0;
    // The three score lines and the three star rows: a width of 0 leaves
    // the width to their horizontal anchors.
    PanelSize scoreRow;
    PanelSize facebookshare;
    PanelSize nextlevel;
    PanelSize rankgame;

    // Heights of the elements' centres above the panel's centre.
    float rankgameY = 0.0f;
    float EnergyPointsY = 0.0f;
    float EnergyPointsSTARSY = 0.0f;
    float extraPointsY = 0.0f;
    float extraPointsSTARSY = 0.0f;
    float facebookshareY = 0.0f;
    float nextlevelY = 0.0f;

    std::string EnergyPointsText;
    float EnergyPointsFill = 1.0f;
    std::string extraPointsText;
    float extraPointsFill = 1.0f;
    std::string shareText;

    // Our own choices: how wide the score lines and the star rows are (in
    // pixels, never wider than the screen's margins allow), the score
    // lines' font, and the button captions' font, gap and width (they sit
    // to the right of their buttons).
    float scoreTextWidth = 0.0f;
    float starRowWidth = 0.0f;
    int scoreFontSize = 1;
    int captionFontSize = 1;
    float captionGap = 0.0f;
    float captionWidth = 0.0f;
};

// "Toxic: " / "Extra: " + visited + "/" + all.
std::string scoreText(const std::string& label, int visited, int all);
// visited / all; 1 (a full row) when there are none to visit.
float scoreFill(int visited, int all);
// The share button's rich text for a completed level.
std::string shareText(int level);

EndPanelLayout endPanelLayout(int screenWidth, int screenHeight, const EndPanelCounts& counts, int currentLevel);

}  // namespace game
