// Counting a render list. Must not draw.
#include "engine/RenderList.h"

namespace engine {

// Clearing a vector keeps its capacity, so refilling the same list each frame can reuse the
// storage. clearColor and viewportPixels are left as they were.
void RenderList::clear() {
    hasCamera = false;
    view = projection = Mat4(1.0f);
    light = LightInfo{};
    items.clear();
    silhouettes.clear();
    uiQuads.clear();
    drawersVisited = 0;
}

FrameStats RenderList::stats() const {
    FrameStats s;
    s.drawItems = items.size();
    s.drawCalls = items.size();
    for (const DrawItem& item : items)
        if (item.mesh != nullptr) s.triangles += item.mesh->triangleCount(item.subMesh);
    for (const SilhouetteItem& item : silhouettes)
        if (item.mesh != nullptr) s.triangles += item.mesh->triangleCount(item.subMesh);
    s.silhouetteCalls = silhouettes.size();
    s.drawCalls += silhouettes.size();
    s.uiQuads = uiQuads.size();
    // A quad counts as two triangles, even when its clip rectangle hides part of it.
    s.triangles += uiQuads.size() * 2;
    const Texture* batchTexture = nullptr;
    for (std::size_t i = 0; i < uiQuads.size(); ++i) {
        // Textures A, A, B, A give three calls. The i == 0 test counts a first quad without
        // texture, which would otherwise match the initial null.
        if (i == 0 || uiQuads[i].texture != batchTexture) ++s.drawCalls;
        batchTexture = uiQuads[i].texture;
    }
    return s;
}

}  // namespace engine
