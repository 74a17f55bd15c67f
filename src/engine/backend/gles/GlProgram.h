// Compiling and linking one shader program. Failures are answered as 0 with
// the driver's log on stderr (a broken shader is a build fault worth seeing).
// Must not know which shaders exist.
#pragma once

#include "engine/backend/gles/GlHeaders.h"

#include <string>

namespace engine {

// The linked program, or 0 when a stage does not compile or link.
GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* label);

}  // namespace engine
