// Gallery grid arithmetic.
#include "app/game/GalleryLayout.h"

#include "assets/PieceTemplates.h"
#include "assets/PlantCatalogue.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Rect GalleryLayout::cell(int index) const {
    // Rows count downwards while y grows upwards, hence the subtraction from `top`. With 6
    // columns, index 7 is column 1, row 1: its lower edge lies two cell heights below the top.
    int column = index % columns, row = index / columns;
    return engine::Rect{float(column) * cellWidth, top - float(row + 1) * cellHeight, cellWidth, cellHeight};
}

engine::Rect GalleryLayout::picture(int index) const {
    engine::Rect c = cell(index);
    return engine::Rect{c.x, c.y + labelHeight, c.width, c.height - labelHeight};
}

engine::Rect GalleryLayout::label(int index) const {
    engine::Rect c = cell(index);
    return engine::Rect{c.x, c.y, c.width, labelHeight};
}

// For 50 items at 1080 x 1920, sqrt(50 * 1080 / 1920) = 5.3 gives 6 columns, then 9 rows of cells
// 180 wide and 213.3 high; a fifth of that height is 42.7, clamped to 40. Counts and sizes below 1
// are raised to 1, so no division is by zero.
GalleryLayout layoutGallery(int itemCount, int screenWidth, int screenHeight) {
    GalleryLayout g;
    const int n = std::max(itemCount, 1);
    const float w = float(std::max(screenWidth, 1)), h = float(std::max(screenHeight, 1));
    // Roughly square cells: columns / rows follows the screen's shape.
    g.columns = std::max(1, int(std::ceil(std::sqrt(float(n) * w / h))));
    // Rounds up, so a last row that is only partly filled still gets its place.
    g.rows = (n + g.columns - 1) / g.columns;
    g.cellWidth = w / float(g.columns);
    g.cellHeight = h / float(g.rows);
    g.labelHeight = std::clamp(g.cellHeight * 0.2f, 12.0f, 40.0f);
    g.top = h;
    return g;
}

std::vector<std::string> galleryItems() {
    std::vector<std::string> items = pieceTemplateNames();
    for (const std::string& plant : plantNames()) items.push_back(plant);
    return items;
}

}  // namespace game
