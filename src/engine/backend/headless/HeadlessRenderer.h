// Renderer that draws nothing: it records the statistics of every list it is
// given, so tests and benchmarks can count draw calls. Must not call any
// graphics API.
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
