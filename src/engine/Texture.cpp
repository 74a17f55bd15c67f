// Texture images and sprite regions. Must not decode image files: assets make
// their pixels in code.
#include "engine/Texture.h"

namespace engine {

// A side that is not positive leaves the empty 0 x 0 image.
Texture::Texture(int width, int height, std::uint32_t rgba) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // Widened before multiplying, so the product is not computed in int.
    pixels_.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // Red sits in the top byte: 0xFF8000FF is stored as 255, 128, 0, 255.
        pixels_[i] = std::uint8_t(rgba >> 24);
        pixels_[i + 1] = std::uint8_t(rgba >> 16);
        pixels_[i + 2] = std::uint8_t(rgba >> 8);
        pixels_[i + 3] = std::uint8_t(rgba);
    }
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before any assignment, so a refusal leaves image and version as they were.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    version_ = nextContentVersion();
    return true;
}

void Texture::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In an image 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    pixels_[at] = r;
    pixels_[at + 1] = g;
    pixels_[at + 2] = b;
    pixels_[at + 3] = a;
    version_ = nextContentVersion();
}

Vec4 Sprite::uvRect() const {
    // Also avoids dividing by a zero side.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Vec4(0, 0, 1, 1);
    const float w = float(texture->width());
    const float h = float(texture->height());
    // A region from x = 16, 32 wide, in a 64-pixel texture spans u 0.25 to 0.75.
    return Vec4(region.x / w, region.y / h, (region.x + region.width) / w, (region.y + region.height) / h);
}

}  // namespace engine
