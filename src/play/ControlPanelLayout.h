// The in-game controls' layout from the screen's safe area, in pixels: the
// unit s is a tenth of the safe area's smaller side (integer division), the
// margin a tenth of s; buttons are s square, labels 1.5 s by 0.5 s. Each
// control sits at a position relative to its anchor on the panel (pivot at
// its centre), and the panel covers the safe area. The layout is made again
// only when the smaller side changes by more than 10 pixels. Plain rules;
// the control panel component places the copies.
#pragma once

#include <cstdint>

namespace game {

struct PanelVec {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const PanelVec&) const = default;
};

// Lower-left corner and size, screen pixels.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelRect&) const = default;
};

struct ControlPanelLayout {
    float sw = 0.0f;  // the safe area it was made for
    float sh = 0.0f;
    std::int32_t s = 0;
    float margin = 0.0f;
    PanelVec buttonSize{100.0f, 100.0f};
    PanelVec buttonSizeTEXT{150.0f, 50.0f};
    std::int32_t buttonFontSize = 50;  // a button's caption
    std::int32_t labelFontSize = 25;   // a label's text
};

ControlPanelLayout controlPanelLayout(std::int32_t safeWidth, std::int32_t safeHeight);

// Whether a safe area of this size calls for a new layout.
bool needsRelayout(const ControlPanelLayout& laidOut, std::int32_t safeWidth, std::int32_t safeHeight);

// Where a control's anchor sits on the panel, as fractions of its size.
namespace panel_anchor {
inline constexpr PanelVec middleLeft{0.0f, 0.5f};
}  // namespace panel_anchor

struct ControlPlacement {
    PanelVec anchor;
    PanelVec position;  // from the anchor to the control's centre
    PanelVec size;
    bool active = false;
};

enum class MachineButtonKind { Magnes, Up, Down, Zapadnia };
inline constexpr MachineButtonKind MachineButtonKinds[] = {MachineButtonKind::Magnes, MachineButtonKind::Up,
                                                           MachineButtonKind::Down, MachineButtonKind::Zapadnia};

// The machine buttons: a column along the middle of the left edge, hidden
// at first.
ControlPlacement machineButtonPlacement(const ControlPanelLayout& layout, MachineButtonKind kind);

// The control's rectangle on screen for a panel covering `panel`.
PixelRect placedRect(const ControlPlacement& placement, const PixelRect& panel);

}  // namespace game
