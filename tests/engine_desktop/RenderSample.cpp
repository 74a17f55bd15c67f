// The rendering sample program: the sample scene on the desktop backend, so
// the rendering test can take a screenshot of it. Must not check anything:
// the check runs separately on the written PNG.
#include "SampleScene.h"

#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/RunApp.h"

#include <cstdio>

namespace {

void start(engine::Engine& engine) {
    // Which context the fallback chain ended on, for whoever reads the log.
    if (auto* desktop = dynamic_cast<engine::DesktopBackend*>(engine.backend()))
        std::printf("render-sample: %s\n", desktop->window().contextDescription().c_str());
    sample::buildSampleScene(engine);
}

}  // namespace

int main(int argc, char** argv) { return engine::runApp(argc, argv, engine::App{"render-sample", start, {}}); }
