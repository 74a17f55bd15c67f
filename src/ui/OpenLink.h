// Hands a link to the system through the platform and moves on: the
// screens never wait for what the browser does, but a refused or failed link
// is reported on the error stream so that it is not lost silently, and the
// answer says whether the platform took it (a screen may then say where the
// page is).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

bool openLinkAndForget(engine::Engine* engine, const std::string& link);

}  // namespace game
