// The road search (see the header).
#include "play/PathFinding.h"

#include <cstddef>

#include "play/PlayTerms.h"

namespace game {
namespace {

// Depth labels of one search, laid out like the tower grid; 0 = not reached.
class CheckMatrix {
public:
    explicit CheckMatrix(const Tower& tower)
        : width_(tower.X), depth_(tower.Z),
          labels_(static_cast<std::size_t>(tower.Y) * static_cast<std::size_t>(tower.X) *
                      static_cast<std::size_t>(tower.Z),
                  0) {}
    // The index is (Y * width + X) * depth + Z: with width 4 and depth 5, the cell Y 1, X 2, Z 3
    // has index (4 + 2) * 5 + 3 = 33. There is no bounds check, so callers test tower.contains
    // first.
    std::int32_t& operator[](const Coordinates& c) {
        return labels_[(static_cast<std::size_t>(c.Y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(c.X)) *
                           static_cast<std::size_t>(depth_) +
                       static_cast<std::size_t>(c.Z)];
    }

private:
    std::int32_t width_;
    std::int32_t depth_;
    std::vector<std::int32_t> labels_;
};

}  // namespace

RoadStack findRoad(const Tower& tower, const Coordinates& from, const Coordinates& to) {
    RoadStack road;
    if (!tower.contains(from) || !tower.contains(to)) return road;

    CheckMatrix check(tower);
    RoadStack open;
    bool targetFound = false;
    auto expand = [&](const Coordinates& cell) {
        const std::int32_t next = check[cell] + 1;
        for (std::size_t i = 0; i < NeighbourOffsets.size(); ++i) {
            const Coordinates n = neighbourOf(cell, i);
            // A label also means "already pushed", so a cell enters the stack once at most. The
            // start is labelled 1 before the flood and so is not entered again, which is why a
            // search for the start itself finds nothing.
            if (!tower.contains(n) || !tower.at(n).isRangeSet || check[n] != 0) continue;
            open.push(n);
            check[n] = next;
            if (n == to) targetFound = true;
        }
    };

    check[from] = 1;
    expand(from);
    for (int i = 0; !open.empty() && i <= RoadSearchLimit && !targetFound; ++i) {
        // Taking the newest cell first makes labels follow the order of the flood, not the
        // distance from the start.
        const Coordinates e = open.top();
        open.pop();
        expand(e);
    }
    if (!targetFound) return road;

    road.push(to);
    Coordinates current = to;
    std::int32_t label = check[to];
    if (label < 2) return road;
    for (int steps = 0; steps < RoadWalkBackLimit;) {
        ++steps;
        for (std::size_t i = 0; i < NeighbourOffsets.size(); ++i) {
            const Coordinates n = neighbourOf(current, i);
            // Each reached cell got its label from a neighbour labelled one less, so a step back
            // exists. From a target labelled 4 the walk pushes the cells labelled 3, 2 and 1; only
            // the start has label 1, so the road holds 4 cells with the start on top.
            if (!tower.contains(n) || check[n] != label - 1) continue;
            road.push(n);
            current = n;
            label = check[n];
            break;
        }
        if (label < 2) break;
    }
    return road;
}

}  // namespace game
