// Draw-call grouping and instance data. Must not call GL.
#include "engine/backend/gles/DrawRuns.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

bool drawable(const DrawItem& item) {
    return item.mesh != nullptr && !item.mesh->indices(item.subMesh).empty();
}

bool continues(const DrawRun& run, const DrawItem& item, bool mirrored) {
    return run.mesh == item.mesh && run.subMesh == item.subMesh && run.material == item.material &&
           run.mirrored == mirrored;
}

void appendInstance(const Mat4& world, std::vector<float>& out) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const float* m = glm::value_ptr(world);
    const float* n = glm::value_ptr(normalMatrix);
    out.insert(out.end(), m, m + 16);
    out.insert(out.end(), n, n + 9);
}

}  // namespace

void buildDrawRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& runs, std::vector<float>& instances) {
    runs.clear();
    instances.clear();
    std::size_t instanceCount = 0;
    for (const DrawItem& item : items) {
        if (!drawable(item)) continue;
        const bool mirrored = glm::determinant(glm::mat3(item.world)) < 0.0f;
        if (runs.empty() || !continues(runs.back(), item, mirrored))
            runs.push_back(DrawRun{instanceCount, 0, item.mesh, item.subMesh, item.material, mirrored});
        ++runs.back().instanceCount;
        appendInstance(item.world, instances);
        ++instanceCount;
    }
}

}  // namespace engine
