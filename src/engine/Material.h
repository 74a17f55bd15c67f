// How a surface looks: colour, optional texture, lit or unlit, opaque or
// blended. Must not hold GPU state; backends compare version() to know when
// to refresh what they keep.
#pragma once

#include "engine/Ids.h"
#include "engine/Texture.h"

#include <memory>
#include <string>

namespace engine {

enum class BlendMode { Opaque, Transparent };

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Vec4 color = Vec4(1.0f)) : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const Vec4& color() const { return color_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    BlendMode blend() const { return blend_; }
    bool lit() const { return lit_; }
    // Two-sided surfaces are drawn without back-face culling.
    bool twoSided() const { return twoSided_; }
    // Changes with every edit; unique across the process (see Ids.h).
    std::uint64_t version() const { return version_; }

    void setColor(const Vec4& color) { color_ = color; version_ = nextContentVersion(); }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); version_ = nextContentVersion(); }
    void setBlend(BlendMode mode) { blend_ = mode; version_ = nextContentVersion(); }
    void setLit(bool lit) { lit_ = lit; version_ = nextContentVersion(); }
    void setTwoSided(bool twoSided) { twoSided_ = twoSided; version_ = nextContentVersion(); }

private:
    std::string name_;
    Vec4 color_{1.0f};
    std::shared_ptr<Texture> texture_;
    BlendMode blend_ = BlendMode::Opaque;
    bool lit_ = true;
    bool twoSided_ = false;
    std::uint64_t version_ = nextContentVersion();
};

}  // namespace engine
