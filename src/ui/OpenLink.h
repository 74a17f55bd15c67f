// Hands a link to the system through the platform and moves on: the
// screens never wait for or check the outcome, but a refused or failed link
// is reported on the error stream so that it is not lost silently.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

void openLinkAndForget(engine::Engine* engine, const std::string& link);

}  // namespace game
