// The level-end panel's layout (see the header).
#include "ui/EndPanelLayout.h"

#include <algorithm>

namespace game {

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

EndPanelLayout endPanelLayout(int screenWidth, int screenHeight, const EndPanelCounts& counts, int currentLevel) {
    EndPanelLayout l;
    // A screen of 1920 by 1080 gives 72: the score text spans 576 pixels and a star row 360, with
    // fonts of 36 and 24.
    const int a = screenHeight / 15;
    const float fa = float(a);
    l.a = a;
    l.scoreRow = {0.0f, fa};
    l.facebookshare = {4.0f * fa, 2.0f * fa};
    l.nextlevel = {2.0f * fa, 2.0f * fa};
    l.rankgame = {2.0f * fa, 2.0f * fa};

    l.rankgameY = 5.5f * fa;
    l.EnergyPointsY = 4.0f * fa;
    l.EnergyPointsSTARSY = 3.0f * fa;
    l.extraPointsY = 2.0f * fa;
    l.extraPointsSTARSY = fa;
    l.facebookshareY = -fa;
    l.nextlevelY = -3.5f * fa;

    l.EnergyPointsText = scoreText("Toxic: ", counts.targetsVisited, counts.targetsALL);
    l.EnergyPointsFill = scoreFill(counts.targetsVisited, counts.targetsALL);
    l.extraPointsText = scoreText("Extra: ", counts.specialsVisited, counts.specialsALL);
    l.extraPointsFill = scoreFill(counts.specialsVisited, counts.specialsALL);
    l.shareText = shareText(currentLevel);

    // A star row is five stars side by side, each a high; the rows keep a
    // twentieth of the screen free on either side on narrow screens.
    const float usable = std::max(0.0f, float(screenWidth) * 0.9f);
    l.scoreTextWidth = std::min(usable, 8.0f * fa);
    l.starRowWidth = std::min(usable, 5.0f * fa);
    // Below 30 pixels of height a / 2 is 0, and the font still has to be at least 1.
    l.scoreFontSize = std::max(1, a / 2);
    l.captionFontSize = std::max(1, a / 3);
    l.captionGap = fa / 8.0f;
    l.captionWidth = 2.75f * fa;
    return l;
}

}  // namespace game
