// The play view's framing rule (see the header).
#include "camera/ViewFraming.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Enough halvings to settle the scale far below a pixel.
constexpr int kScaleSearchSteps = 48;
// Below this a unit of pivot height barely moves the view (a camera looking
// nearly straight down): no height could place the floors.
constexpr float kLeastUpY = 1.0e-3f;

bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// The kept box's extent in view units, with the camera on the axis at
// height 0: across (x) and up the screen (y).
struct ViewExtent {
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    float upY = 0.0f;  // how much a unit of pivot height moves the view up
};

ViewExtent viewExtent(const FramingInput& in) {
    const float yaw = in.yawDegrees * kDegrees;
    const float pitch = in.pitchDegrees * kDegrees;
    // At yaw 0 the camera looks towards negative x and positive z; the yaw
    // turns that heading about the vertical axis.
    const float h0 = std::sqrt(0.5f);
    const float hx = -h0 * std::cos(yaw) + h0 * std::sin(yaw);
    const float hz = h0 * std::sin(yaw) + h0 * std::cos(yaw);
    // The view's up and right vectors (right = forward x up).
    const float ux = hx * std::sin(pitch), uy = std::cos(pitch), uz = hz * std::sin(pitch);
    const float rx = -hz, rz = hx;

    const float halfX = 0.5f * float(in.floors.footprintX);
    const float halfZ = 0.5f * float(in.floors.footprintZ);
    const float base = float(in.floors.lowest);
    const float top = float(in.floors.highest + 1);
    ViewExtent e;
    bool first = true;
    for (float x : {-halfX, halfX})
        for (float z : {-halfZ, halfZ})
            for (float y : {base, top}) {
                const float vx = x * rx + z * rz;
                const float vy = x * ux + y * uy + z * uz;
                e.xMin = first ? vx : std::min(e.xMin, vx);
                e.xMax = first ? vx : std::max(e.xMax, vx);
                e.yMin = first ? vy : std::min(e.yMin, vy);
                e.yMax = first ? vy : std::max(e.yMax, vy);
                first = false;
            }
    e.upY = uy;
    return e;
}

struct Span {
    float low = 0.0f;
    float high = 0.0f;
};

// The room the bounds may use and the controls they must stay clear of, each
// with the padding applied.
struct Room {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    std::vector<FramingRect> blocked;
};

Room roomFor(const FramingInput& in) {
    const FramingRect& safe = in.safeArea;
    const float pad = kFramingPadding * std::min(safe.width, safe.height);
    Room room{safe.x + pad, safe.x + safe.width - pad, safe.y + pad, safe.y + safe.height - pad, {}};
    for (const FramingRect& c : in.controls) {
        if (!(c.width > 0.0f) || !(c.height > 0.0f)) continue;
        room.blocked.push_back({c.x - pad, c.y - pad, c.width + 2.0f * pad, c.height + 2.0f * pad});
    }
    return room;
}

// Where the bounds' lower edge may stand at scale k (pixels per unit), as
// closed spans from low to high; empty when nothing fits. With acrossMiddle
// the bounds must reach across the room's middle row.
std::vector<Span> placesAt(float k, const ViewExtent& e, const Room& room, float screenWidth, bool acrossMiddle) {
    const float left = 0.5f * screenWidth + k * e.xMin;
    const float right = 0.5f * screenWidth + k * e.xMax;
    const float height = k * (e.yMax - e.yMin);
    if (left < room.left || right > room.right) return {};
    std::vector<Span> free{{room.bottom, room.top - height}};
    if (acrossMiddle) {
        const float middle = 0.5f * (room.bottom + room.top);
        free.front() = {std::max(room.bottom, middle - height), std::min(room.top - height, middle)};
    }
    if (free.front().high < free.front().low) return {};
    for (const FramingRect& c : room.blocked) {
        if (c.x + c.width <= left || c.x >= right) continue;  // beside the bounds
        // The lower edge may not lie strictly between these two heights.
        const float from = c.y - height;
        const float to = c.y + c.height;
        std::vector<Span> next;
        for (const Span& s : free) {
            if (s.high <= from || s.low >= to) {
                next.push_back(s);
                continue;
            }
            if (s.low <= from) next.push_back({s.low, from});
            if (s.high >= to) next.push_back({to, s.high});
        }
        free.swap(next);
        if (free.empty()) break;
    }
    return free;
}

