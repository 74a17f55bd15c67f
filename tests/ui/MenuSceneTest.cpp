// The menu scene driven by taps: its layout on a portrait and a landscape
// screen and again after turning the phone, the pages and both
// confirmation dialogs (over the whole screen, shielding what lies
// beneath), the request flags and the way to the loading screen, the sound
// switch and what the menu does when it starts (intro music, a banner left
// from play, assets let go).
#include "MenuFixture.h"

#include "assets/ButtonImages.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "ui/SceneLoader.h"

#include <gtest/gtest.h>

namespace {

using menutest::MenuGame;
using Names = std::vector<std::string>;

// The names are in alphabetical order because controls() sorts what it finds. The comparison is
// exact, so a button too many fails as surely as one missing.
const Names kMainPage{"ResumeGame", "Settings"};
const Names kSettingsPage{"ExitSP", "NewGame", "PrivacyPolicy", "Restart", "Sound"};

// A game whose player has answered the consent question already.
struct AnsweredMenu : ::testing::Test {
    // Has to stay declared before game: members are initialised in declaration order, and the
    // initialiser of game calls start(), which reads the folder.
    std::string folder = menutest::freshFolder();
    std::unique_ptr<MenuGame> game = start();

    // Consent is given after the constructor has set the engine up but before the first frame, so
    // the menu starts with the question answered and opens on the main page. The one frame run
    // here is that start; tests begin with the menu laid out and its controls listed.
    std::unique_ptr<MenuGame> start() {
        auto g = std::make_unique<MenuGame>(folder);
        g->ads().setUserConsent(true);
        g->frames(1);
        return g;
    }
    // Destroys the old game before building the new one, so the two never have the same data
    // folder open together. Assigning start() directly would build the second while the first
    // still lived. What carries over is what the folder holds.
    void restart() {
        game.reset();
        game = start();
    }
    // Looks the component up at each call, since restart() replaces the whole game and a reference
    // kept from before would dangle.
    game::SceneLoader& menu() { return *game->component<game::SceneLoader>("Menu"); }
};

TEST_F(AnsweredMenu, OpensOnTheMainPage) {
    EXPECT_EQ(game->scene(), game::kMenuSceneNumber);
    EXPECT_EQ(game->controls(), kMainPage);
    // No test code calls initialize() here; giving consent and running the first frame is enough
    // to bring the ads up.
    EXPECT_TRUE(game->ads().initialized());
    EXPECT_TRUE(game->shown("Title"));
}

// Figures for 1080 x 1920, where a row is 1920 / 6 = 320 high. The y values are offsets of a row's
// centre from the screen's centre, upwards positive, so ResumeGame at 160 and Settings at -160
// meet exactly at the middle.
TEST_F(AnsweredMenu, PortraitRowsAndTheirPlaceOnScreen) {
    const struct {
        const char* name;
        float height;
        float y;
    } rows[] = {
        {"ResumeGame", 320, 160},   {"Settings", 320, -160},     {"Sound", 320, 480},  {"Restart", 320, 160},
        {"NewGame", 320, -160},     {"PrivacyPolicy", 320, -480}, {"ExitSP", 320, -720}, {"Rtext", 640, 480},
        {"Ryes", 320, -160},        {"Rno", 320, -480},           {"Rexit", 320, -720}, {"NGtext", 640, 480},
        {"NGyes", 320, -160},       {"NGno", 320, -480},          {"NGexit", 320, -720},
    };
    for (const auto& row : rows) {
        // layoutOf() finds hidden objects too, so the settings page and both dialogs are checked
        // without being opened.
        const engine::RectLayout layout = game->layoutOf(row.name);
        EXPECT_EQ(layout.sizeDelta, engine::Vec2(0.0f, row.height)) << row.name;
        EXPECT_EQ(layout.anchoredPosition, engine::Vec2(0.0f, row.y)) << row.name;
    }
    // Relative to the screen's centre, the width from the anchors.
    const engine::Rect resume = engine::screenRectOf(*game->find("ResumeGame"));
    // Screen y counts from the bottom: the row's centre is at 960 + 160 = 1120, and half its
    // height below that gives the lower edge, 1120 - 160 = 960.
    EXPECT_FLOAT_EQ(resume.y, 960.0f);
    EXPECT_FLOAT_EQ(resume.height, 320.0f);
    EXPECT_GT(resume.width, 800.0f);
    EXPECT_FLOAT_EQ(resume.x + resume.width / 2, 540.0f);
}

TEST_F(AnsweredMenu, TurningThePhoneLaysTheMenuOutAgain) {
    game->backend->setScreen(engine::fullScreenMetrics(1920, 1080));
    // One frame is enough for the running menu to notice the new size; the scene is not loaded
    // again.
    game->frames(1);
    // In landscape the main page takes a quarter of the height, 1080 / 4 = 270, and the other rows
    // a sixth, 1080 / 6 = 180. ResumeGame therefore sits at 270 / 2 = 135.
    EXPECT_EQ(menu().laidOut().u, 270);
    EXPECT_EQ(menu().laidOut().v, 180);
    EXPECT_EQ(menu().screnaWidth, 1920);
    EXPECT_EQ(menu().screnaHeight, 1080);
    EXPECT_EQ(game->layoutOf("ResumeGame").sizeDelta, engine::Vec2(0.0f, 270.0f));
    EXPECT_EQ(game->layoutOf("ResumeGame").anchoredPosition, engine::Vec2(0.0f, 135.0f));
    EXPECT_EQ(game->layoutOf("Sound").sizeDelta, engine::Vec2(0.0f, 180.0f));
    EXPECT_EQ(game->layoutOf("ExitSP").anchoredPosition, engine::Vec2(0.0f, -405.0f));
    // The column keeps the buttons compact on the wide screen.
    EXPECT_LT(engine::screenRectOf(*game->find("Settings")).width, 900.0f);
    // Laying out again must not change which page is open.
    EXPECT_EQ(game->controls(), kMainPage);
}

TEST_F(AnsweredMenu, SettingsPageOpensAndGoesBack) {
    // tap() returns after the frame in which the press lands, so the page change can be checked at
    // once.
    ASSERT_TRUE(game->tap("Settings"));
    EXPECT_EQ(game->controls(), kSettingsPage);
    EXPECT_FALSE(game->shown("MenuOnStart"));
    ASSERT_TRUE(game->tap("ExitSP"));
    EXPECT_EQ(game->controls(), kMainPage);
    EXPECT_FALSE(game->shown("SettingsPanel"));
}

// Each dialog: the button that opens it, its buttons, its yes, its two ways
// out and the flag its yes sets.
struct Confirmation {
    const char* opener;
    // In sorted order, to compare directly with controls().
    Names buttons;
    const char* yes;
    const char* no;
    const char* close;
    // A pointer to member, so one loop can check either request on the controller with ->*, which
    // works because Main derives from MainState.
    bool game::MainState::*flag;
};

const Confirmation kConfirmations[] = {
    {"Restart", {"Rexit", "Rno", "Ryes"}, "Ryes", "Rno", "Rexit", &game::MainState::reloadLevel},
    {"NewGame", {"NGexit", "NGno", "NGyes"}, "NGyes", "NGno", "NGexit", &game::MainState::newGame},
};

// All four ways out run in one game, so each pass has to end on the settings page, where the next
// opener is.
TEST_F(AnsweredMenu, NoAndCloseOnlyCloseTheDialog) {
    ASSERT_TRUE(game->tap("Settings"));
    for (const Confirmation& c : kConfirmations)
        for (const char* way : {c.no, c.close}) {
            ASSERT_TRUE(game->tap(c.opener)) << c.opener;
            // The dialog covers the settings page.
            EXPECT_EQ(game->controls(), c.buttons) << c.opener;
            ASSERT_TRUE(game->tap(way)) << way;
            EXPECT_EQ(game->controls(), kSettingsPage) << way;
            // A scene change shows a frame after the press that asks for it. These extra frames
            // would bring out a load wrongly started by No or by the close button.
            game->frames(2);
            EXPECT_EQ(game->scene(), game::kMenuSceneNumber) << way;
            EXPECT_FALSE(game->main()->reloadLevel) << way;
            EXPECT_FALSE(game->main()->newGame) << way;
        }
}

// Upright and turned: each dialog's backdrop covers the whole screen, and
// no point of the settings page beneath, nor a corner of the screen, reaches
// anything but the dialog's own buttons; a tap on the sound switch's place
// does not switch the sound.
TEST(MenuDialogs, CoverTheWholeScreenAndNothingBeneathTakesATap) {
    struct Opened {
        const char* opener;
        const char* dialog;
        Names buttons;
        const char* way;  // back to the settings page
    };
    const Opened dialogs[] = {
        {"Restart", "SureRestart", {"Rexit", "Rno", "Ryes"}, "Rno"},
        {"NewGame", "SureNewGame", {"NGexit", "NGno", "NGyes"}, "NGno"},
        {"PrivacyPolicy", "GDPRPopup", {"link", "no", "yes"}, "no"},
    };
    // Each orientation gets a game of its own that has this size from its first frame, unlike the
    // test above that turns a running one.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        MenuGame game(menutest::freshFolder(std::to_string(width)), width, height);
        game.ads().setUserConsent(true);
        game.frames(1);
        ASSERT_TRUE(game.tap("Settings"));
        // The corners are taken one pixel inside the screen. The tap points of the settings page's
        // buttons join them below, collected while that page is still uncovered, because
        // visibleControls() leaves out covered buttons.
        std::vector<engine::Vec2> beneath{{1.0f, 1.0f}, {float(width) - 1.0f, 1.0f}, {1.0f, float(height) - 1.0f},
                                          {float(width) - 1.0f, float(height) - 1.0f}};
        engine::Vec2 sound{0.0f};
        for (const game::ControlFact& fact : game::visibleControls(*game.engine)) {
            beneath.push_back(fact.tapPoint);
            if (fact.name == "Sound") sound = fact.tapPoint;
        }
        const engine::UiSystem& ui = *engine::UiSystem::of(game.engine.get());
        for (const Opened& d : dialogs) {
            ASSERT_TRUE(game.tap(d.opener)) << d.opener;
            EXPECT_EQ(game.controls(), d.buttons) << d.dialog;
            EXPECT_EQ(engine::screenRectOf(*game.find(d.dialog)),
                      (engine::Rect{0.0f, 0.0f, float(width), float(height)})) << d.dialog;
            for (const engine::Vec2& point : beneath) {
                // Two separate demands: something must take the point, and if that is a button it
                // must belong to the dialog. A null button is fine, since the bare backdrop
                // shields without being one.
                EXPECT_TRUE(ui.isOverControl(point)) << d.dialog << " at " << point.x << ", " << point.y;
                const engine::Button* reached = ui.buttonAt(point);
                if (reached != nullptr) {
                    EXPECT_TRUE(reached->gameObject()->isSelfOrDescendantOf(game.find(d.dialog)))
                        << d.dialog << " lets " << reached->gameObject()->name() << " be pressed";
                }
            }
            // Sent through the script because game.tap("Sound") would find the covered button
            // unlisted and press nothing. Two frames are run since the press lands in the second.
            game.backend->script().tap(game.backend->framesRun(), sound);
            game.frames(2);
            // The folder is fresh and the switch has not been used, so the key's mere existence
            // would show that the tap got through.
            EXPECT_FALSE(game.settings().hasKey(std::string(game::SoundSettingKey))) << d.dialog;
            EXPECT_EQ(game.controls(), d.buttons) << d.dialog;
            ASSERT_TRUE(game.tap(d.way)) << d.way;
            ASSERT_TRUE(game.shown("SettingsPanel")) << d.way;
        }
    }
}

