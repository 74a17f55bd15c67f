// One piece the level builder is to place in a cell, and the stair test's
// answer. Plain data; field order is part of the save-file layout.
#pragma once

#include <optional>
#include <string>

#include "model/Vector3s.h"

namespace game {

struct ObjectToDraw {
    std::optional<std::string> Parent;  // empty: the default parent
    std::string Name;
    Vector3s Rotate;

    ObjectToDraw(std::string name, float rx, float ry, float rz, std::optional<std::string> parent)
        : Parent(std::move(parent)), Name(std::move(name)), Rotate(rx, ry, rz) {}
};

struct ObjectExist {
    bool exist = false;
    std::string type;
    Vector3s Rotate;

    ObjectExist(bool found, float rx, float ry, float rz, std::string shapeType)
        : exist(found), type(std::move(shapeType)), Rotate(rx, ry, rz) {}
};

}  // namespace game
