// The hint panel's layout from the size of the screen's safe area in
// pixels (the panel stands in it): which of its controls show in the
// player's situation (no hint to be had, or which kinds of point are left)
// and where, with a = the safe area's height / 7 (integer division) as the
// height of every control. Positions are from the panel's centre; the
// controls' width follows their anchors across the panel. Also the frame
// drawn behind what is shown, and the place that centres it on the safe
// area. Plain rules; the hint panel component applies them.
#pragma once

#include <cstdint>

#include "play/ControlPanelLayout.h"

namespace game {

enum class HintSituation {
    NoHint,             // no video ready, or the hero rides a shortcut
    TargetsAndSpecials, // both kinds of point left
    SpecialsLeft,       // every target point visited
    TargetsLeft,        // every special point visited
    EndOnly,            // every point visited
};

// The situation, tested in the order of the enum.
HintSituation hintSituation(bool videoReady, bool heroOnShortcut, std::int32_t targetsALL,
                            std::int32_t targetsVisited, std::int32_t specialsALL, std::int32_t specialsVisited);

struct HintControlPlace {
    bool shown = false;
    PanelVec position;  // of the control's centre, from the panel's centre
};

struct HintPanelLayout {
    std::int32_t a = 0;
    HintSituation situation = HintSituation::NoHint;
    HintControlPlace message;  // the "no hint" message panel
    HintControlPlace toEnd;
    HintControlPlace toPoint;
    HintControlPlace toSpecial;
    HintControlPlace close;  // always shown
    float controlHeight = 0.0f;
    // The panel's width; the controls span its middle nine tenths.
    float width = 0.0f;
    // The frame behind the shown controls: its centre from the panel's
    // centre, and its height.
    float frameCentreY = 0.0f;
    float frameHeight = 0.0f;
    // Where the panel's centre stands from the screen's centre, so the
    // frame is centred on the screen.
    float offsetY = 0.0f;
    std::int32_t captionFontSize = 0;
    std::int32_t messageFontSize = 0;
};

HintPanelLayout hintPanelLayout(std::int32_t screenWidth, std::int32_t screenHeight, HintSituation situation);

}  // namespace game
