// The plain description of one frame that a backend's renderer draws: camera
// matrices, the sun, world draw items sorted into few draw calls, then screen-
// space interface quads. Must not own assets: pointers are valid for the frame
// in which the list was built.
#pragma once

#include "engine/Material.h"
#include "engine/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawItem {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    Mat4 world{1.0f};
    bool silhouetted = false;  // its drawer shows a silhouette where it is hidden
};

// One sub-mesh drawn again in a flat colour, only where something nearer
// was drawn before it: the hidden part of a silhouetted item.
struct SilhouetteItem {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    Mat4 world{1.0f};
    Vec4 color{1.0f};
};

// A textured, tinted rectangle in screen pixels (lower-left origin), drawn
// after the world in list order (later on top).
struct UiQuad {
    Rect rect;
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    const Texture* texture = nullptr;     // null: plain colour
    Vec4 color{1.0f};
    // Only the part inside the clip rectangle is drawn (masks, fill amount).
    bool clipped = false;
    Rect clip;
};

struct LightInfo {
    Vec3 direction{0.3f, -1.0f, -0.5f};  // travel direction, unit length
    Vec3 color{1.0f};
    Vec3 ambient{0.35f};
};

struct FrameStats {
    std::size_t drawItems = 0;   // world items in the list
    std::size_t drawCalls = 0;   // world items, silhouettes and interface batches
    std::size_t triangles = 0;
    std::size_t uiQuads = 0;
    std::size_t silhouetteCalls = 0;  // of the draw calls, the silhouette pass's
};

struct RenderList {
    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 viewportPixels{0.0f};
    LightInfo light;
    // Opaque items sorted by material then mesh, the silhouetted ones after
    // the others; transparent items after them, farthest first.
    std::vector<DrawItem> items;
    // Drawn after the opaque items without a silhouette and before the rest,
    // so a silhouette appears only where the scenery hides its item, never
    // where the item hides part of itself: the item is drawn over it after.
    std::vector<SilhouetteItem> silhouettes;
    std::vector<UiQuad> uiQuads;
    // The world's drawers the builder looked at for this list (the live
    // ones: switched on, on active objects), culled or not.
    std::size_t drawersVisited = 0;

    void clear();
    // Counts the list: each item and silhouette is a draw call; consecutive
    // interface quads with the same texture make one.
    FrameStats stats() const;
};

}  // namespace engine
