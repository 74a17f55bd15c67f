// Merging meshes placed by matrices into one mesh. Must not modify the source
// meshes.
#include "engine/MeshMerge.h"

#include <algorithm>

namespace engine {

namespace {

// Both merge functions go over the entries twice: the first pass settles which optional attributes
// the result can carry, the second has a Builder append each usable entry and then hand its arrays
// to a new Mesh. The same usability test guards both passes, so append can dereference the mesh
// and its sub-mesh without checking again. The two functions differ only in which index list an
// entry's triangles go to.
bool usable(const MergeEntry& e) { return e.mesh != nullptr && e.subMesh < e.mesh->subMeshCount(); }

struct Attributes {
    bool uvs = true;
    bool colors = true;
};

// An attribute is kept only if every usable entry's mesh has it, so one mesh without uvs drops uvs
// for the whole result. The flags start as true, so with no usable entry they must be turned off
// explicitly.
Attributes sharedAttributes(const std::vector<MergeEntry>& entries) {
    Attributes a;
    bool any = false;
    for (const auto& e : entries) {
        if (!usable(e)) continue;
        any = true;
        a.uvs = a.uvs && !e.mesh->uvs().empty();
        a.colors = a.colors && !e.mesh->colors().empty();
    }
    if (!any) a = Attributes{false, false};
    return a;
}

// Geometry accumulated for the merged mesh.
struct Builder {
    Attributes attributes;
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;

    // Appends one entry's sub-mesh; its triangles go to `out`.
    void append(const MergeEntry& e, std::vector<std::uint32_t>& out) {
        const Mesh& m = *e.mesh;
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(e.matrix)));
        const bool mirrored = glm::determinant(glm::mat3(e.matrix)) < 0.0f;
        // Read before this entry's vertices are added: with 100 vertices already present, source
        // index 3 becomes 103.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const bool hasNormals = !m.normals().empty();
        // The whole vertex array is copied, not just the part the sub-mesh uses, so that indices
        // need only an offset. Two entries for different sub-meshes of one mesh therefore store
        // its vertices twice.
        for (std::size_t i = 0; i < m.vertices().size(); ++i) {
            vertices.push_back(Vec3(e.matrix * Vec4(m.vertices()[i], 1.0f)));
            const Vec3 n = hasNormals ? normalMatrix * m.normals()[i] : Vec3(0.0f);
            const float length = glm::length(n);
            // A zero-length normal, as used for a mesh without normals, would divide by zero here;
            // it becomes straight up instead.
            normals.push_back(length > 0.0f ? n / length : Vec3(0, 1, 0));
            if (attributes.uvs) uvs.push_back(m.uvs()[i]);
            if (attributes.colors) colors.push_back(m.colors()[i]);
        }
        const auto& src = m.indices(e.subMesh);
        // An incomplete triangle at the end is dropped: 7 indices give t = 0 and 3 only.
        for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
            // A mirroring matrix turns the triangle inside out; swap two corners back.
            out.push_back(base + src[t]);
            out.push_back(base + src[mirrored ? t + 2 : t + 1]);
            out.push_back(base + src[mirrored ? t + 1 : t + 2]);
        }
    }

    Mesh finish(std::vector<std::vector<std::uint32_t>> subMeshes) {
        Mesh mesh;
        // The arrays are moved out, so a builder can be finished only once.
        mesh.setVertices(std::move(vertices));
        mesh.setNormals(std::move(normals));
        if (attributes.uvs) mesh.setUvs(std::move(uvs));
        if (attributes.colors) mesh.setColors(std::move(colors));
        mesh.setSubMeshCount(subMeshes.size());
        for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh.setTriangles(std::move(subMeshes[i]), i);
        return mesh;
    }
};

}  // namespace

Mesh mergeIntoOne(const std::vector<MergeEntry>& entries) {
    Builder builder{sharedAttributes(entries), {}, {}, {}, {}};
    std::vector<std::vector<std::uint32_t>> subMeshes(1);
    for (const auto& e : entries)
        if (usable(e)) builder.append(e, subMeshes[0]);
    return builder.finish(std::move(subMeshes));
}

MergedByMaterial mergeByMaterial(const std::vector<MergeEntry>& entries) {
    Builder builder{sharedAttributes(entries), {}, {}, {}, {}};
    MergedByMaterial result;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    for (const auto& e : entries) {
        if (!usable(e)) continue;
        // Materials are compared by pointer, so two with equal settings stay apart, and null forms
        // a group of its own.
        auto it = std::find(result.materials.begin(), result.materials.end(), e.material);
        // The slot is computed before push_back, which may invalidate the iterator. For a new
        // material it equals the old list size, the index about to be filled: materials A, B, A
        // give slots 0, 1, 0.
        std::size_t slot = static_cast<std::size_t>(it - result.materials.begin());
        if (it == result.materials.end()) {
            result.materials.push_back(e.material);
            subMeshes.emplace_back();
        }
        builder.append(e, subMeshes[slot]);
    }
    result.mesh = builder.finish(std::move(subMeshes));
    return result;
}

}  // namespace engine
