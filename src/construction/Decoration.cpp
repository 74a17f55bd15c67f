// The decoration catalogue and the plant choices (see the header).
#include "construction/Decoration.h"

#include <initializer_list>

namespace game {
namespace {

// Free height counted above a point; more than this is treated as open.
constexpr std::int32_t MaxCountedHeight = 6;
// Open sky above the top floor counts as this many extra free floors.
constexpr std::int32_t OpenSkyBonus = 5;

void append(std::vector<objectTOdraw>& list, std::initializer_list<const char*> names, float scale) {
    for (const char* name : names) list.push_back(objectTOdraw{name, scale});
}

// Counts the point's own cell, transit or not, and the cells above it up to the first transit one.
// With 10 floors and y = 8 over free cells, floor 8 gives 1, floor 9 makes it 2 and the sky bonus
// lifts it to 7; a transit cell on floor 9 would leave it at 1.
std::int32_t freeHeightAbove(const Tower& tower, std::int32_t y, std::int32_t x, std::int32_t z) {
    std::int32_t h = 0;
    for (std::int32_t i = 0; y + i < tower.Y && h <= MaxCountedHeight; ++i) {
        const bool transit = tower.TowerMatrix(y + i, x, z).isTransit;
        if (i > 0 && transit) break;
        h += 1;
        if (y + i == tower.Y - 1 && (!transit || i == 0)) h += OpenSkyBonus;
    }
    return h;
}

// Heights 2, 3 and 4 name their own list, 5 and more take list 5, and 1 or less falls back to the
// bushes and mushrooms.
std::int32_t treeListFor(std::int32_t freeHeight) {
    if (freeHeight > 4) return 5;
    if (freeHeight <= 1) return 1;
    return freeHeight;
}

// The list must not be empty, or the upper bound becomes -1. Each call draws from the shared
// source, so adding or reordering calls changes later choices.
std::int32_t drawIndex(std::size_t entries) {
    return Tower::GetRandomInt(0, static_cast<std::int32_t>(entries) - 1);
}

}  // namespace

const std::vector<objectTOdraw>& DecorationCatalogue::listFor(std::int32_t listNumber) const {
    switch (listNumber) {
        case 2: return listOfdrawC_2;
        case 3: return listOfdrawC_3;
        case 4: return listOfdrawC_4;
        case 5: return listOfdrawC_5;
        default: return listOfdraw;
    }
}

DecorationCatalogue setLists() {
    DecorationCatalogue c;
    append(c.listOfdraw,
           {"Bush_01a", "Bush_01b", "Bush_02a", "Bush_02b", "Bush_03a", "Bush_03b", "Bush_03c", "Bush_04", "Bush_05",
            "Bush_06a", "Bush_06b"},
           0.7f);
    append(c.listOfdraw, {"Mushroom_01a", "Mushroom_02a", "Mushroom_03a", "Mushroom_01b"}, 1.0f);
    append(c.listOfdraw, {"Mushroom_02b", "Mushroom_03b"}, 0.5f);
    append(c.listOfdrawC_5,
           {"Blue_Tree_05c", "Blue_Tree_06a", "Blue_Tree_06b", "Blue_Tree_06c", "Blue_Tree_07a", "Blue_Tree_07b",
            "Blue_Tree_07c", "Blue_Tree_09a", "Blue_Tree_09c", "Blue_Tree_10a", "Blue_Tree_10c"},
           0.2f);
    append(c.listOfdrawC_4, {"Blue_Tree_01b", "Blue_Tree_01c", "Blue_Tree_05a", "Blue_Tree_09b", "Blue_Tree_10b"}, 0.25f);
    append(c.listOfdrawC_3, {"Blue_Tree_01a", "Blue_Tree_05b", "Blue_Tree_08c", "Blue_Tree_08d"}, 0.3f);
    // Scale belongs to the entry, so one list can mix sizes: indices 0 and 1 use 0.4, 2 to 6 use
    // 0.5 and 7 to 10 use 0.6.
    append(c.listOfdrawC_2, {"Blue_Tree_03c", "Blue_Tree_08b"}, 0.4f);
    append(c.listOfdrawC_2, {"Blue_Tree_02a", "Blue_Tree_02c", "Blue_Tree_03a", "Blue_Tree_03b", "Blue_Tree_08a"}, 0.5f);
    append(c.listOfdrawC_2, {"Blue_Tree_02b", "Blue_Tree_04a", "Blue_Tree_04b", "Blue_Tree_04c"}, 0.6f);
    return c;
}

std::array<std::int32_t, 2> setTreeObject(const Tower& tower, const DecorationCatalogue& catalogue, std::int32_t y,
                                          std::int32_t x, std::int32_t z) {
    const std::int32_t list = treeListFor(freeHeightAbove(tower, y, x, z));
    return {list, drawIndex(catalogue.listFor(list).size())};
}

// listOfdrawC_5 holds 11 entries, and the first 11 of listOfdraw are the bushes; a longer
// listOfdrawC_5 would let the index reach the mushrooms.
std::int32_t setFlowerObject(const DecorationCatalogue& catalogue) { return drawIndex(catalogue.listOfdrawC_5.size()); }

}  // namespace game
