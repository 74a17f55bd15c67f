// An interface picture: a sprite (or a plain colour when it has none) tinted
// by the element's colour, stretched over its rectangle; a filled image shows
// only the part from the left edge up to its fill amount. Must not load
// sprites by name: the caller hands over the sprite.
#pragma once

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public ComponentOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);

    void appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
