// Grouping a render list's world items into draw calls: consecutive items
// with the same mesh, sub-mesh, material and handedness are one instanced
// call (the list is already sorted so that such items sit together, and
// transparent ones keep their back-to-front order); the silhouettes group
// the same way by colour. Also the per-instance data those calls read. Pure
// data: must not call GL.
#pragma once

#include "engine/RenderList.h"

#include <cstddef>
#include <vector>

namespace engine {

struct DrawRun {
    std::size_t firstInstance = 0;  // index into the instance data
    std::size_t instanceCount = 0;
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;  // null: the default white lit material
    bool mirrored = false;               // negative determinant: winding flips
    bool silhouetted = false;            // drawn after the silhouette pass
};

struct SilhouetteRun {
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    Vec4 color{1.0f};
    bool mirrored = false;
};

// Per instance: the model matrix (16 floats, by column) then the normal
// matrix (9 floats, by column).
inline constexpr std::size_t kInstanceFloats = 25;

// Refills `runs` and `instances` from the items; items without a mesh or
// with an empty sub-mesh are left out.
void buildDrawRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& runs, std::vector<float>& instances);
// Refills `runs` from the silhouettes, appending their instances after
// those already in `instances` (one upload serves both passes).
void appendSilhouetteRuns(const std::vector<SilhouetteItem>& items, std::vector<SilhouetteRun>& runs,
                          std::vector<float>& instances);

}  // namespace engine
