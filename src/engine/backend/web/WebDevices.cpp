// The web backend's default devices (see WebDevices.h).
#include "engine/backend/web/WebDevices.h"

namespace engine {

std::unique_ptr<Renderer> makeWebRenderer() { return nullptr; }

std::unique_ptr<AudioDevice> makeWebAudio() { return nullptr; }

}  // namespace engine
