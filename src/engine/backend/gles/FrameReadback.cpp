// Framebuffer read-back, flipped to top-row-first as image files want it.
// Must not write files.
#include "engine/backend/gles/FrameReadback.h"

#include "engine/backend/gles/GlHeaders.h"

#include <algorithm>

namespace engine {

RgbImage readFramebuffer(int width, int height) {
    RgbImage image;
    if (width <= 0 || height <= 0) return image;
    // RGBA / unsigned byte is the one read format every GLES 3 context accepts.
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = rgba.data() + std::size_t(height - 1 - y) * std::size_t(width) * 4;
        std::uint8_t* to = image.pixels.data() + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x) std::copy(from + x * 4, from + x * 4 + 3, to + x * 3);
    }
    return image;
}

}  // namespace engine
