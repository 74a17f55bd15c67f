// The renderer shared by the desktop and web backends: draws a render list
// with OpenGL ES 3.0 (WebGL2, or desktop GLES 3 / GL 3.3 core). World items
// first, opaque then blended (the list's order), depth tested, lit by one
// directional light plus ambient unless the material is unlit (one program
// per lit / textured combination, so no fragment pays for what its material
// lacks); between the opaque items without and with a silhouette, the
// silhouette pass: those items' meshes in a flat colour where the depth
// already drawn is nearer (depth test inverted, no depth writes), so only
// what the scenery hides shows, and the items then cover the rest; then the
// interface quads in screen pixels on top. Items that share mesh, sub-mesh
// and material in a row are one instanced draw call; a merged group is one
// mesh and so one call. Plain GLES 3.0 / WebGL2 state only (no stencil:
// a WebGL2 canvas has none by default). Needs the GL context current from construction to
// destruction. Must not create contexts or know any window system.
#pragma once

#include "engine/backend/Renderer.h"
#include "engine/backend/gles/DrawRuns.h"
#include "engine/backend/gles/GpuMeshCache.h"
#include "engine/backend/gles/GpuTextureCache.h"
#include "engine/backend/gles/ShaderSources.h"
#include "engine/backend/gles/UiBatches.h"

#include <cstdint>
#include <vector>

namespace engine {

class GlesRenderer : public Renderer {
public:
    // GPU copies not drawn for this many frames are freed.
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 120;

    explicit GlesRenderer(GlslDialect dialect);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shaders did not build; draw() then only clears.
    bool ok() const;
    // The drawing surface in pixels (HiDPI: the framebuffer, not the window).
    // Without it the list's viewport size is used.
    void setFramebufferSize(int width, int height);

    void draw(const RenderList& list) override;
    // Draw calls actually issued by the last draw().
    FrameStats lastStats() const override { return stats_; }

    const GpuMeshCache& meshes() const { return meshes_; }
    const GpuTextureCache& textures() const { return textures_; }

private:
    struct WorldProgram {
        GLuint program = 0;
        GLint viewProjection = -1, color = -1, texture = -1;
        GLint lightDirection = -1, lightColor = -1, ambient = -1;
    };
    static constexpr std::size_t kWorldPrograms = 4;  // lit x textured
    struct UiUniforms {
        GLint screen = -1, texture = -1;
    };
    struct SilhouetteProgram {
        GLuint program = 0;
        GLint viewProjection = -1, color = -1;
    };

    void buildPrograms(GlslDialect dialect);
    void beginFrame(const RenderList& list);
    void drawWorld(const RenderList& list);
    WorldProgram buildWorldProgram(GlslDialect dialect, WorldShading shading);
    void useWorldProgram(const WorldProgram& program, const RenderList& list);
    void applyMaterial(const Material& material, const RenderList& list);
    void drawRun(const DrawRun& run, const GpuMesh& gpu);
    void drawSilhouettes(const RenderList& list);
    void drawInstances(std::size_t firstInstance, std::size_t instanceCount, std::size_t subMesh, const GpuMesh& gpu);
    void drawUi(const RenderList& list);
    void countStats(const RenderList& list);

    WorldProgram worldPrograms_[kWorldPrograms];
    const WorldProgram* worldInUse_ = nullptr;  // this frame's current program
    SilhouetteProgram silhouette_;
    GLuint uiProgram_ = 0;
    UiUniforms ui_;
    GLuint instanceBuffer_ = 0;
    GLuint uiVertexArray_ = 0;
    GLuint uiVertexBuffer_ = 0;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    std::vector<DrawRun> runs_;
    std::vector<SilhouetteRun> silhouetteRuns_;
    std::vector<float> instances_;
    std::vector<UiBatch> uiBatches_;
    std::vector<float> uiVertices_;
    Material defaultMaterial_{"Default"};
    int framebufferWidth_ = 0;
    int framebufferHeight_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t callsThisFrame_ = 0;
    std::size_t silhouetteCallsThisFrame_ = 0;
    std::size_t trianglesThisFrame_ = 0;
    FrameStats stats_;
};

}  // namespace engine
