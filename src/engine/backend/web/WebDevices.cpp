// The web backend's default devices (see WebDevices.h).
#include "engine/backend/web/WebDevices.h"

#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/openal/OpenAlAudio.h"
#include "engine/backend/web/WebPage.h"

namespace engine {

std::unique_ptr<Renderer> makeWebRenderer() {
    auto renderer = std::make_unique<GlesRenderer>(GlslDialect::Es300);
    // It still clears the screen, but the player would see nothing else.
    if (!renderer->ok()) reportToPage("error", "This browser could not prepare the game's graphics (shaders).");
    return renderer;
}

// Emscripten's OpenAL plays through Web Audio; its context starts suspended
// until the first gesture (see WebAudioUnlock.h).
std::unique_ptr<AudioDevice> makeWebAudio() { return makeOpenAlAudio(); }

}  // namespace engine
