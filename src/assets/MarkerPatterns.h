// The patterns of the red and green marker materials. The two markers differ
// in shape as well as colour (a cross for "not now", a ring for "go"), so a
// colour-blind player can tell them apart. Must not register anything.
#pragma once

#include "engine/Texture.h"

#include <memory>

namespace game {

// White with darker marks; the corner texel stays plain white so meshes
// that use the material without patterned texture coordinates show its
// colour only.
std::shared_ptr<engine::Texture> crossPattern();
std::shared_ptr<engine::Texture> ringPattern();

}  // namespace game
