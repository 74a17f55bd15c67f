// The menu's dialogs drawn by the desktop backend's GLES renderer (run under
// Xvfb with Mesa's software OpenGL) in the window size given on the command
// line, started by the game's own start-up code: each dialog's backdrop
// reaches every edge of the screen (no gap beside a phone-wide column in
// landscape), and nothing beneath a dialog shows through it: the frame of a
// dialog over the settings page is the frame of the same dialog with the
// page hidden, pixel for pixel. The dialogs are opened through their
// components' press handlers; that taps reach them, and nothing beneath
// them, is the headless menu tests' part.
#include "app/game/GameSetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/gles/FrameReadback.h"
#include "play/SceneNumbers.h"
#include "ui/Gdpr.h"
#include "ui/LoadingScene.h"
#include "ui/MenuScene.h"
#include "ui/SceneLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

int gWidth = 540;
int gHeight = 960;

// The dialogs' backdrop colour as the menu scene makes it.
constexpr int kBackdrop[3] = {18, 30, 46};

struct Frame {
    engine::RgbImage image;
    const std::uint8_t* at(int x, int y) const {  // lower-left origin
        return image.pixels.data() + (std::size_t(image.height - 1 - y) * image.width + x) * 3;
    }
};

bool isBackdrop(const std::uint8_t* p) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - kBackdrop[c]) > 2) return false;
    return true;
}

// Pixels whose colour differs by more than 2 in a channel.
int differing(const Frame& a, const Frame& b) {
    int count = 0;
    for (int y = 0; y < a.image.height; ++y)
        for (int x = 0; x < a.image.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])) > 2) {
                    ++count;
                    break;
                }
    return count;
}

class MenuDialogsRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("tower-menu-dialogs-render-" + std::to_string(gWidth));
        std::filesystem::remove_all(folder_);
        engine::DesktopOptions options;
        options.width = gWidth;
        options.height = gHeight;
        options.dataDir = folder_.string();
        backend_ = new engine::DesktopBackend(options, "menu dialogs render test");
        if (!backend_->usable()) return;
        backend_->window().framebufferSize(width_, height_);
        backend_->glesRenderer()->setFramebufferSize(width_, height_);
        engine_ = new engine::Engine(backend_);
        game::StartOptions start;
        start.scene = game::FirstScene::Menu;
        game::setUpGame(*engine_, start);
        engine_->scenes().registerScene(game::kMenuSceneNumber, game::menuScene());
        engine_->scenes().registerScene(game::kLoadingSceneNumber, game::loadingScene());
        engine_->scenes().loadScene(game::kMenuSceneNumber);
        engine_->init();
        draw();
    }
    static void TearDownTestSuite() {
        if (engine_ != nullptr) engine_->shutdown();
        delete engine_;
        engine_ = nullptr;
        delete backend_;
        backend_ = nullptr;
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override {
        ASSERT_TRUE(backend_ != nullptr && backend_->usable()) << "needs a display (run under xvfb-run)";
        ASSERT_NE(menu(), nullptr);
        ASSERT_NE(consent(), nullptr);
    }

    // Two frames, so what the last frame changed is laid out and drawn.
    static Frame draw() {
        engine_->frame(1.0 / 60.0);
        engine_->frame(1.0 / 60.0);
        return Frame{engine::readFramebuffer(width_, height_)};
    }
    static engine::GameObject* find(const std::string& name) { return engine_->world().findByName(name); }
    static game::SceneLoader* menu() {
        engine::GameObject* object = find("Menu");
        return object != nullptr ? object->getComponent<game::SceneLoader>() : nullptr;
    }
    static game::Gdpr* consent() {
        engine::GameObject* object = find("GDPRPopup");
        return object != nullptr ? object->getComponent<game::Gdpr>() : nullptr;
    }

    // Every pixel of the edges' strips (a twentieth of the screen at the
    // left and right, two rows at the top and bottom) shows the backdrop.
    static void expectBackdropToTheEdges(const Frame& frame, const char* dialog) {
        const int strip = std::max(1, width_ / 20);
        int wrong = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const bool edge = x < strip || x >= width_ - strip || y < 2 || y >= height_ - 2;
                if (edge && !isBackdrop(frame.at(x, y))) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << dialog << ": pixels at the screen's edges that are not the backdrop";
    }

    // The dialog opened by `open` over the settings page, then with the page
    // hidden beneath it: the same frame, with the backdrop to the edges.
    static void expectNothingShowsThrough(const char* dialog, const std::function<void()>& open,
                                          const std::function<void()>& close) {
        menu()->TaskOnClickSettings();
        open();
        const Frame over = draw();
        expectBackdropToTheEdges(over, dialog);
        menu()->SettingsPanel->setActive(false);
        const Frame alone = draw();
        EXPECT_EQ(differing(over, alone), 0) << dialog << ": what lies beneath shows through";
        menu()->SettingsPanel->setActive(true);
        close();
        menu()->TaskOnClickExitSP();
        draw();
    }

    static std::filesystem::path folder_;
    static engine::DesktopBackend* backend_;
    static engine::Engine* engine_;
    static int width_;
    static int height_;
};

std::filesystem::path MenuDialogsRender::folder_;
engine::DesktopBackend* MenuDialogsRender::backend_ = nullptr;
engine::Engine* MenuDialogsRender::engine_ = nullptr;
int MenuDialogsRender::width_ = 0;
int MenuDialogsRender::height_ = 0;

TEST_F(MenuDialogsRender, TheFirstStartsConsentDialogCoversTheScreen) {
    ASSERT_TRUE(find("GDPRPopup")->activeInHierarchy());
    const Frame first = draw();
    ASSERT_EQ(first.image.width, gWidth);
    ASSERT_EQ(first.image.height, gHeight);
    expectBackdropToTheEdges(first, "consent dialog");
    consent()->NoButtonPressed();
    draw();
    ASSERT_TRUE(find("MenuOnStart")->activeInHierarchy());
}

TEST_F(MenuDialogsRender, NothingBeneathTheConfirmationsShowsThrough) {
    expectNothingShowsThrough(
        "restart", [] { menu()->TaskOnClickRestart(); }, [] { menu()->TaskOnClickRestartNO(); });
    expectNothingShowsThrough(
        "new game", [] { menu()->TaskOnClickNewGame(); }, [] { menu()->TaskOnClickNewGameNO(); });
}

TEST_F(MenuDialogsRender, NothingOfTheSettingsShowsThroughTheConsentDialog) {
    expectNothingShowsThrough(
        "consent", [] { menu()->TaskOnClickPrivacyPolicy(); }, [] { consent()->NoButtonPressed(); });
}

}  // namespace

// menu_dialogs_render_test [WIDTH HEIGHT] [gtest options]
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc >= 3) {
        gWidth = std::atoi(argv[1]);
        gHeight = std::atoi(argv[2]);
    }
    if (gWidth <= 0 || gHeight <= 0) {
        std::fprintf(stderr, "menu_dialogs_render_test: bad window size\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
