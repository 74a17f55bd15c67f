// Small hand-built towers for the decoding and machine tests: a grid whose
// cells are set one by one, so each test shows the layout that its rule
// needs. Road cells are drawn, transit and numbered (not the "-1" of cells
// the walk never reached).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Tower.h"

namespace game::testing {

inline std::unique_ptr<Tower> emptyTower(std::int32_t floors, std::int32_t width = 5, std::int32_t depth = 5) {
    return std::make_unique<Tower>(width, floors, depth, true, true, 2);
}

// A walkable road cell.
inline Field& road(Tower& t, std::int32_t y, std::int32_t x, std::int32_t z, std::int32_t number = 5) {
    Field& f = t.TowerMatrix(y, x, z);
    f.Road = 1;
    f.isTransit = true;
    f.Number = number;
    return f;
}

// A transit cell inside a vertical shortcut, which the walk did not number.
inline Field& shaft(Tower& t, std::int32_t y, std::int32_t x, std::int32_t z) {
    Field& f = t.TowerMatrix(y, x, z);
    f.isTransit = true;
    f.SpecialFunction.SHORT = true;
    return f;
}

inline std::vector<std::string> names(const Field& f) {
    std::vector<std::string> out;
    for (const ObjectToDraw& o : f.ObjectsToDraw) out.push_back(o.Name);
    return out;
}

// "Name@angle" for every piece, with "^" marking the clickable parent.
inline std::vector<std::string> piecesOf(const Field& f) {
    std::vector<std::string> out;
    for (const ObjectToDraw& o : f.ObjectsToDraw)
        out.push_back(o.Name + "@" + std::to_string(static_cast<int>(o.Rotate.y)) + (o.Parent ? "^" : ""));
    return out;
}

}  // namespace game::testing
