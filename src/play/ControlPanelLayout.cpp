// The in-game controls' layout (see the header).
#include "play/ControlPanelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {
constexpr std::int32_t RelayoutPixels = 10;
}

ControlPanelLayout controlPanelLayout(std::int32_t safeWidth, std::int32_t safeHeight) {
    ControlPanelLayout layout;
    layout.sw = float(safeWidth);
    layout.sh = float(safeHeight);
    layout.s = std::min(safeWidth, safeHeight) / 10;
    const float s = float(layout.s);
    layout.margin = s / 10.0f;
    layout.buttonSize = PanelVec{s, s};
    layout.buttonSizeTEXT = PanelVec{1.5f * s, 0.5f * s};
    layout.buttonFontSize = std::int32_t(std::floor(layout.buttonSize.y)) / 2;
    layout.labelFontSize = std::int32_t(std::floor(layout.buttonSizeTEXT.y)) / 2;
    return layout;
}

bool needsRelayout(const ControlPanelLayout& laidOut, std::int32_t safeWidth, std::int32_t safeHeight) {
    const std::int32_t a = std::min(safeWidth, safeHeight);
    const std::int32_t b = std::int32_t(std::min(laidOut.sw, laidOut.sh));
    return a != b && std::abs(b - a) > RelayoutPixels;
}

ControlPlacement machineButtonPlacement(const ControlPanelLayout& layout, MachineButtonKind kind) {
    const float s = float(layout.s);
    const float m = layout.margin;
    float y = 0.0f;
    switch (kind) {
        case MachineButtonKind::Magnes: y = 0.5f * s + 0.5f * m; break;
        case MachineButtonKind::Up: y = -0.5f * s - 0.5f * m; break;
        case MachineButtonKind::Down: y = -1.5f * s - 1.5f * m; break;
        case MachineButtonKind::Zapadnia: y = -2.5f * s - 2.5f * m; break;
    }
    return ControlPlacement{panel_anchor::middleLeft, PanelVec{0.5f * s + m, y}, layout.buttonSize, false};
}

PixelRect placedRect(const ControlPlacement& placement, const PixelRect& panel) {
    const float cx = panel.x + placement.anchor.x * panel.width + placement.position.x;
    const float cy = panel.y + placement.anchor.y * panel.height + placement.position.y;
    return PixelRect{cx - 0.5f * placement.size.x, cy - 0.5f * placement.size.y, placement.size.x,
                     placement.size.y};
}

}  // namespace game
