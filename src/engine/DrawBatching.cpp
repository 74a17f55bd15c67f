// Counting draw calls the way the renderers group them. Must not draw.
#include "engine/DrawBatching.h"

#include <algorithm>

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

bool drawsSomething(const DrawItem& item) {
    return item.mesh != nullptr && !item.mesh->indices(item.subMesh).empty();
}

bool drawsSomething(const SilhouetteItem& item) {
    return item.mesh != nullptr && !item.mesh->indices(item.subMesh).empty();
}

DrawRunKey drawRunKey(const DrawItem& item) {
    // A scale of (-1, 1, 1) has determinant -1 and counts as mirrored; (-1, -1, 1) gives +1 and
    // can share a run with unmirrored items.
    return DrawRunKey{item.mesh, item.subMesh, item.material, glm::determinant(glm::mat3(item.world)) < 0.0f,
                      item.silhouetted};
}

SilhouetteRunKey silhouetteRunKey(const SilhouetteItem& item) {
    return SilhouetteRunKey{item.mesh, item.subMesh, item.color, glm::determinant(glm::mat3(item.world)) < 0.0f};
}

bool clipUiQuad(const UiQuad& quad, Rect& rect, Vec4& uvRect) {
    rect = quad.rect;
    uvRect = quad.uvRect;
    // Written as negated comparisons so that a NaN extent is rejected along with zero and negative
    // ones. Both outputs are already overwritten by then, even when the answer is false.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return false;
    if (!quad.clipped) return true;
    const float x0 = std::max(rect.x, quad.clip.x);
    const float y0 = std::max(rect.y, quad.clip.y);
    const float x1 = std::min(rect.x + rect.width, quad.clip.x + quad.clip.width);
    const float y1 = std::min(rect.y + rect.height, quad.clip.y + quad.clip.height);
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const Rect& r = quad.rect;
    const Vec4& uv = quad.uvRect;
    // Texture coordinates shrink in proportion to the cut, measured against the unclipped
    // rectangle. With x 10, width 100 and a clip from 35 to 200, x0 is 35 and x1 is 110, so u from
    // 0 to 1 becomes 0.25 to 1.
    uvRect = Vec4(lerp(uv.x, uv.z, (x0 - r.x) / r.width), lerp(uv.y, uv.w, (y0 - r.y) / r.height),
                  lerp(uv.x, uv.z, (x1 - r.x) / r.width), lerp(uv.y, uv.w, (y1 - r.y) / r.height));
    rect = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

FrameStats batchedFrameStats(const RenderList& list) {
    FrameStats s;
    s.drawItems = list.items.size();
    s.uiQuads = list.uiQuads.size();
    bool inRun = false;
    DrawRunKey run;
    for (const DrawItem& item : list.items) {
        // Skipped before the key is compared, so an empty item between two equal ones does not
        // split their run. Items A, A, B, A count as three calls, since only neighbours are
        // merged.
        if (!drawsSomething(item)) continue;
        const DrawRunKey key = drawRunKey(item);
        if (!inRun || key != run) ++s.drawCalls;
        inRun = true;
        run = key;
        s.triangles += item.mesh->triangleCount(item.subMesh);
    }
    bool inSilhouetteRun = false;
    SilhouetteRunKey silhouetteRun;
    for (const SilhouetteItem& item : list.silhouettes) {
        if (!drawsSomething(item)) continue;
        const SilhouetteRunKey key = silhouetteRunKey(item);
        if (!inSilhouetteRun || key != silhouetteRun) ++s.silhouetteCalls;
        inSilhouetteRun = true;
        silhouetteRun = key;
        s.triangles += item.mesh->triangleCount(item.subMesh);
    }
    // drawCalls includes the silhouette calls, so adding silhouetteCalls to it again would count
    // them twice.
    s.drawCalls += s.silhouetteCalls;
    bool inBatch = false;
    const Texture* batchTexture = nullptr;
    for (const UiQuad& quad : list.uiQuads) {
        Rect rect;
        Vec4 uv;
        if (!clipUiQuad(quad, rect, uv)) continue;
        // A null texture is a valid batch key and equals the initial batchTexture; without
        // inBatch, a leading untextured batch would go uncounted.
        if (!inBatch || quad.texture != batchTexture) ++s.drawCalls;
        inBatch = true;
        batchTexture = quad.texture;
        s.triangles += 2;
    }
    return s;
}

}  // namespace engine
