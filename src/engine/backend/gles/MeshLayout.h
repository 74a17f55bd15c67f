// How a mesh is laid out for the GPU: one interleaved vertex array (position,
// normal, uv, colour) and the sub-meshes' index ranges in one index array.
// Pure data: must not call GL, so it is testable without a context.
#pragma once

#include "engine/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr std::size_t kMeshVertexFloats = 12;  // 3 position, 3 normal, 2 uv, 4 colour

struct SubMeshRange {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

struct MeshLayout {
    std::vector<float> vertices;         // kMeshVertexFloats per vertex
    std::vector<std::uint32_t> indices;  // every sub-mesh, one after another
    std::vector<SubMeshRange> subMeshes;
};

// Missing attributes get neutral values: normal up, uv 0, colour white.
MeshLayout layoutMesh(const Mesh& mesh);

}  // namespace engine
