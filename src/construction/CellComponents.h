// The game's own components on the asset templates: every individually
// placed template (pieces, machine parts, markers, the hero) carries a cell
// component, so every copy has one for floor drawing and play to fill.
// Plants get theirs when they are placed. Must not place anything.
#pragma once

#include <string_view>

namespace engine {
class AssetRegistry;
}

namespace game {

// Whether the template "Prefabs/" + name carries a cell component. The
// decorations placed under a piece (the start and end grounds) and the
// platform's bridge panel are never given a cell, so they carry none: an
// unset one would cull them by floor 0.
bool carriesCellComponent(std::string_view name);

// Adds a cell component to every such template that has none yet.
void addCellComponents(engine::AssetRegistry& assets);

}  // namespace game
