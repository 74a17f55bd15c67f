// GPU copies of textures, with the same life rules as meshes: uploaded on
// first use, again when the image changes, freed when no frame used them for
// a while. Also the 1 x 1 white texture that stands for "no texture", so
// every draw samples one. Needs a current GL context. Must not keep texture
// pointers for anything but lookup.
#pragma once

#include "engine/Texture.h"
#include "engine/backend/gles/GlHeaders.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache() { releaseAll(); }
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The texture name to bind: the white one for null or empty textures.
    GLuint prepare(const Texture* texture, std::uint64_t frame);
    void releaseIdle(std::uint64_t frame, std::uint64_t maxIdleFrames);
    void releaseAll();

    std::size_t size() const { return textures_.size(); }
    std::size_t uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;  // unique across the process
        bool filterLinear = true;   // a plain field, outside the version
        std::uint64_t lastUsedFrame = 0;
    };
    void upload(const Texture& texture, Entry& entry);
    GLuint white();

    std::unordered_map<const Texture*, Entry> textures_;
    GLuint white_ = 0;
    std::size_t uploads_ = 0;
};

}  // namespace engine
