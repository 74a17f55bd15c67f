// Reading back what the last frame drew (screenshots, rendering tests).
// Needs a current GL context. Must not write files.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 3 bytes per pixel, top row first
};

// The current read framebuffer's colour; empty when a side is not positive.
RgbImage readFramebuffer(int width, int height);

}  // namespace engine
