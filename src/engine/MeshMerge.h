// Merging many meshes, each with its local-to-world matrix, into one mesh:
// positions by the matrix, normals by its inverse transpose, triangle winding
// flipped for mirroring matrices. Must not touch scene objects; callers gather
// the entries and place the result.
#pragma once

#include "engine/Material.h"
#include "engine/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

struct MergeEntry {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    Mat4 matrix{1.0f};
    // Only used by mergeByMaterial.
    std::shared_ptr<Material> material;
};

// Every entry's sub-mesh into one mesh with a single sub-mesh. Entries with no
// mesh or a missing sub-mesh are skipped. Uvs and colours are kept when every
// contributing mesh has them (otherwise filled with zero / white).
Mesh mergeIntoOne(const std::vector<MergeEntry>& entries);

struct MergedByMaterial {
    Mesh mesh;  // one sub-mesh per material, in order of first appearance
    std::vector<std::shared_ptr<Material>> materials;
};
// Entries grouped by material: one sub-mesh per distinct material.
MergedByMaterial mergeByMaterial(const std::vector<MergeEntry>& entries);

}  // namespace engine
