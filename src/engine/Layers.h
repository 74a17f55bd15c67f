// The 32 object layers, their names and masks for ray casts. Must not hold any
// per-scene state: the names are fixed for the whole program.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFx = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kCount = 32;
}  // namespace layers

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a ray cast hits when the caller names no mask: every layer but
// "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << layers::kIgnoreRaycast);

inline constexpr LayerMask maskOf(int layer) { return LayerMask{1} << layer; }

// Layer number of a name ("Default", "TransparentFX", "Ignore Raycast",
// "Water", "UI"), or -1 when no layer has that name.
int layerFromName(std::string_view name);
// Name of a layer; empty for unnamed or out-of-range layers.
std::string_view layerName(int layer);

}  // namespace engine
