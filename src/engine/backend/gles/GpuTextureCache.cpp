// Texture uploads and their release. Must not draw.
#include "engine/backend/gles/GpuTextureCache.h"

namespace engine {

namespace {

// Keeps one GL texture per Texture address and answers prepare with the name to bind. An upload
// leaves its texture bound on the active unit but a hit binds nothing, so callers bind the name
// themselves. The white texture is made on first need and lives outside the map, so it never goes
// idle and only releaseAll frees it.
void setSampling(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GLuint GpuTextureCache::white() {
    if (white_ != 0) return white_;
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setSampling(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return white_;
}

void GpuTextureCache::upload(const Texture& texture, Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.name);
    setSampling(texture.filterLinear);
    // Rows are tightly packed; the default alignment of 4 is right for RGBA8
    // but say so, since another pass may have changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    entry.version = texture.version();
    entry.filterLinear = texture.filterLinear;
    ++uploads_;
}

GLuint GpuTextureCache::prepare(const Texture* texture, std::uint64_t frame) {
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return white();
    auto [it, isNew] = textures_.try_emplace(texture);
    Entry& entry = it->second;
    if (isNew) glGenTextures(1, &entry.name);
    // The filter is compared separately because changing it leaves the version alone. Either
    // change uploads the whole image again.
    if (isNew || entry.version != texture->version() || entry.filterLinear != texture->filterLinear) upload(*texture, entry);
    entry.lastUsedFrame = frame;
    return entry.name;
}

void GpuTextureCache::releaseIdle(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::releaseAll() {
    for (auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    textures_.clear();
    glDeleteTextures(1, &white_);
    // With 0 here, white() makes a new texture if the cache is used again, and a repeated
    // releaseAll has nothing to delete.
    white_ = 0;
}

}  // namespace engine
