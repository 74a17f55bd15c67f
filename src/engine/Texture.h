// Images the renderer samples: RGBA8 textures and sprites (a named region of a
// texture, used by the interface). Must not hold GPU handles: backends keep
// their own, keyed by the texture and re-uploaded when the version changes.
#pragma once

#include "engine/Ids.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    // A width x height image filled with one colour.
    Texture(int width, int height, std::uint32_t rgba = 0xFFFFFFFFu);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows bottom to top, 4 bytes per pixel (R, G, B, A).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the image; false (and nothing changed) when the data size does
    // not match width x height x 4 or a side is not positive.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Sets one pixel; ignored outside the image.
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Changes with every edit; unique across the process (see Ids.h).
    std::uint64_t version() const { return version_; }

    std::string name;
    bool filterLinear = true;  // false: nearest, for pixel-exact interface art

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = nextContentVersion();
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect region;                         // pixels of the texture, lower-left origin
    Vec4 border{0.0f};                   // left, bottom, right, top, for nine-slice drawing
    // Texture coordinates of the region (0..1), lower-left then upper-right.
    Vec4 uvRect() const;
};

}  // namespace engine
