// GPU copies of meshes: uploaded on first use, uploaded again only when the
// mesh changes, and freed once no frame has drawn them for a while (the render
// list never says that a mesh is gone, only which ones are still drawn).
// Needs a current GL context for every call. Must not keep mesh pointers for
// anything but lookup: a mesh may be freed at any time between frames.
#pragma once

#include "engine/backend/gles/GlHeaders.h"
#include "engine/backend/gles/MeshLayout.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<SubMeshRange> subMeshes;
    // Versions are unique across the process, so a new mesh at a reused
    // address never passes for the old one.
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache() { releaseAll(); }
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of `mesh`, uploaded now when new or changed; null for a
    // mesh without vertices.
    const GpuMesh* prepare(const Mesh& mesh, std::uint64_t frame);
    // Frees the copies that no frame drew in the last `maxIdleFrames` frames.
    void releaseIdle(std::uint64_t frame, std::uint64_t maxIdleFrames);
    void releaseAll();

    std::size_t size() const { return meshes_.size(); }
    // Uploads since the cache was made (first uploads and refreshes).
    std::size_t uploads() const { return uploads_; }

private:
    void create(GpuMesh& gpu);
    void upload(const Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
