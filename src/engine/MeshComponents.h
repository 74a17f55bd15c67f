// The two components that put geometry on screen: the mesh holder (which mesh
// an object shows) and the mesh drawer (its materials and the on/off switch
// that culling uses). Must not draw: the render list builder reads them.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Mesh holder. Copies share the mesh (as template copies should).
class MeshFilter : public ComponentOf<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    bool wantsUpdate() const override { return false; }

private:
    std::shared_ptr<Mesh> mesh_;
};

// Mesh drawer. Sub-mesh i is drawn with material i; sub-meshes past the list
// use the last material. enabled() is the drawer switch. A drawer with a
// silhouette colour is also drawn, in that flat colour, wherever other
// surfaces stand in front of it, so a figure never disappears behind the
// scenery; copies of a template keep the colour.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { materials_.push_back(std::move(material)); }

    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    // First material, or null.
    std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the whole list with one material.
    void setMaterial(std::shared_ptr<Material> material);
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // Material for sub-mesh i (null when the list is empty).
    const Material* materialFor(std::size_t subMesh) const;
    // The colour (alpha below 1 blends it) of the parts hidden behind others.
    void setSilhouette(const Vec4& color) { silhouette_ = color; }
    void clearSilhouette() { silhouette_.reset(); }
    const std::optional<Vec4>& silhouette() const { return silhouette_; }
    bool wantsUpdate() const override { return false; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::optional<Vec4> silhouette_;
};

}  // namespace engine
