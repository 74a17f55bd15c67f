// Names of the fixed layers. Must not allow renaming at run time.
#include "engine/Layers.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};
}  // namespace

int layerFromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < layers::kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view layerName(int layer) {
    if (layer < 0 || layer >= layers::kCount) return {};
    return kNames[layer];
}

}  // namespace engine
