// The hint panel's layout (see the header).
#include "play/HintPanelLayout.h"

#include <algorithm>

namespace game {

// Works out which hints the player can still use and turns that into the positions and sizes of
// the panel's controls and frame. The answer of hintSituation is passed in to hintPanelLayout,
// which keeps no state and computes everything afresh from its arguments. A kind of point counts
// as finished when its two counters are equal, so with 0 special points in total the special hint
// is not offered.
HintSituation hintSituation(bool videoReady, bool heroOnShortcut, std::int32_t targetsALL,
                            std::int32_t targetsVisited, std::int32_t specialsALL, std::int32_t specialsVisited) {
    if (!videoReady || heroOnShortcut) return HintSituation::NoHint;
    const bool targetsDone = targetsALL == targetsVisited;
    const bool specialsDone = specialsALL == specialsVisited;
    if (!targetsDone && !specialsDone) return HintSituation::TargetsAndSpecials;
    if (targetsDone && !specialsDone) return HintSituation::SpecialsLeft;
    if (!targetsDone && specialsDone) return HintSituation::TargetsLeft;
    return HintSituation::EndOnly;
}

HintPanelLayout hintPanelLayout(std::int32_t screenWidth, std::int32_t screenHeight, HintSituation situation) {
    HintPanelLayout layout;
    const std::int32_t a = screenHeight / 7;
    layout.a = a;
    layout.situation = situation;
    layout.controlHeight = float(a);
    auto at = [](std::int32_t y) { return HintControlPlace{true, PanelVec{0.0f, float(y)}}; };
    // The close button overlaps the lowest control by a sixth of a: its
    // picture sits in its lower part.
    switch (situation) {
        // With a = 100 the close centre is 16 - 100 = -84, so its top edge at -34 reaches 16 above
        // the message's bottom edge at -50.
        case HintSituation::NoHint:
            layout.message = at(0);
            layout.close = at(a / 6 - a);
            break;
        case HintSituation::TargetsAndSpecials:
            layout.toSpecial = at(a);
            layout.toPoint = at(0);
            layout.toEnd = at(-a);
            layout.close = at(a / 6 - 2 * a);
            break;
        case HintSituation::SpecialsLeft:
            layout.toSpecial = at(a);
            layout.toEnd = at(0);
            layout.close = at(a / 6 - a);
            break;
        case HintSituation::TargetsLeft:
            layout.toPoint = at(a);
            layout.toEnd = at(0);
            layout.close = at(a / 6 - a);
            break;
        case HintSituation::EndOnly:
            layout.toEnd = at(0);
            layout.close = at(a / 6 - a);
            break;
    }
    // Wide enough for the captions, never wider than the screen allows.
    layout.width = float(std::min(screenWidth * 9 / 10, 4 * a));
    // The edges start at the close button and widen over the shown controls. For
    // TargetsAndSpecials with a = 100 they become 150 and -234: centre -42, height 384 + 20 = 404.
    float top = layout.close.position.y + 0.5f * float(a);
    float bottom = layout.close.position.y - 0.5f * float(a);
    for (const HintControlPlace* c : {&layout.message, &layout.toEnd, &layout.toPoint, &layout.toSpecial}) {
        if (!c->shown) continue;
        top = std::max(top, c->position.y + 0.5f * float(a));
        bottom = std::min(bottom, c->position.y - 0.5f * float(a));
    }
    const float padding = float(a / 10);
    layout.frameCentreY = 0.5f * (top + bottom);
    layout.frameHeight = top - bottom + 2.0f * padding;
    // Cancels the frame's own offset: a centre of -42 moves the panel up by 42.
    layout.offsetY = -layout.frameCentreY;
    layout.captionFontSize = std::max(8, a / 5);
    layout.messageFontSize = std::max(8, a / 5);
    return layout;
}

}  // namespace game
