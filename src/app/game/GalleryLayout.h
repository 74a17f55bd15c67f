// Where the gallery puts each template on screen: a grid sized to the screen
// (about as many columns as the screen's shape allows), each cell a picture
// area with a name strip below it. Pure arithmetic, shared with the test that
// checks the gallery's frame. Must not touch scene objects.
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace game {

struct GalleryLayout {
    int columns = 1;
    int rows = 1;
    float cellWidth = 0.0f;   // pixels
    float cellHeight = 0.0f;
    float labelHeight = 0.0f;  // the name strip at the bottom of each cell
    float top = 0.0f;          // pixel row (lower-left origin) where the grid starts

    // Cell `index` (row by row from the top left), whole, in screen pixels.
    engine::Rect cell(int index) const;
    engine::Rect picture(int index) const;
    engine::Rect label(int index) const;
};

GalleryLayout layoutGallery(int itemCount, int screenWidth, int screenHeight);

// The templates the gallery shows, in order: pieces and markers, then plants.
std::vector<std::string> galleryItems();

}  // namespace game
