// The rule by which a render list becomes draw calls, shared by every
// renderer so that what the headless backend counts is what the GL renderer
// issues for the same frame: consecutive world items with the same mesh,
// sub-mesh, material and handedness are one instanced call (items without a
// mesh or with an empty sub-mesh draw nothing; a silhouetted item never
// shares a call with one that is not, as the silhouette pass runs between
// them), consecutive silhouettes of one mesh, sub-mesh, colour and
// handedness are one call of the silhouette pass, and consecutive interface
// quads with the same texture are one batch (quads clipped away or without
// area draw nothing). Pure data: must not call a graphics API.
#pragma once

#include "engine/RenderList.h"

namespace engine {

// What must stay the same for world items to share one draw call.
struct DrawRunKey {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    bool mirrored = false;  // negative determinant: the winding flips
    bool silhouetted = false;

    bool operator==(const DrawRunKey& other) const {
        return mesh == other.mesh && subMesh == other.subMesh && material == other.material &&
               mirrored == other.mirrored && silhouetted == other.silhouetted;
    }
    bool operator!=(const DrawRunKey& other) const { return !(*this == other); }
};

// What must stay the same for silhouettes to share one draw call.
struct SilhouetteRunKey {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    Vec4 color{1.0f};
    bool mirrored = false;

    bool operator==(const SilhouetteRunKey& other) const {
        return mesh == other.mesh && subMesh == other.subMesh && color == other.color && mirrored == other.mirrored;
    }
    bool operator!=(const SilhouetteRunKey& other) const { return !(*this == other); }
};

// The item has a mesh whose sub-mesh has triangles.
bool drawsSomething(const DrawItem& item);
bool drawsSomething(const SilhouetteItem& item);
DrawRunKey drawRunKey(const DrawItem& item);
SilhouetteRunKey silhouetteRunKey(const SilhouetteItem& item);

// The part of `quad` inside its clip rectangle, with uvRect adjusted; false
// when nothing of it is left (or it has no area).
bool clipUiQuad(const UiQuad& quad, Rect& rect, Vec4& uvRect);

// The figures a batching renderer reports for the list: its draw calls
// (world runs, silhouette runs and interface batches) and the triangles
// they draw.
FrameStats batchedFrameStats(const RenderList& list);

}  // namespace engine
