// Renderer that draws nothing: it records the statistics of every list it is
// given, counted by the batching rule the GL renderer draws by (instanced
// runs, interface batches), so tests and benchmarks read the draw calls a
// window would have made. Must not call any graphics API.
#pragma once

#include "engine/backend/Renderer.h"

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    void draw(const RenderList& list) override;
    FrameStats lastStats() const override { return last_; }
    std::size_t framesDrawn() const { return frames_; }

private:
    FrameStats last_;
    std::size_t frames_ = 0;
};

}  // namespace engine
