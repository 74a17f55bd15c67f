// The two visibility rules behind CanBe, written once for every caller: may
// a cell take the road (or a brick) given the cells listed in its lines of
// sight? "Cover": every listed road cell must stay visible from enough other
// sides. "Covered": the cell itself must keep more than enough sides. Each
// rule reports the losses it would cause to a sink, sink(cell, side, from),
// side being an index into VisibleFromMap::Keys or KeyCount for "no side yet";
// a refusal may come after some losses were reported, which the caller then
// drops. The rules read the tower and change nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tower.h"

namespace game::cover {

inline constexpr std::string_view Cover = "COVER";
inline constexpr std::string_view Covered = "COVERED";

// The number of sides that must stay visible; -1 asks for the default.
inline std::int32_t sidesToKeep(std::int32_t visibledirections) {
    return visibledirections == -1 ? 2 : visibledirections;
}

// The key of the side of `field` on which `other` stands, as seen from the
// viewing side: a cell at lower X stands on the "positiveX" side.
inline std::size_t sideTowards(const Coordinates& other, const Coordinates& field) {
    if (other.X < field.X) return 0;
    if (other.X > field.X) return 1;
    if (other.Z < field.Z) return 2;
    return 3;  // other.Z > field.Z
}

inline bool isInColumn(const Coordinates& r, const Coordinates& field) { return r.X == field.X && r.Z == field.Z; }

// The general record of one loss, as CanBe and IsPossibleToGo answer it.
inline CoverItem makeItem(const Coordinates& c, std::size_t side, std::string_view from) {
    const std::string_view key = side < VisibleFromMap::KeyCount ? VisibleFromMap::Keys[side] : std::string_view();
    return CoverItem{c, std::string(key), std::string(from)};
}

inline bool isAlwaysVisible(const Tower& t, const Coordinates& c) {
    return t.OuterWalls && (c.Y == t.Y - 1 || c.X == 0 || c.X == t.X - 1 || c.Z == 0 || c.Z == t.Z - 1);
}

template <typename Sink>
bool judgeCover(const Tower& t, bool orthodox, const std::vector<Coordinates>& list, const Coordinates& field,
                std::int32_t b, Sink&& sink) {
    for (const Coordinates& r : list) {
        const Field& cell = t.at(r);
        if (isInColumn(r, field)) {
            if (orthodox && cell.Road == 1) return false;
            continue;
        }
        const std::size_t side = sideTowards(r, field);
        const std::int32_t others =
            static_cast<std::int32_t>(cell.VisibleFrom.countTrue()) - (cell.VisibleFrom.valueAt(side) ? 1 : 0);
        if (others < b) return false;
        sink(r, side, Cover);
    }
    return true;
}

template <typename Sink>
bool judgeCovered(const Tower& t, bool orthodox, const std::vector<Coordinates>& list, const Coordinates& field,
                  std::int32_t b, Sink&& sink) {
    if (isAlwaysVisible(t, field)) return true;
    const VisibleFromMap& own = t.at(field).VisibleFrom;
    std::int32_t count = static_cast<std::int32_t>(own.countTrue());
    VisibleFromMap shadow = own;
    // Every listed cell reports the side removed last so far, as the game
    // always has; only the sides actually removed change anything.
    std::size_t lastRemoved = VisibleFromMap::KeyCount;
    for (const Coordinates& r : list) {
        if (isInColumn(r, field)) {
            if (orthodox && t.at(r).Road != 0) return false;
            continue;
        }
        const std::size_t side = sideTowards(r, field);
        if (own.valueAt(side) && shadow.valueAt(side)) {
            shadow.setAt(side, false);
            --count;
            lastRemoved = side;
        }
        sink(field, lastRemoved, Covered);
        if (count <= b) return false;
    }
    return true;
}

}  // namespace game::cover
