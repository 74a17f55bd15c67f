// The in-game controls' layout (see the header).
#include "play/ControlPanelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {
// Reduces the safe area to one set of measures and derives every control's placement from them.
// controlPanelLayout comes first; its result feeds the placement functions, and needsRelayout
// compares it with a later size. placedRect then turns a placement into a screen rectangle. No
// state is kept here, and y grows upwards, so negative offsets go down from an anchor.
constexpr std::int32_t RelayoutPixels = 10;
}

ControlPanelLayout controlPanelLayout(std::int32_t safeWidth, std::int32_t safeHeight) {
    ControlPanelLayout layout;
    layout.sw = float(safeWidth);
    layout.sh = float(safeHeight);
    // Integer division drops the remainder before anything else is derived: 1080 by 1920 gives
    // 108, and so does 1089. A smaller side under 10 gives 0, and with it zero sizes and margins.
    layout.s = std::min(safeWidth, safeHeight) / 10;
    const float s = float(layout.s);
    layout.margin = s / 10.0f;
    layout.buttonSize = PanelVec{s, s};
    layout.buttonSizeTEXT = PanelVec{1.5f * s, 0.5f * s};
    // Floored, then halved as an integer: s = 75 gives 37 here and, from a label height of 37.5,
    // 18 below.
    layout.buttonFontSize = std::int32_t(std::floor(layout.buttonSize.y)) / 2;
    layout.labelFontSize = std::int32_t(std::floor(layout.buttonSizeTEXT.y)) / 2;
    return layout;
}

bool needsRelayout(const ControlPanelLayout& laidOut, std::int32_t safeWidth, std::int32_t safeHeight) {
    const std::int32_t a = std::min(safeWidth, safeHeight);
    // Only smaller sides are compared, so turning 1080 by 1920 into 1920 by 1080 keeps the layout.
    // A difference of exactly 10 keeps it too.
    const std::int32_t b = std::int32_t(std::min(laidOut.sw, laidOut.sh));
    return a != b && std::abs(b - a) > RelayoutPixels;
}

ControlPlacement machineButtonPlacement(const ControlPanelLayout& layout, MachineButtonKind kind) {
    const float s = float(layout.s);
    const float m = layout.margin;
    float y = 0.0f;
    switch (kind) {
        // Centres lie s + m apart, leaving a gap of m: with s = 100 and m = 10 they are 55, -55,
        // -165 and -275.
        case MachineButtonKind::Magnes: y = 0.5f * s + 0.5f * m; break;
        case MachineButtonKind::Up: y = -0.5f * s - 0.5f * m; break;
        case MachineButtonKind::Down: y = -1.5f * s - 1.5f * m; break;
        case MachineButtonKind::Zapadnia: y = -2.5f * s - 2.5f * m; break;
    }
    return ControlPlacement{panel_anchor::middleLeft, PanelVec{0.5f * s + m, y}, layout.buttonSize, false};
}

ControlPlacement cornerButtonPlacement(const ControlPanelLayout& layout, CornerButtonKind kind) {
    const float s = float(layout.s);
    const float m = layout.margin;
    ControlPlacement placement{panel_anchor::topRight, {}, layout.buttonSize, true};
    switch (kind) {
        case CornerButtonKind::Vision:
            placement.position = PanelVec{-0.5f * s - m, -0.5f * s - m};
            placement.overEndPanel = true;
            break;
        case CornerButtonKind::Hint:
            // Offsets allow for the 1.5 multiplier: with s = 100 and m = 10 this button spans -120
            // to -270, between neighbours ending at -110 and starting at -280.
            placement.position = PanelVec{-0.75f * s - m, -1.75f * s - 2.0f * m};
            placement.sizeMultiply = 1.5f;
            break;
        case CornerButtonKind::Customize:
            placement.position = PanelVec{-0.5f * s - m, -3.0f * s - 3.0f * m};
            placement.overEndPanel = true;
            break;
    }
    // Must follow the switch, which may change sizeMultiply.
    placement.size = PanelVec{layout.buttonSize.x * placement.sizeMultiply, layout.buttonSize.y * placement.sizeMultiply};
    return placement;
}

ControlPlacement counterLabelPlacement(const ControlPanelLayout& layout, CounterLabelKind kind) {
    const float m = layout.margin;
    const float tx = layout.buttonSizeTEXT.x;
    const float ty = layout.buttonSizeTEXT.y;
    // Row k of the column steps down by half a label and two margins; each
    // caption-and-number pair a margin further.
    const float step = -0.5f * ty - 2.0f * m;
    float row = 1.0f, extra = 0.0f;
    bool points = false;
    switch (kind) {
        case CounterLabelKind::Level: row = 1.0f; break;
        case CounterLabelKind::LevelNR: row = 2.0f; points = true; break;
        case CounterLabelKind::Target: row = 3.0f; extra = m; break;
        case CounterLabelKind::TargetNR: row = 4.0f; extra = m; points = true; break;
        case CounterLabelKind::Special: row = 5.0f; extra = 2.0f * m; break;
        case CounterLabelKind::SpecialNR: row = 6.0f; extra = 2.0f * m; points = true; break;
    }
    // With s = 100 and m = 10, step is -45 and the rows' centres are -45, -90, -145, -190, -245
    // and -290.
    ControlPlacement placement{panel_anchor::topLeft, PanelVec{0.5f * tx + 2.0f * m, step * row - extra}, {}, true};
    placement.points = points;
    // A caption is two thirds as high as a number.
    placement.size = points ? layout.buttonSizeTEXT : PanelVec{tx, ty * 2.0f / 3.0f};
    return placement;
}

std::string counterText(std::int32_t visited, std::int32_t all) {
    return std::to_string(visited) + " / " + std::to_string(all);
}

PixelRect placedRect(const ControlPlacement& placement, const PixelRect& panel) {
    // The position leads to the centre, so half the size is taken off below for the lower-left
    // corner.
    const float cx = panel.x + placement.anchor.x * panel.width + placement.position.x;
    const float cy = panel.y + placement.anchor.y * panel.height + placement.position.y;
    return PixelRect{cx - 0.5f * placement.size.x, cy - 0.5f * placement.size.y, placement.size.x,
                     placement.size.y};
}

}  // namespace game
