// Drawing one frame with OpenGL ES 3.0. Must not create contexts or read
// input; every GL state it relies on is set here each frame.
#include "engine/backend/gles/GlesRenderer.h"

#include "engine/backend/gles/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// With a buffer bound, GL reads the pointer arguments of attribute and index calls as byte offsets
// into that buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A texture the cache would upload; without one the material is untextured
// (the cache's white stand-in would multiply by one).
bool hasTexture(const Material& material) {
    const Texture* texture = material.texture().get();
    return texture != nullptr && texture->width() > 0 && texture->height() > 0;
}

// Unlit plain is 0, unlit textured 1, lit plain 2 and lit textured 3, which fills the
// kWorldPrograms slots exactly.
std::size_t programIndex(WorldShading shading) { return (shading.lit ? 2u : 0u) + (shading.textured ? 1u : 0u); }

// The list holds the opaque runs without a silhouette first: the pass goes
// before the first run that has one or is blended.
bool afterSilhouettePass(const DrawRun& run) {
    // A run with a null material counts as not blended, so it sets off the pass only when it is
    // silhouetted.
    return run.silhouetted || (run.material != nullptr && run.material->blend() == BlendMode::Transparent);
}

}  // namespace

GlesRenderer::GlesRenderer(GlslDialect dialect) {
    buildPrograms(dialect);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    // The vertex array records each attribute together with the buffer bound at the time of the
    // pointer call, so both binds must come before the layout. drawUi then needs just the vertex
    // array to get this layout back.
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    // One interface vertex holds position at byte 0, texture coordinates at byte 8 and colour at
    // byte 16. The order must match what buildUiBatches writes.
    const GLsizei stride = GLsizei(kUiVertexFloats * sizeof(float));
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(0));
    glEnableVertexAttribArray(attribute::kUv);
    glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(2 * sizeof(float)));
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(4 * sizeof(float)));
    glBindVertexArray(0);
}

GlesRenderer::~GlesRenderer() {
    // Emptied here, ahead of the members' own destructors, while the GL context is still required
    // to be current.
    meshes_.releaseAll();
    textures_.releaseAll();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteVertexArrays(1, &uiVertexArray_);
    // GL ignores program 0, so variants that failed to build need no check.
    for (const WorldProgram& world : worldPrograms_) glDeleteProgram(world.program);
    glDeleteProgram(silhouette_.program);
    glDeleteProgram(uiProgram_);
}

GlesRenderer::WorldProgram GlesRenderer::buildWorldProgram(GlslDialect dialect, WorldShading shading) {
    WorldProgram world;
    world.program = buildProgram(worldVertexShader(dialect), worldFragmentShader(dialect, shading), "world");
    // The failed variant keeps program 0, which is what ok() looks for.
    if (world.program == 0) return world;
    // Uniforms a variant leaves out answer -1, which GL ignores when set.
    world.viewProjection = glGetUniformLocation(world.program, "uViewProjection");
    world.color = glGetUniformLocation(world.program, "uColor");
    world.texture = glGetUniformLocation(world.program, "uTexture");
    world.lightDirection = glGetUniformLocation(world.program, "uLightDirection");
    world.lightColor = glGetUniformLocation(world.program, "uLightColor");
    world.ambient = glGetUniformLocation(world.program, "uAmbient");
    return world;
}

void GlesRenderer::buildPrograms(GlslDialect dialect) {
    for (bool lit : {false, true})
        for (bool textured : {false, true}) {
            const WorldShading shading{lit, textured};
            worldPrograms_[programIndex(shading)] = buildWorldProgram(dialect, shading);
        }
    silhouette_.program = buildProgram(worldVertexShader(dialect), silhouetteFragmentShader(dialect), "silhouette");
    if (silhouette_.program != 0) {
        silhouette_.viewProjection = glGetUniformLocation(silhouette_.program, "uViewProjection");
        silhouette_.color = glGetUniformLocation(silhouette_.program, "uColor");
    }
    uiProgram_ = buildProgram(uiVertexShader(dialect), uiFragmentShader(dialect), "interface");
    if (uiProgram_ != 0) {
        ui_.screen = glGetUniformLocation(uiProgram_, "uScreen");
        ui_.texture = glGetUniformLocation(uiProgram_, "uTexture");
    }
}

bool GlesRenderer::ok() const {
    // One failed variant is enough to answer false, because a material may call for any of the
    // four.
    for (const WorldProgram& world : worldPrograms_)
        if (world.program == 0) return false;
    return silhouette_.program != 0 && uiProgram_ != 0;
}

void GlesRenderer::setFramebufferSize(int width, int height) {
    framebufferWidth_ = width;
    framebufferHeight_ = height;
}

