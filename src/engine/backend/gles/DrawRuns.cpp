// Draw-call grouping and instance data. Must not call GL.
#include "engine/backend/gles/DrawRuns.h"

#include "engine/DrawBatching.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The grouping rule is the engine's (engine/DrawBatching.h), so the
// headless backend counts the calls made here.
bool continues(const DrawRun& run, const DrawRunKey& key) {
    // The key is rebuilt from the run's own fields, so a field added to DrawRunKey has to be
    // stored in DrawRun and listed here too, or runs that differ in it would merge.
    return DrawRunKey{run.mesh, run.subMesh, run.material, run.mirrored, run.silhouetted} == key;
}

bool continues(const SilhouetteRun& run, const SilhouetteRunKey& key) {
    return SilhouetteRunKey{run.mesh, run.subMesh, run.color, run.mirrored} == key;
}

void appendInstance(const Mat4& world, std::vector<float>& out) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) gives (0.5, 1, 1). The result is not normalised here.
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
        // Skipped before anything is counted, so instanceCount stays equal to the number of
        // 25-float records in `instances`.
        if (!drawsSomething(item)) continue;
        const DrawRunKey key = drawRunKey(item);
        // Comparing with the last run alone keeps the list's order. Keys A, A, B, A give three
        // runs, starting at instances 0, 2 and 3, rather than one merged A.
        if (runs.empty() || !continues(runs.back(), key))
            runs.push_back(
                DrawRun{instanceCount, 0, key.mesh, key.subMesh, key.material, key.mirrored, key.silhouetted});
        ++runs.back().instanceCount;
        appendInstance(item.world, instances);
        ++instanceCount;
    }
}

void appendSilhouetteRuns(const std::vector<SilhouetteItem>& items, std::vector<SilhouetteRun>& runs,
                          std::vector<float>& instances) {
    runs.clear();
    // Numbering continues after the world instances: with 250 floats present, the first silhouette
    // run starts at instance 10. buildDrawRuns must therefore run first, since it clears the
    // shared vector.
    std::size_t instanceCount = instances.size() / kInstanceFloats;
    for (const SilhouetteItem& item : items) {
        if (!drawsSomething(item)) continue;
        const SilhouetteRunKey key = silhouetteRunKey(item);
        if (runs.empty() || !continues(runs.back(), key))
            runs.push_back(SilhouetteRun{instanceCount, 0, key.mesh, key.subMesh, key.color, key.mirrored});
        ++runs.back().instanceCount;
        appendInstance(item.world, instances);
        ++instanceCount;
    }
}

}  // namespace engine
