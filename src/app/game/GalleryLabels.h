// The gallery's name labels: one interface text under each exhibit, on a
// constant-pixel canvas laid out with the gallery's grid. Must not place
// exhibits.
#pragma once

#include "app/game/GalleryLayout.h"
#include "engine/SceneManager.h"

#include <string>
#include <vector>

namespace game {

void addGalleryLabels(engine::SceneBuild& build, const GalleryLayout& layout, const std::vector<std::string>& names);

}  // namespace game
