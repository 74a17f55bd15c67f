// The consistency checks of a read tower (see the header).
#include "persistence/TowerConsistency.h"

#include <string>

namespace game {
namespace {

// Walks a read tower and stops at the first value that would break a later lookup. Checker holds
// the tower by reference and keeps one message; each of its checks returns false only after that
// message is set, and the callers chain the checks with &&, so the first failure is the one
// reported. findTowerInconsistency goes through the single cells, the point and machine lists, the
// whole grid and then the dead ends. A machine reached from several places is checked again at
// each, since no record of visited ones is kept.
std::string text(const Coordinates& c) {
    return "(x " + std::to_string(c.X) + ", y " + std::to_string(c.Y) + ", z " + std::to_string(c.Z) + ")";
}

class Checker {
public:
    explicit Checker(const Tower& t) : t_(t) {}
    std::string problem;

    bool cell(const Coordinates& c, const char* what) {
        if (t_.contains(c)) return true;
        problem = std::string(what) + " " + text(c) + " lies outside the tower";
        return false;
    }
    // A null reference passes: it means there is no such cell, so nothing will be looked up.
    bool cell(const CoordinatesRef& c, const char* what) { return !c || cell(*c, what); }

    bool index(std::int32_t i, std::size_t size, const char* what) {
        // A machine without stops may keep the index 0, though no stop stands behind it. With 3
        // stops 0 to 2 pass; the sign is tested before the cast, which would turn -1 into a huge
        // number.
        if ((size == 0 && i == 0) || (i >= 0 && static_cast<std::size_t>(i) < size)) return true;
        problem = std::string(what) + " " + std::to_string(i) + " is not a stop of its machine";
        return false;
    }

    bool machine(const ElevatorControlRef& m) {
        if (!m) return true;
        // A missing stop list counts as empty, so both stop numbers of such a machine must be 0.
        const std::size_t stops = m->ElevatorStops ? m->ElevatorStops->size() : 0;
        if (!index(m->thisNrInElevatorStops, stops, "thisNrInElevatorStops") ||
            !index(m->defaultNrInElevatorStops, stops, "defaultNrInElevatorStops") ||
            !cell(m->ElevatorControlCoordinates, "a machine's cell") ||
            !cell(m->DefaultPositionCoordinates, "a machine's default position") ||
            !cell(m->nirestWaterPool, "a machine's pool"))
            return false;
        if (!m->ElevatorStops) return true;
        // The entries are dereferenced directly, so a reader must not leave a null stop in the
        // list; the stream reader refuses one.
        for (const auto& s : *m->ElevatorStops) {
            if (!cell(s->coordinates, "a stop")) return false;
        }
        return true;
    }

    bool machines(const std::vector<ElevatorControlRef>& list) {
        for (const auto& m : list) {
            if (!machine(m)) return false;
        }
        return true;
    }

    bool points(const std::vector<TopPoint>& list) {
        for (const TopPoint& p : list) {
            if (!cell(p.coordonates, "a point")) return false;
        }
        return true;
    }

    bool plant(const std::vector<std::int32_t>& choice) {
        // Empty means that no plant was chosen.
        if (choice.empty() || choice.size() == 2) return true;
        problem = "a plant choice holds " + std::to_string(choice.size()) + " numbers instead of two";
        return false;
    }

    bool cells() {
        for (std::size_t i = 0; i < t_.TowerMatrix.size(); ++i) {
            // Undoes the grid's flat order, in which z runs fastest, then x, then y. With X 3 and
            // Z 2, index 17 gives z 1, x 8 % 3 = 2 and y 17 / 6 = 2, and back (2 * 3 + 2) * 2 + 1
            // = 17.
            const std::int32_t z = static_cast<std::int32_t>(i % static_cast<std::size_t>(t_.Z));
            const std::int32_t x = static_cast<std::int32_t>((i / static_cast<std::size_t>(t_.Z)) % static_cast<std::size_t>(t_.X));
            const std::int32_t y = static_cast<std::int32_t>(i / (static_cast<std::size_t>(t_.Z) * static_cast<std::size_t>(t_.X)));
            const Field& f = t_.TowerMatrix(y, x, z);
            if (!machine(f.ElevatorPanel) || !machine(f.HorizontalPanel) || !plant(f.flower) || !plant(f.flower2))
                return false;
        }
        return true;
    }

private:
    const Tower& t_;
};

}  // namespace

std::string findTowerInconsistency(const Tower& tower) {
    Checker c(tower);
    bool ok = c.cell(tower.Start, "the start") && c.cell(tower.End, "the end") &&
              c.cell(tower.heroPosition, "the hero's cell") && c.points(tower.topTargetPoints) &&
              c.points(tower.topSpecialPoints) && c.machines(tower.DefaultElevatorStarts) &&
              c.machines(tower.StationaryElevators) && c.machines(tower.HorizontalElevators) &&
              c.machines(tower.ElevatorControls) && c.cells();
    // After a failure the && skips the remaining cells, so the first message is not overwritten.
    for (const CoordinatesRef& top : tower.TopList) ok = ok && c.cell(top, "a dead end");
    return ok ? std::string() : c.problem;
}

}  // namespace game
