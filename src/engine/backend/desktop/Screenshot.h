// Writing the frame just drawn to a PNG file (the --screenshot mode and the
// rendering tests). Needs the GL context current. Must not draw.
#pragma once

#include <string>

namespace engine {

// Reads back the framebuffer of width x height pixels and writes it as an
// RGB PNG; false when the read or the write failed.
bool writeScreenshot(const std::string& path, int width, int height);

}  // namespace engine
