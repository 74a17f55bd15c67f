// How a mesh is laid out for the GPU: one interleaved vertex array (position,
// normal, uv, colour) and the sub-meshes' index ranges in one index array,
// plus the fingerprint that tells a changed or replaced mesh from the one
// uploaded. Pure data: must not call GL, so it is testable without a context.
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

// What identifies the uploaded state of a mesh. The version alone is not
// enough: a mesh freed and another made at the same address can reach the
// same version number, so sizes and the vertex storage are compared too.
struct MeshFingerprint {
    std::uint64_t version = 0;
    std::size_t vertexCount = 0;
    const void* vertexStorage = nullptr;
    std::size_t subMeshCount = 0;
    std::size_t triangleCount = 0;
    bool operator==(const MeshFingerprint&) const = default;
};

MeshFingerprint fingerprintOf(const Mesh& mesh);

}  // namespace engine
