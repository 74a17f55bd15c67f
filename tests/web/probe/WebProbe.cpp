// A small web program for testing the web backend on its own, before and
// beside the game: the engine with an empty world on the real WebBackend
// (canvas, input, storage, main loop), drawn by a renderer that needs no
// meshes. It paints the frame's clear colour and a band of squares that
// turns one step per tap, so a screenshot shows both a drawn frame and
// whether taps arrived. Must not be shipped as the game.
#include "engine/Engine.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebCounters.h"

#include <GLES3/gl3.h>

#include <memory>

namespace {

class SquaresRenderer : public engine::Renderer {
public:
    void draw(const engine::RenderList& list) override {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const int width = int(list.viewportPixels.x > 0 ? list.viewportPixels.x : float(viewport[2]));
        const int height = int(list.viewportPixels.y > 0 ? list.viewportPixels.y : float(viewport[3]));
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.11f, 0.16f, 0.23f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawSquares(width, height, engine::webCounters().touchStarts);
        glDisable(GL_SCISSOR_TEST);
        stats_ = list.stats();
    }
    engine::FrameStats lastStats() const override { return stats_; }

private:
    static void drawSquares(int width, int height, int taps) {
        const int side = width / 8;
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < 6; ++i) {
            const bool lit = (i + taps) % 3 == 0;
            glScissor(side + i * side, height / 2 - side / 2, side - 4, side);
            glClearColor(lit ? 0.96f : 0.93f, lit ? 0.83f : 0.59f, lit ? 0.37f : 0.29f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }

    engine::FrameStats stats_;
};

}  // namespace

int main() {
    engine::WebOptions options;
    options.makeRenderer = [] { return std::make_unique<SquaresRenderer>(); };
    // Static: the browser calls the frames after main() has returned.
    static engine::WebBackend backend(options);
    static engine::Engine engine(&backend);
    return backend.run(engine);
}
