// The in-game controls' rectangles for the framing tests, laid out here from
// the control panel's layout rules over a safe area (the view, hint and menu
// buttons and the four machine buttons), so the tests do not take the list
// from the code they check.
#pragma once

#include "camera/ViewFraming.h"
#include "play/ControlPanelLayout.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace camera_test {

inline std::vector<game::FramingRect> controlsFor(const game::FramingRect& safe) {
    const game::ControlPanelLayout layout =
        game::controlPanelLayout(std::int32_t(std::lround(safe.width)), std::int32_t(std::lround(safe.height)));
    const game::PixelRect panel{safe.x, safe.y, safe.width, safe.height};
    std::vector<game::FramingRect> rects;
    auto add = [&](const game::ControlPlacement& placement) {
        const game::PixelRect r = game::placedRect(placement, panel);
        rects.push_back({r.x, r.y, r.width, r.height});
    };
    for (game::CornerButtonKind kind : game::CornerButtonKinds) add(game::cornerButtonPlacement(layout, kind));
    for (game::MachineButtonKind kind : game::MachineButtonKinds) add(game::machineButtonPlacement(layout, kind));
    return rects;
}

inline bool inside(const game::FramingRect& r, const game::FramingRect& room, float slack = 0.01f) {
    return r.x >= room.x - slack && r.y >= room.y - slack && r.x + r.width <= room.x + room.width + slack &&
           r.y + r.height <= room.y + room.height + slack;
}

inline bool overlaps(const game::FramingRect& a, const game::FramingRect& b, float slack = 0.01f) {
    return a.x + a.width > b.x + slack && b.x + b.width > a.x + slack && a.y + a.height > b.y + slack &&
           b.y + b.height > a.y + slack;
}

}  // namespace camera_test
