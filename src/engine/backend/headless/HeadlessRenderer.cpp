// Counting what would be drawn. Must not call any graphics API.
#include "engine/backend/headless/HeadlessRenderer.h"

namespace engine {

void HeadlessRenderer::draw(const RenderList& list) {
    last_ = list.stats();
    ++frames_;
}

}  // namespace engine