void GlesRenderer::beginFrame(const RenderList& list) {
    // Advanced before any prepare() call, so that copies used in this frame are stamped with its
    // number when releaseIdle compares ages at the end.
    ++frame_;
    callsThisFrame_ = 0;
    silhouetteCallsThisFrame_ = 0;
    trianglesThisFrame_ = 0;
    // Each side falls back separately to the list's viewport when no positive framebuffer size was
    // given.
    const int width = framebufferWidth_ > 0 ? framebufferWidth_ : int(list.viewportPixels.x);
    const int height = framebufferHeight_ > 0 ? framebufferHeight_ : int(list.viewportPixels.y);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the write masks and the scissor. The previous frame may have ended with depth
    // writes off, after the interface or a blended material, and the old depth would then survive
    // the clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The sampler uniforms are set to 0, so textures must be bound on this unit.
    glActiveTexture(GL_TEXTURE0);
}

void GlesRenderer::draw(const RenderList& list) {
    beginFrame(list);
    if (ok()) {
        if (list.hasCamera) drawWorld(list);
        drawUi(list);
    }
    // Index buffer bindings belong to the bound vertex array; unbinding keeps later buffer work
    // from altering the last one drawn.
    glBindVertexArray(0);
    meshes_.releaseIdle(frame_, kIdleFramesBeforeRelease);
    textures_.releaseIdle(frame_, kIdleFramesBeforeRelease);
    countStats(list);
}

