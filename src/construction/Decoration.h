// The decoration catalogue as data (the plant templates by name, so the
// scene side resolves them later) and the plant choices that cell decoding
// stores in the cells: a tree sized to the free height above a target point,
// a flower for special points and the end. Draws from the tower's shared
// random source. Places nothing in the scene.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Tower.h"

namespace game {

// One catalogue entry: the plant's template name and its size class.
struct objectTOdraw {
    std::string draw;
    float scale = 1.0f;
};

struct DecorationCatalogue {
    std::vector<objectTOdraw> listOfdraw;     // list numbers 0 and 1: bushes, mushrooms
    std::vector<objectTOdraw> listOfdrawC_2;  // trees for growing free height ...
    std::vector<objectTOdraw> listOfdrawC_3;
    std::vector<objectTOdraw> listOfdrawC_4;
    std::vector<objectTOdraw> listOfdrawC_5;  // ... up to open sky

    // The list a choice's list number selects; listOfdraw for 0, 1 and any
    // number outside 0 to 5 (whose choice then places the first flower).
    const std::vector<objectTOdraw>& listFor(std::int32_t listNumber) const;
};

// Builds the catalogue in its fixed order (the order fixes what an index means).
DecorationCatalogue setLists();

// The tree choice {list number, index} for a target point at (y, x, z).
std::array<std::int32_t, 2> setTreeObject(const Tower& tower, const DecorationCatalogue& catalogue, std::int32_t y,
                                          std::int32_t x, std::int32_t z);

// A flower index, drawn over the size of listOfdrawC_5 and stored with list
// number 0, so it picks one of the first bushes; the cell does not matter.
std::int32_t setFlowerObject(const DecorationCatalogue& catalogue);

}  // namespace game
