// The reachable range rules (see the header).
#include "play/ReachableRange.h"

#include "play/MachineCalls.h"

#include <cstdlib>
#include <limits>
#include <stack>

#include "play/PlayTerms.h"

namespace game {
namespace {

bool samePlace(const TopPoint& p, const Coordinates& c) { return p.coordonates && *p.coordonates == c; }

// The counters come from the save files, so one may already stand at the
// top of its range: it stays there instead of overflowing.
void countVisit(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// Marks the first unvisited point of the list at c; false when none matched.
bool visitFirst(std::vector<TopPoint>& points, const Coordinates& c) {
    for (TopPoint& p : points) {
        if (samePlace(p, c) && !p.iWasHere) {
            p.iWasHere = true;
            return true;
        }
    }
    return false;
}

// One flood of the range from the hero cell h: the hero-cell tests always
// look at h, whichever cell is being expanded.
class RangeFlood {
public:
    RangeFlood(Tower& tower, std::vector<Coordinates>& activated, const Coordinates& h)
        : tower_(tower), activated_(activated), h_(h), hero_(tower.at(h)),
          heroOnTrack_(isPlainShortcut(hero_.SpecialFunction)), window_(numberWindow(tower)) {}

    void run() {
        for (std::size_t i = 0; i < NeighbourOffsets.size(); ++i) firstRing(neighbourOf(h_, i));
        for (int pops = 0; pops < RangeFloodPopLimit && !open_.empty(); ++pops) {
            const Coordinates e = open_.top();
            open_.pop();
            mark(e);
            for (std::size_t i = 0; i < NeighbourOffsets.size(); ++i) expand(e, neighbourOf(e, i));
        }
        mark(h_);
    }

private:
    void mark(const Coordinates& c) {
        Field& f = tower_.at(c);
        if (f.isRangeSet) return;
        activated_.push_back(c);
        f.isRangeSet = true;
    }

    // Inside the tower, a cell to stand in, not marked yet.
    bool open(const Coordinates& n) const {
        if (!tower_.contains(n)) return false;
        const Field& f = tower_.at(n);
        return f.isTransit && !f.isRangeSet;
    }

    // In 64 bits: both cell numbers come from the tower file, and one near
    // the int range's ends must not overflow.
    bool inWindow(const Field& n) const {
        const std::int64_t hero = hero_.Number, cell = n.Number;
        return hero - window_ <= cell && cell <= hero + window_;
    }

    bool shortAt(std::int32_t y, std::int32_t x, std::int32_t z) const {
        const Coordinates c(y, x, z);
        return tower_.contains(c) && tower_.at(c).SpecialFunction.SHORT;
    }

    // The hero stands at a platform's start and n lies on the axis along
    // which the platform's track leaves it.
    bool onPlatformAxis(const Coordinates& n) const {
        if (n.Y != h_.Y || !hero_.SpecialFunction.ShortSTARTplatform) return false;
        return (shortAt(h_.Y, h_.X + 1, h_.Z) && n.Z == h_.Z) || (shortAt(h_.Y, h_.X - 1, h_.Z) && n.Z == h_.Z) ||
               (shortAt(h_.Y, h_.X, h_.Z + 1) && n.X == h_.X) || (shortAt(h_.Y, h_.X, h_.Z - 1) && n.X == h_.X);
    }

    bool qualifies(const Coordinates& c, const Field& n) const {
        if (inWindow(n) && !isPlainShortcut(n.SpecialFunction)) return true;
        return n.SpecialFunction.SHORT && onPlatformAxis(c);
    }

    // From an elevator stop that is not a ladder no step leads straight up or down.
    static bool blockedVertically(const Field& from, const Coordinates& fromCell, const Coordinates& n) {
        return from.ElevatorPanel && !from.SpecialFunction.drabina && n.Y != fromCell.Y;
    }

    // Inside a track: the platform's ends are marked, track cells followed.
    void alongTrack(const Coordinates& c, const Field& n) {
        if (n.SpecialFunction.ShortSTARTplatform || n.SpecialFunction.ShortENDPlatform) mark(c);
        else if (n.SpecialFunction.SHORT) open_.push(c);
    }

    void firstRing(const Coordinates& c) {
        if (!open(c)) return;
        const Field& n = tower_.at(c);
        if (heroOnTrack_) {
            alongTrack(c, n);
            return;
        }
        if (!qualifies(c, n) || blockedVertically(hero_, h_, c)) return;
        open_.push(c);
    }

    void expand(const Coordinates& e, const Coordinates& c) {
        if (!open(c)) return;
        const Field& n = tower_.at(c);
        if (heroOnTrack_) {
            alongTrack(c, n);
            return;
        }
        if (!qualifies(c, n) || blockedVertically(tower_.at(e), e, c)) return;
        // The far end of the platform the hero stands at, and nothing beyond.
        if (n.SpecialFunction.SHORT && n.SpecialFunction.ShortENDPlatform && onPlatformAxis(c)) mark(c);
        else open_.push(c);
    }

    Tower& tower_;
    std::vector<Coordinates>& activated_;
    const Coordinates h_;
    const Field& hero_;
    const bool heroOnTrack_;
    const std::int32_t window_;
    std::stack<Coordinates, std::vector<Coordinates>> open_;
};

}  // namespace

std::int32_t numberWindow(const Tower& tower) { return tower.X + tower.X / 2; }

VisitedPoint registerVisit(MainState& main, const Coordinates& h) {
    if (!main.tower) return VisitedPoint::None;
    if (visitFirst(main.tower->topTargetPoints, h)) {
        countVisit(main.targetsVisited);
        return VisitedPoint::Target;
    }
    if (visitFirst(main.tower->topSpecialPoints, h)) {
        countVisit(main.specialsVisited);
        return VisitedPoint::Special;
    }
    return VisitedPoint::None;
}

Arrival registerArrival(MainState& main, const Coordinates& h, bool giftOnShow) {
    Arrival arrival;
    if (!main.tower || !main.tower->contains(h)) {
        main.HEROonShortForHint = false;
        return arrival;
    }
    const Field& f = main.tower->at(h);
    main.HEROonShortForHint = isPlainShortcut(f.SpecialFunction);
    if (giftOnShow) arrival.visited = registerVisit(main, h);
    arrival.endReached = f.SpecialFunction.END;
    arrival.buttons = f.ElevatorPanel && !f.SpecialFunction.drabina ? MachineButtons::Set : MachineButtons::Close;
    return arrival;
}

void markRange(Tower& tower, std::vector<Coordinates>& activated, const Coordinates& h) {
    if (!tower.contains(h)) return;
    RangeFlood(tower, activated, h).run();
}

void callMachinesInRange(Tower& tower, const std::vector<Coordinates>& activated, const Coordinates& h) {
    for (const Coordinates& c : activated) {
        if (!tower.contains(c)) continue;
        const ElevatorControlRef& panel = tower.at(c).ElevatorPanel;
        if (!panel) continue;
        ElevatorControl* called = defaultStopControl(tower, *panel);
        if (called == nullptr) continue;
        // A magnet's own stop: the cabin never rises into the magnet.
        if (panel->ElevatorControlCoordinates && tower.contains(*panel->ElevatorControlCoordinates)) {
            const ElevatorControlRef& own = tower.at(*panel->ElevatorControlCoordinates).ElevatorPanel;
            if (own && own->ElevatorStops && !own->ElevatorStops->empty() && own->ElevatorStops->front() &&
                own->ElevatorStops->front()->elevatorType == "MAGNES" && own->thisNrInElevatorStops == 0)
                continue;
        }
        // The distances in 64 bits: a called floor from the tower file may lie anywhere.
        if (!called->isstopY) {
            called->stopY = c.Y;
            called->isstopY = true;
            noteMachineCall();
        } else if (std::abs(std::int64_t(c.Y) - h.Y) <= std::abs(std::int64_t(called->stopY) - h.Y)) {
            called->stopY = c.Y;
            noteMachineCall();
        }
    }
}

std::vector<SceneHandle> rangeMarkersOf(const Tower& tower, const std::vector<Coordinates>& cells) {
    std::vector<SceneHandle> markers;
    for (const Coordinates& c : cells) {
        if (!tower.contains(c)) continue;
        const Field& f = tower.at(c);
        if (f.draw && f.range != NoSceneObject) markers.push_back(f.range);
    }
    return markers;
}

std::vector<SceneHandle> clearRange(Tower& tower, std::vector<Coordinates>& activated) {
    std::vector<SceneHandle> markers = rangeMarkersOf(tower, activated);
    for (const Coordinates& c : activated) {
        if (!tower.contains(c)) continue;
        Field& f = tower.at(c);
        f.isRangeSet = false;
        if (!f.ElevatorPanel) continue;
        if (ElevatorControl* called = defaultStopControl(tower, *f.ElevatorPanel)) {
            called->stopY = 0;
            called->isstopY = false;
        }
    }
    activated = {};
    return markers;
}

}  // namespace game