// The frame's camera and light go to a program each time it is taken up:
// uniforms belong to one program, and a frame switches between few.
void GlesRenderer::useWorldProgram(const WorldProgram& world, const RenderList& list) {
    // Comparing addresses is enough because the programs sit in a fixed member array. Camera and
    // light are constant within a frame, so a program still in use already has them.
    if (worldInUse_ == &world) return;
    worldInUse_ = &world;
    glUseProgram(world.program);
    const Mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(world.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // A zero direction cannot be normalised and falls back to straight down; (0, -2, 0) becomes
    // (0, -1, 0).
    const float length = glm::length(list.light.direction);
    const Vec3 direction = length > 0.0f ? list.light.direction / length : Vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(world.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(world.lightColor, 1, glm::value_ptr(list.light.color));
    glUniform3fv(world.ambient, 1, glm::value_ptr(list.light.ambient));
    glUniform1i(world.texture, 0);
}

void GlesRenderer::drawWorld(const RenderList& list) {
    // This order matters: the first call clears `instances` and the second appends to it, which
    // lets a single upload serve both passes.
    buildDrawRuns(list.items, runs_, instances_);
    appendSilhouetteRuns(list.silhouettes, silhouetteRuns_, instances_);
    // Silhouettes can be skipped as well: with no scenery drawn, the depth is still the cleared
    // 1.0 and no fragment can be greater.
    if (runs_.empty()) return;
    // Forgets the program of the previous frame, whose uniforms hold an older camera and light.
    worldInUse_ = nullptr;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphan and refill: one upload of every instance of the frame.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Material* applied = nullptr;
    bool silhouettesDrawn = false;
    for (const DrawRun& run : runs_) {
        // For an opaque run A, a silhouetted run B and a blended run C, the order becomes A,
        // silhouettes, B, C. The flag keeps the pass to one per frame.
        if (!silhouettesDrawn && afterSilhouettePass(run)) {
            drawSilhouettes(list);
            silhouettesDrawn = true;
            applied = nullptr;  // the pass changed program, blending and depth writes
        }
        const GpuMesh* gpu = meshes_.prepare(*run.mesh, frame_);
        // Checked against the uploaded ranges, since drawInstances indexes them without a check of
        // its own.
        if (gpu == nullptr || run.subMesh >= gpu->subMeshes.size()) continue;
        const Material& material = run.material != nullptr ? *run.material : defaultMaterial_;
        // Neighbouring runs may share a material and differ in mesh or handedness; their program,
        // texture and blend state then stays as it is.
        if (&material != applied) applyMaterial(material, list);
        applied = &material;
        // A mirroring matrix reverses the winding on screen, so the front face is swapped with it;
        // otherwise culling would remove the visible side.
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        drawRun(run, *gpu);
    }
    // No run was silhouetted or blended, so the pass comes after all the scenery.
    if (!silhouettesDrawn) drawSilhouettes(list);
    glFrontFace(GL_CCW);
    glDepthFunc(GL_LEQUAL);
}

// Only where something nearer is drawn already: GL_GREATER against the
// depth of the scenery, which the silhouetted items have not yet joined.
void GlesRenderer::drawSilhouettes(const RenderList& list) {
    if (silhouetteRuns_.empty()) return;
    // The pass takes over the current program, so the next world material must bind its own again.
    worldInUse_ = nullptr;
    glUseProgram(silhouette_.program);
    const Mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(silhouette_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // With scenery at depth 0.4, a silhouette fragment at 0.7 passes and one at 0.3 fails. Over
    // empty background the depth is 1.0 and nothing passes.
    glDepthFunc(GL_GREATER);
    // Writing depth here would replace the scenery's 0.4 with 0.7, and the item itself, drawn
    // later with GL_LEQUAL, would then show through the scenery.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const SilhouetteRun& run : silhouetteRuns_) {
        const GpuMesh* gpu = meshes_.prepare(*run.mesh, frame_);
        if (gpu == nullptr || run.subMesh >= gpu->subMeshes.size()) continue;
        glUniform4fv(silhouette_.color, 1, glm::value_ptr(run.color));
        if (run.color.a < 1.0f) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        drawInstances(run.firstInstance, run.instanceCount, run.subMesh, *gpu);
        ++silhouetteCallsThisFrame_;
    }
    // Depth writes, blending and culling are left changed; drawWorld resets `applied` so that
    // applyMaterial sets them again before the next run.
    glDepthFunc(GL_LEQUAL);
}

void GlesRenderer::applyMaterial(const Material& material, const RenderList& list) {
    const bool textured = hasTexture(material);
    // The same `textured` answer picks the program and decides the bind below, so a sampling
    // variant gets its own texture.
    const WorldProgram& world = worldPrograms_[programIndex(WorldShading{material.lit(), textured})];
    useWorldProgram(world, list);
    glUniform4fv(world.color, 1, glm::value_ptr(material.color()));
    if (textured) glBindTexture(GL_TEXTURE_2D, textures_.prepare(material.texture().get(), frame_));
    if (material.twoSided()) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (material.blend() == BlendMode::Transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage is kept: alpha 0.5 over 1.0
        // gives 0.5 + 1.0 x 0.5 = 1.0, where GL_SRC_ALPHA for both would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);  // blended surfaces must not hide what is drawn after them
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlesRenderer::drawRun(const DrawRun& run, const GpuMesh& gpu) {
    drawInstances(run.firstInstance, run.instanceCount, run.subMesh, gpu);
}

void GlesRenderer::drawInstances(std::size_t firstInstance, std::size_t instanceCount, std::size_t subMesh,
                                 const GpuMesh& gpu) {
    // Must come before the pointer calls, which are stored in the bound vertex array. They are set
    // anew for each draw because one mesh can serve several runs at different offsets.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = GLsizei(kInstanceFloats * sizeof(float));
    // GLES 3.0 has no base-instance draw, so the attributes are pointed at the run's first record
    // instead. Instance 10 starts at 10 x 25 x 4 = 1000 bytes, its second model column at 1016 and
    // its normal matrix at 1064.
    const std::size_t base = firstInstance * kInstanceFloats * sizeof(float);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(attribute::kModelColumn0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(attribute::kNormalColumn0 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + (16 + c * 3) * sizeof(float)));
    const SubMeshRange& range = gpu.subMeshes[subMesh];
    // The index offset is in bytes: a range starting at index 36 begins at byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                            byteOffset(range.firstIndex * sizeof(std::uint32_t)), GLsizei(instanceCount));
    ++callsThisFrame_;
    // A range of 36 indices drawn for 10 instances adds 120. Silhouette draws pass through here
    // too, so their calls and triangles are in these totals.
    trianglesThisFrame_ += range.indexCount / 3 * instanceCount;
}

void GlesRenderer::drawUi(const RenderList& list) {
    buildUiBatches(list.uiQuads, uiBatches_, uiVertices_);
    if (uiBatches_.empty()) return;
    glUseProgram(uiProgram_);
    // This is the list's viewport, in whose pixels the quads are placed, and it may differ from
    // the framebuffer size given to glViewport. The fallback to 1 keeps both sides positive.
    glUniform2f(ui_.screen, list.viewportPixels.x > 0.0f ? list.viewportPixels.x : 1.0f,
                list.viewportPixels.y > 0.0f ? list.viewportPixels.y : 1.0f);
    glUniform1i(ui_.texture, 0);
    // Without depth testing, later batches cover earlier ones, so the batch order decides what is
    // on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVertexArray_);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so the upload below needs
    // this bind.
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices_.size() * sizeof(float)), uiVertices_.data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : uiBatches_) {
        // A batch without a texture gets the cache's white one, so a single program draws plain
        // and textured quads.
        glBindTexture(GL_TEXTURE_2D, textures_.prepare(batch.texture, frame_));
        glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
        ++callsThisFrame_;
        trianglesThisFrame_ += batch.vertexCount / 3;
    }
}

void GlesRenderer::countStats(const RenderList& list) {
    stats_ = FrameStats{};
    // Counts the items as listed, including those that buildDrawRuns left out, whereas the call
    // counts cover what was issued. drawCalls already contains the silhouette calls.
    stats_.drawItems = list.items.size();
    stats_.drawCalls = callsThisFrame_;
    stats_.silhouetteCalls = silhouetteCallsThisFrame_;
    stats_.triangles = trianglesThisFrame_;
    stats_.uiQuads = list.uiQuads.size();
}

}  // namespace engine
