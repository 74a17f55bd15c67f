// The desktop backend: a GLFW window with a GLES 3 / GL 3.3 context drawn by
// the shared GLES renderer, OpenAL sound, the mouse as a touch screen (plus
// an emulated second finger), the wheel, a data folder, xdg-open links, and
// a `while` main loop that sleeps to the engine's target frame rate. With
// --screenshot it stops after N frames, or on the frame the program asks to
// quit, and writes a PNG of that frame. Must not know the game: runApp()
// hands it the application.
#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/desktop/DesktopOptions.h"
#include "engine/backend/desktop/DesktopPlatform.h"
#include "engine/backend/desktop/GlfwWindow.h"
#include "engine/backend/desktop/MouseTouches.h"
#include "engine/backend/gles/GlesRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class DesktopBackend : public Backend {
public:
    // The window's title is `title`, or the app's name when that is empty.
    DesktopBackend(const DesktopOptions& options, const std::string& appName, const std::string& title = {});
    ~DesktopBackend() override;

    // False when there is no window, context, shaders or data folder; the
    // reason was printed already.
    bool usable() const;

    const char* name() const override { return "desktop"; }
    ScreenMetrics screenMetrics() const override;
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return *audio_; }
    Storage& storage() override { return storage_; }
    LinkOpener& links() override { return links_; }
    // The main loop; answers 0, or 1 when the screenshot could not be written.
    int run(Engine& engine) override;

    const GlfwWindow& window() const { return window_; }
    GlesRenderer* glesRenderer() const { return renderer_.get(); }

    // GLFW callbacks land here (public for the C callbacks).
    void onCursor(double x, double y);
    void onButton(int button, int action, int mods);
    void onScroll(double yOffset);
    void onKey(int key, int action);
    void onFocus(bool focused);

private:
    void installCallbacks();
    Vec2 toScreenPixels(double x, double y) const;
    Vec2 centre() const;
    bool secondFingerHeld() const;
    void applySwapInterval(int vSyncCount);
    bool finishFrame(std::uint64_t framesDone, bool quitRequested, int& exitCode);

    DesktopOptions options_;
    GlfwWindow window_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    DesktopStorage storage_;
    DesktopLinks links_;
    Input* input_ = nullptr;  // the running engine's, while run() runs
    std::optional<MouseTouches> touches_;
    Vec2 cursor_{0.0f};
    int swapInterval_ = -1;
};

}  // namespace engine
