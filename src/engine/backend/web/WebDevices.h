// The graphics and sound devices the web backend uses unless told otherwise:
// the shared OpenGL ES 3 renderer on the current WebGL2 context, and the
// OpenAL device on Emscripten's Web Audio OpenAL. Must not create contexts.
#pragma once

#include "engine/backend/AudioDevice.h"
#include "engine/backend/Renderer.h"

#include <memory>

namespace engine {

// Needs a current WebGL2 context; null when the renderer cannot start.
std::unique_ptr<Renderer> makeWebRenderer();
// Without Web Audio: a silent device that follows the frame clock.
std::unique_ptr<AudioDevice> makeWebAudio();

}  // namespace engine
