// The drawing half of a backend: draws one frame's render list. Must not keep
// pointers from the list past the call; GPU copies of meshes and textures are
// keyed by object and refreshed when their version changes.
#pragma once

#include "engine/RenderList.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const RenderList& list) = 0;
    // What the last draw issued (draw calls, triangles).
    virtual FrameStats lastStats() const = 0;
};

}  // namespace engine
