// Mesh uploads and their release. Must not draw.
#include "engine/backend/gles/GpuMeshCache.h"

#include "engine/backend/gles/ShaderSources.h"

namespace engine {

namespace {

// Keeps a vertex array, a vertex buffer and an index buffer per mesh, looked up by the mesh's
// address. prepare is the way in: it creates the objects on first sight, fills them when the
// version differs and stamps the frame number. releaseIdle later compares that stamp with the
// current frame; the difference is unsigned, so frame numbers must not run backwards.
const void* floatOffset(std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); }

void destroy(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace

void GpuMeshCache::create(GpuMesh& gpu) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const GLsizei stride = GLsizei(kMeshVertexFloats * sizeof(float));
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride, floatOffset(0));
    glEnableVertexAttribArray(attribute::kNormal);
    glVertexAttribPointer(attribute::kNormal, 3, GL_FLOAT, GL_FALSE, stride, floatOffset(3));
    glEnableVertexAttribArray(attribute::kUv);
    glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, stride, floatOffset(6));
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, stride, floatOffset(8));
    // The per-instance columns are pointed at the frame's instance data by
    // each draw call; here they only become instanced.
    for (GLuint a = attribute::kModelColumn0; a < attribute::kNormalColumn0 + 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The vertex array remembers its index buffer, so this bind has to come before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBindVertexArray(0);
}

void GpuMeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    const MeshLayout layout = layoutMesh(mesh);
    // A vertex array left bound by an earlier draw would have its own index buffer replaced by the
    // element buffer bind below.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(layout.vertices.size() * sizeof(float)), layout.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(layout.indices.size() * sizeof(std::uint32_t)),
                 layout.indices.data(), GL_STATIC_DRAW);
    gpu.subMeshes = layout.subMeshes;
    gpu.version = mesh.version();
    ++uploads_;
}

const GpuMesh* GpuMeshCache::prepare(const Mesh& mesh, std::uint64_t frame) {
    // A mesh that lost its vertices after an upload is no longer stamped, so its old copy ages out
    // through releaseIdle.
    if (mesh.vertices().empty()) return nullptr;
    auto [it, isNew] = meshes_.try_emplace(&mesh);
    GpuMesh& gpu = it->second;
    if (isNew) create(gpu);
    if (isNew || gpu.version != mesh.version()) upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    // Points into the map, whose elements stay in place when others are added; it holds until the
    // entry is released.
    return &gpu;
}

void GpuMeshCache::releaseIdle(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            destroy(it->second);
            // erase already returns the next entry, so only the other branch steps forward.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::releaseAll() {
    for (auto& entry : meshes_) destroy(entry.second);
    meshes_.clear();
}

}  // namespace engine
