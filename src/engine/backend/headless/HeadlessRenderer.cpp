// Counting what would be drawn. Must not call any graphics API.
#include "engine/backend/headless/HeadlessRenderer.h"

#include "engine/DrawBatching.h"

namespace engine {

void HeadlessRenderer::draw(const RenderList& list) {
    last_ = batchedFrameStats(list);
    ++frames_;
}

}  // namespace engine
