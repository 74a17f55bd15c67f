// The horizontal platform's rules (see the header).
#include "play/PlatformRules.h"

#include <algorithm>
#include <cstdint>

namespace game {
namespace {

// The lerp factor of one frame, kept within 0..1 (a long or broken frame
// time never overshoots the goal).
float stepFactor(float frameTime) {
    // A frame of 0.02 seconds gives 2.5 * 0.02 = 0.05, so a panel covers a twentieth of its
    // remaining way.
    const float t = BridgeSpeed * frameTime;
    // Written as a negated test so that a NaN frame time also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    return std::min(t, 1.0f);
}

float towards(float from, float to, float t) { return from + (to - from) * t; }

GameVector towards(const GameVector& from, const GameVector& to, float t) {
    return GameVector{towards(from.x, to.x, t), towards(from.y, to.y, t), towards(from.z, to.z, t)};
}

}  // namespace

BridgeRun bridgeRun(const Tower& tower, const Coordinates& start, const Coordinates& stop) {
    BridgeRun run;
    run.alongZ = start.X == stop.X;
    // The ends are widened to 64 bits so that the + 1 and - 1 below cannot overflow.
    const std::int64_t a = run.alongZ ? start.Z : start.X;
    const std::int64_t b = run.alongZ ? stop.Z : stop.X;
    const std::int64_t size = run.alongZ ? tower.Z : tower.X;
    // Only cells inside the tower can carry a panel, so the loop runs at
    // most across the tower whatever the two ends say.
    const std::int64_t first = std::max<std::int64_t>(std::min(a, b) + 1, 0);
    const std::int64_t last = std::min<std::int64_t>(std::max(a, b) - 1, size - 1);
    // With ends at z 6 and z 2 in a tower 5 deep, first is 3 and last is min(5, 4) = 4, giving
    // cells 3 and 4. Equal or adjacent ends give no cells.
    for (std::int64_t i = first; i <= last; ++i) {
        const auto at = static_cast<std::int32_t>(i);
        const Coordinates c = run.alongZ ? Coordinates(start.Y, start.X, at) : Coordinates(start.Y, at, start.Z);
        // The loop bounds only the running coordinate; the floor and the fixed coordinate still
        // need this test.
        if (tower.contains(c)) run.cells.push_back(c);
    }
    return run;
}

GameVector laidScale(bool alongZ) { return alongZ ? GameVector{0.0f, 0.0f, 1.0f} : GameVector{1.0f, 0.0f, 0.0f}; }

std::optional<Coordinates> defaultStopCell(const ElevatorControl& machine) {
    if (!machine.ElevatorStops) return std::nullopt;
    const ElevatorStopList& stops = *machine.ElevatorStops;
    const std::int32_t index = machine.defaultNrInElevatorStops;
    if (index < 0 || std::size_t(index) >= stops.size()) return std::nullopt;
    const std::shared_ptr<ElevatorStop>& stop = stops[std::size_t(index)];
    if (!stop || !stop->coordinates) return std::nullopt;
    return *stop->coordinates;
}

bool heroOnTrack(const Tower& tower, const Coordinates& hero, const Coordinates& defaultPanelc) {
    if (!tower.contains(hero)) return false;
    const Field& cell = tower.at(hero);
    if (!cell.HorizontalPanel || cell.SpecialFunction.ShortENDPlatform) return false;
    // Platforms are told apart by the cell of their default stop, so the control in the hero's
    // cell need not be the same object as the platform's own.
    const std::optional<Coordinates> home = defaultStopCell(*cell.HorizontalPanel);
    return home && *home == defaultPanelc;
}

bool growStep(std::vector<GameVector>& scales, float frameTime) {
    if (scales.empty()) return true;
    const float t = stepFactor(frameTime);
    bool wasFull = false;
    for (GameVector& s : scales) {
        // Tested before the step, so a panel that reaches full size in this call is reported by
        // the next one. One full panel is enough.
        if (s.x == 1.0f && s.z == 1.0f) wasFull = true;
        s = towards(s, GameVector{1.0f, 1.0f, 1.0f}, t);
    }
    return wasFull;
}

bool shrinkStep(std::vector<GameVector>& scales, bool alongZ, float frameTime) {
    if (scales.empty()) return true;
    const float t = stepFactor(frameTime);
    const GameVector goal = alongZ ? GameVector{0.0f, 1.0f, 1.0f} : GameVector{1.0f, 1.0f, 0.0f};
    bool gone = false;
    for (GameVector& s : scales) {
        s = towards(s, goal, t);
        // The width nears 0 without reaching it at factors below 1, hence the threshold. From
        // width 1 at a factor of 0.05, it drops below 0.1 on the 45th step.
        if ((alongZ ? s.x : s.z) < BridgeGoneWidth) gone = true;
    }
    return gone;
}

BridgeFrame bridgeFrame(BridgeState& state, std::vector<GameVector>& scales, bool alongZ, bool onTrack,
                        bool markerActive, float frameTime) {
    BridgeFrame out;
    // Hiding switches the whole platform off while its start is out of range.
    const auto hide = [&] {
        if (!markerActive) out.switchOff = true;
        state.Visible = false;
    };

    if (onTrack && !state.showPlatform) {
        out.restartGrowSound = true;
        // Opens the gate further down, so growing starts at once even when the hero returns in the
        // middle of a shrink.
        state.scaledDown = true;
        state.showPlatform = true;
    } else if (!onTrack && state.showPlatform) {
        out.stopGrowSound = true;
        // Forces the shrink even when the bridge had not finished growing.
        state.scaledUp = true;
        state.showPlatform = false;
    }

    if (!onTrack && state.scaledUp) {
        out.startBackSound = true;
        // While this is false the function returns before the final hide, so a bridge whose start
        // goes out of range finishes shrinking before it is switched off.
        state.scaledDown = shrinkStep(scales, alongZ, frameTime);
        if (state.scaledDown) {
            out.stopBackSound = true;
            hide();
            state.scaledUp = false;
        }
    }

    if (!state.scaledDown) return out;
    if (state.showPlatform) {
        state.Visible = true;
        state.scaledUp = growStep(scales, frameTime);
    }
    // Comes after the growing branch because that sets Visible to true; an inactive marker must
    // have the last word.
    if (!markerActive) hide();
    return out;
}

}  // namespace game
