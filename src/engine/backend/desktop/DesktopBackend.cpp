// The desktop main loop and the GLFW event callbacks. Must not know the game.
#include "engine/backend/desktop/DesktopBackend.h"

#include "engine/Engine.h"
#include "engine/backend/desktop/Screenshot.h"
#include "engine/backend/openal/OpenAlAudio.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Longest frame time handed to the engine: after a stall (a dragged window,
// a debugger) motion must not jump across the level.
constexpr double kMaxFrameSeconds = 0.25;

// Valid only after installCallbacks() has stored the backend as the window's user pointer; GLFW
// hands the callbacks nothing but the window.
DesktopBackend& backendOf(GLFWwindow* window) {
    return *static_cast<DesktopBackend*>(glfwGetWindowUserPointer(window));
}

WindowRequest requestFrom(const DesktopOptions& options, const std::string& appName, const std::string& title) {
    return WindowRequest{title.empty() ? appName : title, options.width, options.height, options.msaaSamples,
                         options.glApi, appName};
}

std::string dataFolderFrom(const DesktopOptions& options, const std::string& appName) {
    return options.dataDir.empty() ? defaultDataFolder(appName) : options.dataDir;
}

// Pixels per inch of the primary monitor, times the window's content scale: 1920 pixels over 508
// mm (20 inches) give 96, and 192 at scale 2. Without a monitor, a video mode or a physical width
// above zero, 96 stands in for the quotient, which also keeps the division from a zero width.
float monitorDpi(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    int widthMm = 0, heightMm = 0;
    if (monitor != nullptr) glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    float scale = 1.0f, unused = 1.0f;
    glfwGetWindowContentScale(window, &scale, &unused);
    if (mode == nullptr || widthMm <= 0) return 96.0f * scale;
    return float(mode->width) / (float(widthMm) / 25.4f) * scale;
}

}  // namespace

// When the window fails, renderer_ and audio_ stay null and no callbacks are installed, so
// usable() must be asked before renderer() or audio() is dereferenced. The storage is built either
// way, as a member initialiser.
DesktopBackend::DesktopBackend(const DesktopOptions& options, const std::string& appName, const std::string& title)
    : options_(options),
      window_(requestFrom(options, appName, title)), storage_(dataFolderFrom(options, appName)) {
    if (!window_.ok()) return;
    renderer_ = std::make_unique<GlesRenderer>(window_.dialect());
    audio_ = makeOpenAlAudio();
    if (!storage_.usable())
        std::fprintf(stderr, "%s: cannot create the data folder %s\n", appName.c_str(), storage_.dataFolder().c_str());
    installCallbacks();
}

DesktopBackend::~DesktopBackend() {
    // GPU objects go while their context is still there.
    renderer_.reset();
}

// The null test on renderer_ must come before ok(), because the constructor can return without
// making one.
bool DesktopBackend::usable() const {
    return window_.ok() && renderer_ != nullptr && renderer_->ok() && storage_.usable();
}

// Without a window the default metrics are answered, as there is no handle to ask.
ScreenMetrics DesktopBackend::screenMetrics() const {
    if (!window_.ok()) return ScreenMetrics{};
    int width = 0, height = 0;
    window_.framebufferSize(width, height);
    // A minimised window reports 0 x 0; layouts divide by the size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return fullScreenMetrics(width, height, monitorDpi(window_.handle()));
}

// GLFW takes plain C function pointers, so the lambdas capture nothing and find the backend
// through the user pointer, which is therefore set first.
void DesktopBackend::installCallbacks() {
    GLFWwindow* w = window_.handle();
    glfwSetWindowUserPointer(w, this);
    glfwSetCursorPosCallback(w, [](GLFWwindow* win, double x, double y) { backendOf(win).onCursor(x, y); });
    glfwSetMouseButtonCallback(
        w, [](GLFWwindow* win, int button, int action, int mods) { backendOf(win).onButton(button, action, mods); });
    glfwSetScrollCallback(w, [](GLFWwindow* win, double, double y) { backendOf(win).onScroll(y); });
    glfwSetKeyCallback(w, [](GLFWwindow* win, int key, int, int action, int) { backendOf(win).onKey(key, action); });
    glfwSetWindowFocusCallback(w, [](GLFWwindow* win, int focused) { backendOf(win).onFocus(focused == GLFW_TRUE); });
}

// Cursor positions come in window coordinates from the top left with y down; the engine wants
// framebuffer pixels from the lower left. With a 540x960 window on a 1080x1920 framebuffer, the
// cursor at (100, 200) is scaled by 2 and becomes (200, 1920 - 400) = (200, 1520).
Vec2 DesktopBackend::toScreenPixels(double x, double y) const {
    int fbWidth = 0, fbHeight = 0, winWidth = 0, winHeight = 0;
    window_.framebufferSize(fbWidth, fbHeight);
    window_.windowSize(winWidth, winHeight);
    // A zero window size would divide by zero, so the scale is then 1.
    const double sx = winWidth > 0 ? double(fbWidth) / winWidth : 1.0;
    const double sy = winHeight > 0 ? double(fbHeight) / winHeight : 1.0;
    return Vec2(float(x * sx), float(fbHeight - y * sy));
}

