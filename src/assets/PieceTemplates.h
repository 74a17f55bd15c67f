// The templates of every piece, marker, machine, the hero and the plants,
// registered ready-made as "Prefabs/" + name (and the plants' meshes for the
// sizes they grow to), so the game can add its own components (the cell
// component, the hero, the machines) to the very template objects after
// registration and every copy carries them. Must not add game components:
// the assets know nothing of the game's rules.
//
// Layouts the game relies on:
//   - tappable templates (range markers, gifts, "CLICABLEarea") hold their
//     box collider on a child named "Collider" of the root, which is the
//     object that gets the cell component;
//   - "Magnes": children "magesObject" (the part whose material shows the
//     state, Materials/Black at first) and "effect" (the glow, inactive);
//   - "Zapadnia", "BasenZapadnia": children "ZapadniaObject" (the flap,
//     hinged on its local z axis; -90 degrees opens it) and "Sound";
//   - "ENDflatGround": children "toxic" (idle look, active) and
//     "spectacular" (finale look, inactive);
//   - "Hero": child "takeEffect" (the pick-up sparkle, inactive);
//   - "CLICABLEarea": no mesh of its own; its collider stands in front of a
//     stop's range marker, so a tap where the cabin stands hits the cabin.
#pragma once

#include "engine/AssetRegistry.h"

#include <string>
#include <vector>

namespace game {

std::string prefabPath(const std::string& name);
// The mesh of plant `plant` made for `scale` times its size (one for each of
// its grownSizes(), to the nearest whole size); the template shows the mesh
// made for its own size.
std::string grownPlantMeshPath(const std::string& plant, float scale);
// Every piece, marker, machine and hero template (plants not included).
std::vector<std::string> pieceTemplateNames();
void registerPieceTemplates(engine::AssetRegistry& assets);
void registerPlantTemplates(engine::AssetRegistry& assets);

}  // namespace game
