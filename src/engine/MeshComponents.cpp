// Mesh holder and drawer behaviour. Must not draw.
#include "engine/MeshComponents.h"

namespace engine {

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    materials_.clear();
    materials_.push_back(std::move(material));
}

const Material* MeshRenderer::materialFor(std::size_t subMesh) const {
    if (materials_.empty()) return nullptr;
    return materials_[subMesh < materials_.size() ? subMesh : materials_.size() - 1].get();
}

}  // namespace engine