Vec2 DesktopBackend::centre() const {
    int width = 0, height = 0;
    window_.framebufferSize(width, height);
    return Vec2(float(width) * 0.5f, float(height) * 0.5f);
}

// Asks for the present key state instead of following events, so letting go of one modifier while
// another is down still answers true.
bool DesktopBackend::secondFingerHeld() const {
    GLFWwindow* w = window_.handle();
    for (int key : {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL})
        if (glfwGetKey(w, key) == GLFW_PRESS) return true;
    return false;
}

// The position is kept even while no engine runs, since button events carry none and onButton()
// uses cursor_. A non-null input_ also vouches for touches_: run() fills both before the loop
// polls events.
void DesktopBackend::onCursor(double x, double y) {
    cursor_ = toScreenPixels(x, y);
    if (input_ == nullptr) return;
    input_->mouseMove(cursor_);
    touches_->move(cursor_, secondFingerHeld(), centre());
}

// Buttons beyond the middle one are dropped before the cast to MouseButton. Each remaining button
// reaches the input as a mouse button, but only the left one also acts as a finger.
void DesktopBackend::onButton(int button, int action, int) {
    if (input_ == nullptr || button > GLFW_MOUSE_BUTTON_MIDDLE) return;
    const bool down = action == GLFW_PRESS;
    input_->mouseButton(static_cast<MouseButton>(button), down);
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (down) touches_->press(cursor_, secondFingerHeld(), centre());
    else touches_->release(cursor_);
}

void DesktopBackend::onScroll(double yOffset) {
    if (input_ != nullptr) input_->scroll(float(yOffset));
}

void DesktopBackend::onKey(int key, int action) {
    const bool modifier = key == GLFW_KEY_LEFT_SHIFT || key == GLFW_KEY_RIGHT_SHIFT || key == GLFW_KEY_LEFT_CONTROL ||
                          key == GLFW_KEY_RIGHT_CONTROL;
    // Key repeats change nothing about what is held, so only presses and releases are passed on,
    // with the state of all four modifier keys together.
    if (input_ != nullptr && modifier && action != GLFW_REPEAT) touches_->secondFingerKey(secondFingerHeld(), centre());
}

void DesktopBackend::onFocus(bool focused) {
    // A release outside the window never arrives: end the touch here.
    if (!focused && touches_) touches_->cancel();
}

// swapInterval_ starts at -1, which no clamped count can equal, so the first call always sets the
// interval; later ones reach GLFW only on a change.
void DesktopBackend::applySwapInterval(int vSyncCount) {
    const int wanted = std::max(vSyncCount, 0);
    if (wanted == swapInterval_) return;
    glfwSwapInterval(wanted);
    swapInterval_ = wanted;
}

bool DesktopBackend::finishFrame(std::uint64_t framesDone, bool quitRequested, int& exitCode) {
    // A program that ends the run itself (an automatic player) ends it on
    // this frame, which is then the one the screenshot shows.
    const bool last = quitRequested || (options_.frames > 0 && framesDone >= std::uint64_t(options_.frames));
    // The picture is taken before the swap, since the back buffer's content is undefined after it.
    // A failed write sets the exit code, but the run still ends on this frame.
    if (last && !options_.screenshot.empty()) {
        int width = 0, height = 0;
        window_.framebufferSize(width, height);
        if (!writeScreenshot(options_.screenshot, width, height)) {
            std::fprintf(stderr, "screenshot: cannot write %s\n", options_.screenshot.c_str());
            exitCode = 1;
        }
    }
    glfwSwapBuffers(window_.handle());
    return last;
}

// Input and touches are in place before init() and stay until shutdown() has returned; afterwards
// the null input_ makes late callbacks do nothing.
int DesktopBackend::run(Engine& engine) {
    if (!usable()) return 1;
    input_ = &engine.input();
    touches_.emplace(engine.input());
    engine.init();
    int exitCode = 0;
    std::uint64_t frames = 0;
    Clock::time_point previous = Clock::now();
    while (glfwWindowShouldClose(window_.handle()) != GLFW_TRUE && !engine.quitRequested()) {
        const Clock::time_point start = Clock::now();
        // Events are polled ahead of engine.frame(), so a frame sees the input that arrived before
        // it.
        glfwPollEvents();
        applySwapInterval(engine.framePacing().vSyncCount);
        int width = 0, height = 0;
        window_.framebufferSize(width, height);
        // Repeated each frame because the window can be resized at any time.
        renderer_->setFramebufferSize(width, height);
        // Measured from start to start, so the sleep and the swap of the previous frame are
        // included. A three-second stall is handed on as 0.25.
        const double seconds = std::chrono::duration<double>(start - previous).count();
        previous = start;
        engine.frame(std::clamp(seconds, 0.0, kMaxFrameSeconds));
        if (finishFrame(++frames, engine.quitRequested(), exitCode)) break;
        // The deadline counts from the frame's start: at 60 frames per second a frame that took 10
        // ms sleeps about 6.7 ms more, and one that took 20 ms does not sleep. A rate of zero or
        // less leaves the pace to the swap interval.
        const int rate = engine.framePacing().targetFrameRate;
        if (rate > 0) std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                                 std::chrono::duration<double>(1.0 / rate)));
    }
    engine.shutdown();
    input_ = nullptr;
    touches_.reset();
    return exitCode;
}

}  // namespace engine
