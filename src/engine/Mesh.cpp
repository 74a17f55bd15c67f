// Mesh data with its consistency rules (attribute lengths, index ranges).
// Must not keep GPU state.
#include "engine/Mesh.h"

namespace engine {

namespace {
// Keeps the vertex attributes and index lists consistent with the vertex list: an attribute is
// either empty or as long as vertices_, and each stored index is below the vertex count. The
// setters check against the current vertices, so setVertices() has to come before the others.
// Edits end in touch(), which gives the mesh a new version. This shared empty list lets indices()
// return a reference even for a sub-mesh that does not exist.
const std::vector<std::uint32_t> kNoIndices;

bool indicesFit(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
    for (std::uint32_t i : indices)
        if (i >= vertexCount) return false;
    return true;
}
}  // namespace

const std::vector<std::uint32_t>& Mesh::indices(std::size_t subMesh) const {
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : kNoIndices;
}

std::size_t Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const auto& s : subMeshes_) count += s.size() / 3;
    return count;
}

std::size_t Mesh::triangleCount(std::size_t subMesh) const { return indices(subMesh).size() / 3; }

void Mesh::setVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    const std::size_t n = vertices_.size();
    // Only lengths are compared: replacing 4 vertices by 4 others keeps the old normals, so call
    // recalculateNormals() when the shape changed.
    if (normals_.size() != n) normals_.clear();
    if (uvs_.size() != n) uvs_.clear();
    if (colors_.size() != n) colors_.clear();
    // The list is emptied but its slot stays, so later sub-meshes keep their numbers.
    for (auto& s : subMeshes_)
        if (!indicesFit(s, n)) s.clear();
    recalculateBounds();
    touch();
}

bool Mesh::setNormals(std::vector<Vec3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) return false;
    normals_ = std::move(normals);
    touch();
    return true;
}

bool Mesh::setUvs(std::vector<Vec2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size()) return false;
    uvs_ = std::move(uvs);
    touch();
    return true;
}

bool Mesh::setColors(std::vector<Vec4> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) return false;
    colors_ = std::move(colors);
    touch();
    return true;
}

bool Mesh::setTriangles(std::vector<std::uint32_t> indices, std::size_t subMesh) {
    if (indices.size() % 3 != 0 || !indicesFit(indices, vertices_.size())) return false;
    // Setting sub-mesh 2 on an empty mesh also creates 0 and 1, both without triangles.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    touch();
    return true;
}

void Mesh::setSubMeshCount(std::size_t count) {
    subMeshes_.resize(count);
    touch();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = Bounds{};
    touch();
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3(0.0f));
    for (const auto& s : subMeshes_) {
        // Unnormalized cross products are summed so that larger faces count more: at a shared
        // vertex, areas 3 and 1 weigh three to one.
        for (std::size_t t = 0; t + 2 < s.size(); t += 3) {
            const Vec3& a = vertices_[s[t]];
            const Vec3& b = vertices_[s[t + 1]];
            const Vec3& c = vertices_[s[t + 2]];
            const Vec3 faceNormal = glm::cross(b - a, c - a);  // length = twice the area
            sums[s[t]] += faceNormal;
            sums[s[t + 1]] += faceNormal;
            sums[s[t + 2]] += faceNormal;
        }
    }
    for (Vec3& n : sums) {
        const float length = glm::length(n);
        // Vertices without a triangle, or whose face normals cancel out, get +Y instead of a
        // division by zero.
        n = length > 0.0f ? n / length : Vec3(0, 1, 0);
    }
    normals_ = std::move(sums);
    touch();
}

void Mesh::recalculateBounds() {
    // Starting from an empty box makes the first vertex set both corners; otherwise the origin
    // would always be included.
    bounds_ = Bounds{};
    for (const Vec3& v : vertices_) bounds_.include(v);
}

}  // namespace engine
