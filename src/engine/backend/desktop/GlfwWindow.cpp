// Window and context creation. Must not draw.
#include "engine/backend/desktop/GlfwWindow.h"

#include "engine/backend/gles/GlHeaders.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// While an attempt may still be made good by the next one, its errors are
// kept back and printed only if every attempt fails.
bool holdErrors = false;
std::string heldError;

void printGlfwError(int, const char* description) {
    if (holdErrors) {
        heldError = description;
        return;
    }
    std::fprintf(stderr, "GLFW: %s\n", description);
}

void hintContext(GlApiChoice api) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    if (api == GlApiChoice::Gles3) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    } else {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
}

// Mesa's drivers can run the GL calls on a thread of their own, the game's
// thread only queuing them (as a browser hands WebGL to its GPU process).
// Under a software driver the vertex work of a tall tower is most of a
// frame, and this takes it off the game's thread; on hardware it takes the
// driver's own work. Read when a context is made; a choice already in the
// environment (mesa_glthread=false) stands, and other drivers ignore it.
void askForThreadedGl() { setenv("mesa_glthread", "true", 0); }

// Mesa tells stderr of every driver option the environment sets ("ATTENTION:
// default value of option mesa_glthread overridden by environment.") unless
// MESA_DEBUG says "silent": a line for the developer, not for a player's
// terminal. Set only while the display and the context are made, where the
// options are read, and only when the user has not chosen MESA_DEBUG.
class QuietDriverOptions {
public:
    QuietDriverOptions() : set_(std::getenv("MESA_DEBUG") == nullptr) {
        if (set_) setenv("MESA_DEBUG", "silent", 0);
    }
    ~QuietDriverOptions() {
        if (set_) unsetenv("MESA_DEBUG");
    }
    QuietDriverOptions(const QuietDriverOptions&) = delete;
    QuietDriverOptions& operator=(const QuietDriverOptions&) = delete;

private:
    bool set_;
};

}  // namespace

GlfwWindow::GlfwWindow(const WindowRequest& request) {
    askForThreadedGl();
    const QuietDriverOptions quiet;
    glfwSetErrorCallback(printGlfwError);
    if (glfwInit() != GLFW_TRUE) return;  // the callback said why
    glfwStarted_ = true;
    holdErrors = true;
    const GlApiChoice first = request.api == GlApiChoice::Gl33Core ? GlApiChoice::Gl33Core : GlApiChoice::Gles3;
    const bool fallback = request.api == GlApiChoice::Automatic;
    bool opened = open(request, first, request.msaaSamples) || open(request, first, 0);
    if (!opened && fallback)
        opened = open(request, GlApiChoice::Gl33Core, request.msaaSamples) || open(request, GlApiChoice::Gl33Core, 0);
    holdErrors = false;
    if (!opened) std::fprintf(stderr, "GLFW: no OpenGL ES 3.0 or OpenGL 3.3 context: %s\n", heldError.c_str());
}

bool GlfwWindow::open(const WindowRequest& request, GlApiChoice api, int samples) {
    hintContext(api);
    glfwWindowHint(GLFW_SAMPLES, samples);
    if (!request.className.empty()) {
        glfwWindowHintString(GLFW_X11_CLASS_NAME, request.className.c_str());
        glfwWindowHintString(GLFW_X11_INSTANCE_NAME, request.className.c_str());
    }
    window_ = glfwCreateWindow(request.width, request.height, request.title.c_str(), nullptr, nullptr);
    if (window_ == nullptr) return false;
    glfwMakeContextCurrent(window_);
    dialect_ = api == GlApiChoice::Gles3 ? GlslDialect::Es300 : GlslDialect::Core330;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    description_ = std::string(api == GlApiChoice::Gles3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " (" +
                   (version != nullptr ? version : "unknown version") + ")";
    return true;
}

GlfwWindow::~GlfwWindow() {
    if (window_ != nullptr) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

void GlfwWindow::framebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window_, &width, &height); }

void GlfwWindow::windowSize(int& width, int& height) const { glfwGetWindowSize(window_, &width, &height); }

}  // namespace engine