TEST_F(AnsweredMenu, YesSetsItsRequestAndLeavesForTheLoadingScreen) {
    for (const Confirmation& c : kConfirmations) {
        ASSERT_TRUE(game->tap("Settings"));
        ASSERT_TRUE(game->tap(c.opener));
        ASSERT_TRUE(game->tap(c.yes));
        // The request is already set when the tap returns, whereas the scene changes a frame
        // later. It must outlast that change, as it is checked again on the loading screen.
        EXPECT_TRUE(game->main()->*c.flag) << c.yes;
        game->frames(1);
        EXPECT_EQ(game->scene(), game::kLoadingSceneNumber) << c.yes;
        EXPECT_TRUE(game->main()->*c.flag) << c.yes;
        // Back to the menu before the play scene reads the flag.
        game->main()->*c.flag = false;
        // The controller outlives scene changes, so the flag had to be cleared by hand, or the
        // first row's request would still stand during the second.
        game->engine->scenes().loadScene(game::kMenuSceneNumber);
        game->frames(1);
        ASSERT_EQ(game->scene(), game::kMenuSceneNumber);
    }
}

TEST_F(AnsweredMenu, ResumeSetsNoFlagAndLoadsTheLoadingScreen) {
    ASSERT_TRUE(game->tap("ResumeGame"));
    game->frames(1);
    EXPECT_EQ(game->scene(), game::kLoadingSceneNumber);
    const game::Main& main = *game->main();
    EXPECT_FALSE(main.reloadLevel || main.newGame || main.loadNextLevel);
}

