// Drawing of an image as one quad, cut by a clip rectangle when filled.
// Must not change the sprite or its texture.
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;  // NaN fails the test
}

void Image::appendQuads(const Rect& rect, FontLibrary& /*fonts*/, std::vector<UiQuad>& out) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const bool filled = type == ImageType::Filled;
    if (filled && fillAmount_ <= 0.0f) return;
    UiQuad quad;
    quad.rect = rect;
    quad.color = color;
    if (sprite && sprite->texture) {
        quad.texture = sprite->texture.get();
        quad.uvRect = sprite->uvRect();
    }
    if (filled && fillAmount_ < 1.0f) {
        quad.clipped = true;
        quad.clip = Rect{rect.x, rect.y, rect.width * fillAmount_, rect.height};
    }
    out.push_back(quad);
}

}  // namespace engine
