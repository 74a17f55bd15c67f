// The interface pass as vertex data: every quad becomes two triangles in
// screen pixels, cut to its clip rectangle (with texture coordinates cut to
// match), and consecutive quads with the same texture share one draw call.
// Pure data: must not call GL.
#pragma once

#include "engine/DrawBatching.h"
#include "engine/RenderList.h"

#include <cstddef>
#include <vector>

namespace engine {

inline constexpr std::size_t kUiVertexFloats = 8;  // 2 position, 2 uv, 4 colour

struct UiBatch {
    const Texture* texture = nullptr;  // null: plain colour
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

// Quads are clipped and batched by the engine's rule (clipUiQuad in
// engine/DrawBatching.h), which the headless backend counts by.
// Refills `batches` and `vertices` (six vertices per visible quad).
void buildUiBatches(const std::vector<UiQuad>& quads, std::vector<UiBatch>& batches, std::vector<float>& vertices);

}  // namespace engine
