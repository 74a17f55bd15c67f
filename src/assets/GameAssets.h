// The one call that fills the asset registry with the game's own content:
// materials, piece and plant templates and button images. Sounds are made
// by the SoundBank, since the registry has no shelf for them. Must not place
// anything in a scene.
#pragma once

#include "engine/AssetRegistry.h"

namespace game {

void registerGameAssets(engine::AssetRegistry& assets);

}  // namespace game