float nearest(const std::vector<Span>& spans, float wanted) {
    float best = spans.front().low;
    for (const Span& s : spans) {
        const float at = std::clamp(wanted, s.low, s.high);
        if (std::fabs(at - wanted) < std::fabs(best - wanted)) best = at;
    }
    return best;
}

// The largest scale at which the bounds have a place, below `high` (the
// most the room allows); 0 when none. Fitting only gets easier as the
// bounds shrink about a point of the middle row on the axis, so halving
// the step settles it.
float largestScale(float high, const ViewExtent& e, const Room& room, float screenWidth, bool acrossMiddle) {
    if (!placesAt(high, e, room, screenWidth, acrossMiddle).empty()) return high;
    float low = 0.0f;
    for (int i = 0; i < kScaleSearchSteps; ++i) {
        const float mid = 0.5f * (low + high);
        if (placesAt(mid, e, room, screenWidth, acrossMiddle).empty()) high = mid;
        else low = mid;
    }
    return low;
}

}  // namespace

KeptFloors keptFloors(int footprintX, int footprintZ, int towerFloors, int heroFloor) {
    KeptFloors kept{footprintX, footprintZ, 0, 0};
    if (towerFloors >= 1 && towerFloors <= kWholeLevelFloors) {
        kept.highest = towerFloors - 1;
    } else {
        const int top = std::max(0, towerFloors - 1);
        kept.lowest = kept.highest = std::clamp(heroFloor, 0, top);
    }
    return kept;
}

Framing frameFloors(const FramingInput& in) {
    Framing framing;
    if (!finitePositive(in.screenWidth) || !finitePositive(in.screenHeight)) return framing;
    const ViewExtent e = viewExtent(in);
    const Room room = roomFor(in);
    const float across = 0.5f * in.screenWidth;
    const float depth = e.yMax - e.yMin;
    if (!(e.upY > kLeastUpY) || !finitePositive(depth) || !(e.xMin < 0.0f) || !(e.xMax > 0.0f)) return framing;
    // The largest scale the room allows before any control is considered.
    const float high = std::min({(across - room.left) / -e.xMin, (room.right - across) / e.xMax,
                                 (room.top - room.bottom) / depth});
    if (!finitePositive(high)) return framing;
    // Across the middle row where the controls allow it, so the floors never
    // sink to one end of a tall screen for a little more size; anywhere
    // only when nothing crossing the middle fits.
    bool acrossMiddle = true;
    float low = largestScale(high, e, room, in.screenWidth, acrossMiddle);
    if (!finitePositive(low)) {
        acrossMiddle = false;
        low = largestScale(high, e, room, in.screenWidth, acrossMiddle);
    }
    if (!finitePositive(low)) return framing;
    const std::vector<Span> places = placesAt(low, e, room, in.screenWidth, acrossMiddle);
    if (places.empty()) return framing;
    const float middle = 0.5f * (room.bottom + room.top - low * depth);
    const float bottom = nearest(places, middle);
    framing.fits = true;
    framing.viewSize = in.screenHeight / (2.0f * low);
    // The bounds' lower edge: screenHeight / 2 + k * (yMin - height * upY).
    framing.centreHeight = (e.yMin - (bottom - 0.5f * in.screenHeight) / low) / e.upY;
    return framing;
}

FramingRect projectedFloorBounds(const FramingInput& in, float viewSize, float centreHeight) {
    if (!finitePositive(viewSize) || !finitePositive(in.screenHeight)) return {};
    const ViewExtent e = viewExtent(in);
    const float k = in.screenHeight / (2.0f * viewSize);
    const float x = 0.5f * in.screenWidth + k * e.xMin;
    const float y = 0.5f * in.screenHeight + k * (e.yMin - centreHeight * e.upY);
    return {x, y, k * (e.xMax - e.xMin), k * (e.yMax - e.yMin)};
}

}  // namespace game
