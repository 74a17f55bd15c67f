// The in-game controls' layout from the screen's safe area, in pixels: the
// unit s is a tenth of the safe area's smaller side (integer division), the
// margin a tenth of s; buttons are s square, labels 1.5 s by 0.5 s. Each
// control sits at a position relative to its anchor on the panel (pivot at
// its centre), and the panel covers the safe area: the view, hint and menu
// buttons at the top-right corner, the level and point counters at the
// top-left corner, the machine buttons along the middle of the left edge.
// The layout is made again only when the smaller side changes by more than
// 10 pixels. Also what the counters read. Plain rules; the control panel
// component places the copies.
#pragma once

#include <cstdint>
#include <string>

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
inline constexpr PanelVec topLeft{0.0f, 1.0f};
inline constexpr PanelVec topRight{1.0f, 1.0f};
}  // namespace panel_anchor

struct ControlPlacement {
    PanelVec anchor;
    PanelVec position;  // from the anchor to the control's centre
    PanelVec size;
    bool active = false;
    float sizeMultiply = 1.0f;  // of the button or label size
    bool points = false;        // a label showing a number (else a caption)
    // Stays usable over the level-end panel (drawn above its cover).
    bool overEndPanel = false;
};

// The view, hint and menu buttons: a column at the top-right corner; the
// hint button half as large again. The view and menu buttons stay usable
// over the level-end panel, so a finished level can still be looked at,
// restarted or left for the settings; the hint button stays under it, as no
// hint helps once the end is reached.
enum class CornerButtonKind { Vision, Hint, Customize };
inline constexpr CornerButtonKind CornerButtonKinds[] = {CornerButtonKind::Vision, CornerButtonKind::Hint,
                                                         CornerButtonKind::Customize};
ControlPlacement cornerButtonPlacement(const ControlPanelLayout& layout, CornerButtonKind kind);

// The counters at the top-left corner: each caption above its number.
enum class CounterLabelKind { Level, LevelNR, Target, TargetNR, Special, SpecialNR };
inline constexpr CounterLabelKind CounterLabelKinds[] = {CounterLabelKind::Level,    CounterLabelKind::LevelNR,
                                                         CounterLabelKind::Target,   CounterLabelKind::TargetNR,
                                                         CounterLabelKind::Special,  CounterLabelKind::SpecialNR};
ControlPlacement counterLabelPlacement(const ControlPanelLayout& layout, CounterLabelKind kind);

// What a point counter reads: "1 / 3" for one of three visited.
std::string counterText(std::int32_t visited, std::int32_t all);

// The colour of a counter whose points are all visited.
struct PanelColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};
inline constexpr PanelColour finishedCounterColour{0.0f, 1.0f, 0.0f, 1.0f};

enum class MachineButtonKind { Magnes, Up, Down, Zapadnia };
inline constexpr MachineButtonKind MachineButtonKinds[] = {MachineButtonKind::Magnes, MachineButtonKind::Up,
                                                           MachineButtonKind::Down, MachineButtonKind::Zapadnia};

// The machine buttons: a column along the middle of the left edge, hidden
// at first.
ControlPlacement machineButtonPlacement(const ControlPanelLayout& layout, MachineButtonKind kind);

// The control's rectangle on screen for a panel covering `panel`.
PixelRect placedRect(const ControlPlacement& placement, const PixelRect& panel);

}  // namespace game
