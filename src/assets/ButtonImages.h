// The interface pictures, drawn in code and registered as sprites named
// "Prefabs/Buttons/" + name: the machine buttons the rules load by name (up,
// upE, OFFup, down, downE, OFFdown, magnes, zapadnia) and the pictures the
// screens use. Must not lay anything out: the screens place the sprites.
#pragma once

#include "engine/AssetRegistry.h"
#include "engine/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

namespace buttons {
inline constexpr const char* kVision = "vision";      // view button: find the hero
inline constexpr const char* kHint = "hint";          // a hint can be had
inline constexpr const char* kHintOff = "hintOFF";    // no hint to be had now
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kSoundOn = "soundON";
inline constexpr const char* kSoundOff = "soundOFF";
inline constexpr const char* kStarsEmpty = "starsEmpty";  // a row of five empty stars
inline constexpr const char* kStarsFull = "starsFull";    // the same row filled (for fill amount)
inline constexpr const char* kNextLevel = "nextLevel";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kShare = "share";            // a wide button the share text sits on
inline constexpr const char* kHintEnd = "hintEnd";        // hint kinds: the road to the end,
inline constexpr const char* kHintPoint = "hintPoint";    // to the next target point,
inline constexpr const char* kHintSpecial = "hintSpecial";  // to the next special point
inline constexpr const char* kClose = "close";
}  // namespace buttons

std::string buttonPath(const std::string& name);
std::vector<std::string> buttonImageNames();
// Draws one picture; null for an unknown name.
std::shared_ptr<engine::Texture> drawButtonImage(const std::string& name);
// Registers every picture as a sprite (made on first use).
void registerButtonImages(engine::AssetRegistry& assets);

}  // namespace game
