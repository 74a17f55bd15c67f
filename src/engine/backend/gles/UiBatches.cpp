// Interface quads to triangles. Must not call GL.
#include "engine/backend/gles/UiBatches.h"

namespace engine {

namespace {

void appendCorner(float x, float y, float u, float v, const Vec4& c, std::vector<float>& out) {
    const float vertex[kUiVertexFloats] = {x, y, u, v, c.r, c.g, c.b, c.a};
    out.insert(out.end(), vertex, vertex + kUiVertexFloats);
}

// `uv` carries the texture corner of (r.x, r.y) in x, y and that of the opposite corner in z, w.
// The triangles share the diagonal between those two corners, so both are written twice and no
// index buffer is needed.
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

void buildUiBatches(const std::vector<UiQuad>& quads, std::vector<UiBatch>& batches, std::vector<float>& vertices) {
    batches.clear();
    vertices.clear();
    for (const UiQuad& quad : quads) {
        Rect rect;
        Vec4 uv;
        if (!clipUiQuad(quad, rect, uv)) continue;
        // Only the last batch is compared, which keeps the quads in painting order: textures A, A,
        // B, A give three batches, not two. Clipped-away quads were skipped above and do not break
        // a run. A batch opened after one visible quad starts at 48 / 8 = vertex 6.
        if (batches.empty() || batches.back().texture != quad.texture)
            batches.push_back(UiBatch{quad.texture, vertices.size() / kUiVertexFloats, 0});
        appendQuad(rect, uv, quad.color, vertices);
        batches.back().vertexCount += 6;
    }
}

}  // namespace engine
