// The materials of the game, registered as "Materials/" + name. Piece
// materials are white and let the meshes' vertex colours show, so a piece
// looks the same standing alone and merged into a floor group. Must not make
// meshes or templates.
#pragma once

#include "engine/AssetRegistry.h"

#include <string>
#include <vector>

namespace game {

namespace materials {
// Names the game's rules use.
inline constexpr const char* kRed = "Red";            // range marker: cabin elsewhere; magnet on
inline constexpr const char* kGreen = "Green";        // range marker: reachable
inline constexpr const char* kBlack = "Black";        // magnet off
inline constexpr const char* kBlueTree = "Blue_Tree"; // merged plant groups
inline constexpr const char* kMobileBlock = "MobileBlock";
inline constexpr const char* kMobileWall = "MobileWall";
inline constexpr const char* kMobileWater = "MobileWater";
// The pieces' own.
inline constexpr const char* kPiece = "Piece";
inline constexpr const char* kWater = "Water";
inline constexpr const char* kFoam = "Foam";
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kLaser = "Laser";
}  // namespace materials

std::string materialPath(const std::string& name);
std::vector<std::string> materialNames();
void registerMaterials(engine::AssetRegistry& assets);
// The registered material of that short name (null when missing).
std::shared_ptr<engine::Material> material(engine::AssetRegistry& assets, const std::string& name);

}  // namespace game
