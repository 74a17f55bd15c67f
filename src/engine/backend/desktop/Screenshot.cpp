// PNG screenshots through stb_image_write. Must not draw.
#include "engine/backend/desktop/Screenshot.h"

#include "engine/backend/gles/FrameReadback.h"

#include <stb/stb_image_write.h>

namespace engine {

bool writeScreenshot(const std::string& path, int width, int height) {
    const RgbImage image = readFramebuffer(width, height);
    // An empty image means the read failed, so no file is written.
    if (image.pixels.empty()) return false;
    // Three bytes per pixel and no row padding: 1080 pixels make a stride of 3240 bytes.
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) != 0;
}

}  // namespace engine
