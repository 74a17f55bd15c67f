// Interleaving a mesh for upload. Must not call GL.
#include "engine/backend/gles/MeshLayout.h"

namespace engine {

namespace {

// Flattens a mesh into one interleaved vertex array and one index array. Each attribute is checked
// per vertex, so an array shorter than the positions is filled up with neutral values from where
// it ends.
void appendVertex(const Mesh& mesh, std::size_t i, std::vector<float>& out) {
    const Vec3& p = mesh.vertices()[i];
    const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3(0.0f, 1.0f, 0.0f);
    const Vec2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : Vec2(0.0f);
    const Vec4 c = i < mesh.colors().size() ? mesh.colors()[i] : Vec4(1.0f);
    const float vertex[kMeshVertexFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    out.insert(out.end(), vertex, vertex + kMeshVertexFloats);
}

}  // namespace

MeshLayout layoutMesh(const Mesh& mesh) {
    MeshLayout layout;
    const std::size_t count = mesh.vertices().size();
    layout.vertices.reserve(count * kMeshVertexFloats);
    for (std::size_t i = 0; i < count; ++i) appendVertex(mesh, i, layout.vertices);
    for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& indices = mesh.indices(s);
        // Recorded before the indices are appended, so the current size is the start: sub-meshes
        // of 6 and 3 indices give {0, 6} and {6, 3}. An empty one still gets its range, which
        // keeps the numbering.
        layout.subMeshes.push_back(SubMeshRange{layout.indices.size(), indices.size()});
        layout.indices.insert(layout.indices.end(), indices.begin(), indices.end());
    }
    return layout;
}

}  // namespace engine