TEST_F(AnsweredMenu, TheSoundSwitchStoresPausesShowsAndSurvivesARestart) {
    // Asks the current game at each call, because after restart() the sprites belong to a new
    // engine and those of the old one no longer compare.
    const auto face = [this](const char* name) {
        return game->engine->assets().getSprite(game::buttonPath(name)).asset;
    };
    const std::string key(game::SoundSettingKey);
    EXPECT_FALSE(game->settings().hasKey(key));
    EXPECT_EQ(menu().SoundFace->sprite, face(game::buttons::kSoundOn));

    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(game->tap("Sound"));
    // The stored value is 1 for sound off and 0 for on. The default of -1 differs from both, so a
    // missing key cannot pass for either.
    EXPECT_EQ(game->settings().getInt(key, -1), 1);
    EXPECT_TRUE(engine::AudioSystem::of(game->engine.get())->paused());
    EXPECT_TRUE(game->backend->headlessAudio().paused());
    EXPECT_EQ(menu().SoundFace->sprite, face(game::buttons::kSoundOff));

    // Nothing but the folder is shared with the new game, so the pause and the face must come from
    // the stored setting.
    restart();
    EXPECT_EQ(game->settings().getInt(key, -1), 1);
    EXPECT_TRUE(game->backend->headlessAudio().paused());
    EXPECT_EQ(menu().SoundFace->sprite, face(game::buttons::kSoundOff));
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(game->tap("Sound"));
    EXPECT_EQ(game->settings().getInt(key, -1), 0);
    // Resuming is given one more frame to reach the backend, while the pause above is checked
    // straight after the tap.
    game->frames(1);
    EXPECT_FALSE(game->backend->headlessAudio().paused());
    EXPECT_EQ(menu().SoundFace->sprite, face(game::buttons::kSoundOn));
}

