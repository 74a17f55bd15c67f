// Interface quads to triangles. Must not call GL.
#include "engine/backend/gles/UiBatches.h"

#include <algorithm>

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void appendCorner(float x, float y, float u, float v, const Vec4& c, std::vector<float>& out) {
    const float vertex[kUiVertexFloats] = {x, y, u, v, c.r, c.g, c.b, c.a};
    out.insert(out.end(), vertex, vertex + kUiVertexFloats);
}

void appendQuad(const Rect& r, const Vec4& uv, const Vec4& color, std::vector<float>& out) {
    const float x1 = r.x + r.width;
    const float y1 = r.y + r.height;
    appendCorner(r.x, r.y, uv.x, uv.y, color, out);
    appendCorner(x1, r.y, uv.z, uv.y, color, out);
    appendCorner(x1, y1, uv.z, uv.w, color, out);
    appendCorner(r.x, r.y, uv.x, uv.y, color, out);
    appendCorner(x1, y1, uv.z, uv.w, color, out);
    appendCorner(r.x, y1, uv.x, uv.w, color, out);
}

}  // namespace

bool clipUiQuad(const UiQuad& quad, Rect& rect, Vec4& uvRect) {
    rect = quad.rect;
    uvRect = quad.uvRect;
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return false;
    if (!quad.clipped) return true;
    const float x0 = std::max(rect.x, quad.clip.x);
    const float y0 = std::max(rect.y, quad.clip.y);
    const float x1 = std::min(rect.x + rect.width, quad.clip.x + quad.clip.width);
    const float y1 = std::min(rect.y + rect.height, quad.clip.y + quad.clip.height);
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const Rect& r = quad.rect;
    const Vec4& uv = quad.uvRect;
    uvRect = Vec4(lerp(uv.x, uv.z, (x0 - r.x) / r.width), lerp(uv.y, uv.w, (y0 - r.y) / r.height),
                  lerp(uv.x, uv.z, (x1 - r.x) / r.width), lerp(uv.y, uv.w, (y1 - r.y) / r.height));
    rect = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void buildUiBatches(const std::vector<UiQuad>& quads, std::vector<UiBatch>& batches, std::vector<float>& vertices) {
    batches.clear();
    vertices.clear();
    for (const UiQuad& quad : quads) {
        Rect rect;
        Vec4 uv;
        if (!clipUiQuad(quad, rect, uv)) continue;
        if (batches.empty() || batches.back().texture != quad.texture)
            batches.push_back(UiBatch{quad.texture, vertices.size() / kUiVertexFloats, 0});
        appendQuad(rect, uv, quad.color, vertices);
        batches.back().vertexCount += 6;
    }
}

}  // namespace engine
