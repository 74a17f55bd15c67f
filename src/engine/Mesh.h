// Triangle geometry: vertices, normals, texture coordinates, optional
// colours and sub-meshes (one index list each, drawn with one material each).
// Must not know about GPU buffers: backends re-upload when version() changes.
#pragma once

#include "engine/Ids.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Vec4>& colors() const { return colors_; }
    std::size_t subMeshCount() const { return subMeshes_.size(); }
    // Indices of sub-mesh i (three per triangle); empty when out of range.
    const std::vector<std::uint32_t>& indices(std::size_t subMesh) const;
    std::size_t triangleCount() const;
    std::size_t triangleCount(std::size_t subMesh) const;
    const Bounds& bounds() const { return bounds_; }
    // Changes with every edit; unique across the process (see Ids.h).
    std::uint64_t version() const { return version_; }

    // Replaces the vertices; normals, uvs and colours that no longer match in
    // length are dropped, and sub-meshes that index past the end are cleared.
    void setVertices(std::vector<Vec3> vertices);
    // Each of these is refused (false, nothing changed) unless its length
    // equals the vertex count (an empty list clears the attribute).
    bool setNormals(std::vector<Vec3> normals);
    bool setUvs(std::vector<Vec2> uvs);
    bool setColors(std::vector<Vec4> colors);
    // Sets sub-mesh `subMesh` (growing the list); refused when the count is
    // not a multiple of 3 or an index is past the vertex count.
    bool setTriangles(std::vector<std::uint32_t> indices, std::size_t subMesh = 0);
    void setSubMeshCount(std::size_t count);
    // Empties the mesh (keeps its name).
    void clear();

    // Area-weighted vertex normals from the triangles.
    void recalculateNormals();
    void recalculateBounds();

private:
    void touch() { version_ = nextContentVersion(); }

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = nextContentVersion();
};

}  // namespace engine