// Builds its game without the fixture, because the banner, the flags and the hidden intro must be
// in place before the first frame, in which the menu starts.
TEST(MenuStart, BringsTheIntroBackAndTakesAPlayBannerOffTheScreen) {
    MenuGame game(menutest::freshFolder());
    game.ads().setUserConsent(true);
    game.ads().initialize();
    game.ads().showBanner();
    ASSERT_TRUE(game.ads().isBannerOnScreen());
    game::Main* main = game.main();
    ASSERT_NE(main, nullptr);
    main->showBanner = true;
    main->showENDpanel = true;
    engine::GameObject* intro = main->gameObject()->findChild("Intro");
    ASSERT_NE(intro, nullptr);
    intro->setActive(false);

    game.frames(1);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_FALSE(game.ads().isBannerOnScreen());
    EXPECT_FALSE(main->showBanner);
    EXPECT_FALSE(main->showENDpanel);
}

// The counterpart of the test above: the same flags are set but no banner is on screen. It pins
// down that the menu goes by the banner itself, not by showBanner, when it decides to clear them.
TEST(MenuStart, ABannerThatIsNotShownLeavesTheFlagsAlone) {
    MenuGame game(menutest::freshFolder());
    game.ads().setUserConsent(true);
    game::Main* main = game.main();
    main->showBanner = true;
    main->showENDpanel = true;
    game.frames(1);
    EXPECT_TRUE(main->showBanner);
    EXPECT_TRUE(main->showENDpanel);
}

}  // namespace
