// Hand-made vertical machines for the drawing tests: a stop list (highest
// stop first) whose cells hold their per-stop views, as machine assembly
// leaves them, without running decoding.
#pragma once

#include <memory>
#include <vector>

#include "model/Tower.h"

namespace game::testing {

inline ElevatorControlRef machine(Tower& t, const std::vector<Coordinates>& stops, std::int32_t defaultNr = 0) {
    auto list = std::make_shared<ElevatorStopList>();
    for (const Coordinates& c : stops)
        list->push_back(std::make_shared<ElevatorStop>(c.Y, shareCopy(c), false, false, "ELEVATOR"));
    ElevatorControlRef first;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        auto view = std::make_shared<ElevatorControl>(static_cast<std::int32_t>(i), shareCopy(stops[i]), list,
                                                      defaultNr, shareCopy(stops[static_cast<std::size_t>(defaultNr)]));
        t.at(stops[i]).ElevatorPanel = view;
        if (!first) first = view;
    }
    return first;
}

}  // namespace game::testing
