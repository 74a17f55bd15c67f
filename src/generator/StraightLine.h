// The cells of a straight segment along one axis, both ends included, from
// `from` to `to`: the cells of a shortcut. Ends that differ on more than one
// axis are not a segment; callers check that first.
#pragma once

#include <cstdlib>
#include <vector>

#include "model/Coordinates.h"

namespace game {

inline std::vector<Coordinates> straightLine(const Coordinates& from, const Coordinates& to) {
    const std::int32_t length = std::abs(to.X - from.X) + std::abs(to.Y - from.Y) + std::abs(to.Z - from.Z);
    const auto unit = [length](std::int32_t delta) { return length == 0 ? 0 : delta / length; };
    std::vector<Coordinates> line;
    line.reserve(static_cast<std::size_t>(length) + 1);
    for (std::int32_t k = 0; k <= length; ++k) {
        line.emplace_back(from.Y + unit(to.Y - from.Y) * k, from.X + unit(to.X - from.X) * k,
                          from.Z + unit(to.Z - from.Z) * k);
    }
    return line;
}

}  // namespace game
