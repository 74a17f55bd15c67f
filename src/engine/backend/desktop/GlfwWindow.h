// The GLFW window and its GL context: tries OpenGL ES 3.0 first and falls
// back to OpenGL 3.3 core (or takes the one asked for), with multisampling
// when it can be had. GLFW's errors are printed as one line each, except
// those of attempts that a later attempt makes good. Must not draw or read
// input: the backend installs the callbacks.
#pragma once

#include "engine/backend/desktop/DesktopOptions.h"
#include "engine/backend/gles/ShaderSources.h"

#include <string>

struct GLFWwindow;

namespace engine {

struct WindowRequest {
    std::string title;
    int width = 540;
    int height = 960;
    int msaaSamples = 4;
    GlApiChoice api = GlApiChoice::Automatic;
    // The name desktops group the window and its launcher by (X11's
    // WM_CLASS), the program's rather than the title; empty: the title.
    std::string className;
};

class GlfwWindow {
public:
    // Initialises GLFW when needed and opens the window; see ok().
    explicit GlfwWindow(const WindowRequest& request);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // False when GLFW could not start (no display) or no context was had;
    // the reason was printed already.
    bool ok() const { return window_ != nullptr; }
    GLFWwindow* handle() const { return window_; }
    GlslDialect dialect() const { return dialect_; }
    // "OpenGL ES 3.0" or "OpenGL 3.3 core", with the driver's version text.
    const std::string& contextDescription() const { return description_; }

    void framebufferSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;

private:
    bool open(const WindowRequest& request, GlApiChoice api, int samples);

    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    GlslDialect dialect_ = GlslDialect::Es300;
    std::string description_;
};

}  // namespace engine
