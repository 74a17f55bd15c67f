// The level-end panel in a headless play scene with the real level builder:
// hidden until the controller says the level is over, then shown over the
// in-game controls; a visit while it is up and a turn of the phone lay it
// out again; it keeps the banner hidden; and its buttons, pressed by touch,
// ask for the next level (flags, hero file, loading screen) and hand the
// store and share pages to the platform. On phone and window screens, with
// a phone's insets too, every part lies in the safe area, apart from the
// others, its captions whole in their boxes, the share text at its full
// size from the reference height.
#include "../construction/LevelSceneFixture.h"

#include "construction/LevelBuilderScene.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/MainSaves.h"
#include "play/SceneNumbers.h"
#include "ui/EndPanelLayout.h"
#include "ui/GameEndPanel.h"
#include "ui/GameEndPanelScene.h"
#include "ui/GameEndPanelText.h"
#include "ui/GameLinks.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;

// Builds a level of two road cells, (0, 3, 3) and its neighbour (0, 3, 4). It contributes nothing
// to the panel's counters, so the score line reads 0/0 until a test sets the counters in Main
// itself.
std::shared_ptr<Tower> smallLevel() {
    auto t = testing::handLevel(2);
    t->Start = Coordinates(0, 3, 3);
    // The start is recorded twice, in the tower's Start and as a flag on the cell, and both have
    // to name the same cell.
    testing::roadCell(*t, 0, 3, 3).SpecialFunction.START = true;
    testing::roadCell(*t, 0, 3, 4);
    return t;
}

class EndPanelScene : public ::testing::Test {
protected:
    void open(int width = 1080, int height = 1920) { open(engine::fullScreenMetrics(width, height)); }
    // Builds a fresh headless game on the given screen and starts the play scene. The order
    // matters: the screen, the UI and advertising systems, both scene definitions and the tower
    // are all in place before scene->open() starts the level. A test may call it repeatedly; each
    // call replaces the scene, so object pointers taken from an earlier one must not be kept.
    void open(const engine::ScreenMetrics& screen) {
        scene = std::make_unique<testing::LevelScene>(testing::scratchFolder("data"));
        scene->backend.setScreen(screen);
        engine::UiSystem::install(scene->engine);
        engine::Advertising::install(scene->engine);
        scene->engine.scenes().registerScene(
            testing::PlaySceneNumber, engine::SceneDefinition{"Play", {[](engine::SceneBuild& build) {
                                                                  addLevelBuilder(build);
                                                                  testing::LevelScene::addCamera(build);
                                                                  addGameEndPanel(build);
                                                              }}});
        // The loading scene holds a single named object, which is enough for the next-level test
        // to tell that this scene was really built.
        scene->engine.scenes().registerScene(kLoadingSceneNumber,
                                             engine::SceneDefinition{"Loading", {[](engine::SceneBuild& build) {
                                                                         build.createObject("LoadingScreen");
                                                                     }}});
        scene->main->tower = smallLevel();
        // Left over from a level before: the scene start clears it.
        scene->main->showENDpanel = true;
        scene->open();
        // Looks at root objects only, so the GameEndPanel component has to sit on a root; one
        // placed deeper in the tree would leave the panel null and fail the assertion below.
        for (const auto& root : scene->world().roots())
            if (auto* found = root->getComponent<GameEndPanel>()) panel = found;
        ASSERT_NE(panel, nullptr);
    }

    // Raises the flag the controller would raise and runs one frame, in which the panel must
    // react. Values put into Main before this call, such as the level number or the counters, are
    // therefore already part of the first layout shown.
    void showPanel() {
        main().showENDpanel = true;
        scene->frame();
        ASSERT_TRUE(panel->EndPanel->activeSelf());
    }

    Main& main() { return *scene->main; }
    // Searches below EndPanel, and finds parts while the panel is still inactive too, which the
    // hidden-button check relies on. The helpers below dereference the result, so the name has to
    // exist.
    GameObject* part(const std::string& name) { return panel->EndPanel->findInTree(name); }
    static engine::Vec2 centre(const engine::Rect& r) { return engine::Vec2(r.x + 0.5f * r.width, r.y + 0.5f * r.height); }
    engine::Vec2 centreOf(const std::string& name) { return centre(engine::screenRectOf(*part(name))); }
    engine::Button* buttonAt(engine::Vec2 point) { return engine::UiSystem::of(&scene->engine)->buttonAt(point); }
    // Plays a real touch rather than calling the button's handler, so whatever covers the button
    // would make the test fail. The touch is scripted for the current frame count, and the three
    // frames afterwards let it play out and the button act before the test looks at the result.
    void tap(const std::string& name) {
        scene->backend.script().tap(scene->backend.framesRun(), centreOf(name));
        scene->frame(3);
    }
    std::string textOf(const std::string& name) { return part(name)->getComponent<engine::Text>()->text; }
    // Where the layout puts a box: from the safe area's centre.
    static engine::Rect onScreen(const PanelBox& box, const ScreenArea& area) {
        // Screen rectangles have their origin at the bottom left with y upwards, while layout
        // boxes are measured from the safe area's centre. With a 120 pixel inset on the left of a
        // 1920 wide screen, that centre lies at 960 + 60 = 1020.
        const float x = 0.5f * float(area.width) + area.safeCentreX();
        const float y = 0.5f * float(area.height) + area.safeCentreY();
        return engine::Rect{x + box.left(), y + box.bottom(), box.width, box.height};
    }
    static engine::Rect onScreen(const PanelBox& box, int width, int height) {
        return onScreen(box, fullScreenArea(width, height));
    }
    float fillOf(const std::string& name) { return part(name)->getComponent<engine::Image>()->fillAmount(); }

    std::unique_ptr<testing::LevelScene> scene;
    // Not owned: it points into the world of the current scene and is set anew by open().
    GameEndPanel* panel = nullptr;
};

TEST_F(EndPanelScene, HiddenUntilTheLevelEndsThenShownOverEverything) {
    open();
    EXPECT_FALSE(main().showENDpanel) << "cleared when the scene starts";
    // Half a second of frames shows that the panel does not open by itself once the stale flag has
    // been cleared.
    scene->frame(30);
    EXPECT_FALSE(panel->EndPanel->activeSelf());
    // The button's rectangle can be computed while it is hidden, but no button may answer a touch
    // there.
    EXPECT_EQ(buttonAt(centreOf("nextlevel")), nullptr);

    showPanel();
    EXPECT_EQ(buttonAt(centreOf("nextlevel")), panel->nextlevel);
    EXPECT_EQ(buttonAt(centreOf("rankgame")), panel->rankgame);
    EXPECT_EQ(buttonAt(centreOf("facebookshare")), panel->facebookshare);
    // The cover takes every other touch, so nothing under it reacts.
    EXPECT_TRUE(engine::UiSystem::of(&scene->engine)->isOverControl(engine::Vec2(20.0f, 20.0f)));

    // a = 128 on a screen 1920 high: placed from the centre (540, 960).
    const ScreenArea phone = fullScreenArea(1080, 1920);
    const EndPanelLayout l = endPanelLayout(phone, EndPanelCounts{}, main().currentLevel, endPanelKeepClear(phone));
    EXPECT_EQ(engine::screenRectOf(*part("nextlevel")), onScreen(l.nextlevel, 1080, 1920));
    EXPECT_EQ(engine::screenRectOf(*part("rankgame")), onScreen(l.rankgame, 1080, 1920));
    EXPECT_EQ(engine::screenRectOf(*part("facebookshare")), onScreen(l.facebookshare, 1080, 1920));
    // Worked by hand, independent of endPanelLayout: the row is 5 a = 640 wide and a = 128 high,
    // centred 3 a = 384 above the middle. That gives x = 540 - 320 = 220 and y = 960 + 384 - 64 =
    // 1280.
    EXPECT_EQ(engine::screenRectOf(*part("EnergyPointsSTARSon")), (engine::Rect{220.0f, 1280.0f, 640.0f, 128.0f}));
}

TEST_F(EndPanelScene, AVisitOrATurnOfThePhoneLaysItOutAgain) {
    open();
    showPanel();
    EXPECT_EQ(textOf("EnergyPoints"), "Toxic: 0/0");
    EXPECT_FLOAT_EQ(fillOf("EnergyPointsSTARSon"), 1.0f);

    // The counters change while the panel is already up and its flag is not raised again, so the
    // panel has to notice the difference itself. Three of four gives a fill of 0.75, and none of
    // two gives 0, unlike the full row for 0/0.
    main().targetsALL = 4;
    main().targetsVisited = 3;
    main().specialsALL = 2;
    scene->frame();
    EXPECT_EQ(panel->targetsVisited, 3);
    EXPECT_EQ(textOf("EnergyPoints"), "Toxic: 3/4");
    EXPECT_FLOAT_EQ(fillOf("EnergyPointsSTARSon"), 0.75f);
    EXPECT_EQ(textOf("extraPoints"), "Extra: 0/2");
    EXPECT_FLOAT_EQ(fillOf("extraPointsSTARSon"), 0.0f);
    EXPECT_FLOAT_EQ(fillOf("EnergyPointsSTARS"), 1.0f) << "the empty row stays whole";

    scene->backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    scene->frame(2);
    EXPECT_EQ(panel->screnaWidth, 1920);
    EXPECT_EQ(panel->screnaHeight, 1080);
    const ScreenArea wide = fullScreenArea(1920, 1080);
    // The counts are given as targets in all, targets visited, specials in all, specials visited,
    // and must match what Main holds at this point.
    const EndPanelLayout turned =
        endPanelLayout(wide, EndPanelCounts{4, 3, 2, 0}, main().currentLevel, endPanelKeepClear(wide));
    ASSERT_TRUE(turned.twoColumns);
    EXPECT_EQ(engine::screenRectOf(*part("rankgame")), onScreen(turned.rankgame, 1920, 1080));

    // The same size with a notch's inset: laid out again inside the new safe area.
    scene->backend.setScreen(engine::ScreenMetrics{1920, 1080, engine::Rect{120.0f, 0.0f, 1800.0f, 1080.0f}, 160.0f});
    // Width and height are the same as before, so a panel that compared just those two would keep
    // its old places and fail the checks below.
    scene->frame(2);
    const ScreenArea notched{1920, 1080, WholeRect{120, 0, 1800, 1080}};
    const EndPanelLayout inset =
        endPanelLayout(notched, EndPanelCounts{4, 3, 2, 0}, main().currentLevel, endPanelKeepClear(notched));
    EXPECT_EQ(engine::screenRectOf(*part("rankgame")), onScreen(inset.rankgame, notched));
    EXPECT_EQ(engine::screenRectOf(*part("EnergyPoints")), onScreen(inset.EnergyPoints, notched));
    // A bound that does not go through endPanelLayout: whatever the layout computes, the score
    // line may not reach into the inset.
    EXPECT_GE(engine::screenRectOf(*part("EnergyPoints")).x, 120.0f);
}

TEST_F(EndPanelScene, TheBannerStaysHiddenWhileItIsUp) {
    open();
    engine::Advertising& ads = *engine::Advertising::of(&scene->engine);
    // The banner has to be really on screen first, otherwise finding it gone later would prove
    // nothing; hence consent, start-up and the request, in that order.
    ads.setUserConsent(true);
    ads.initialize();
    ads.showBanner();
    main().showBanner = true;
    scene->frame(3);
    EXPECT_TRUE(ads.isBannerOnScreen()) << "the panel leaves the banner alone while hidden";

    showPanel();
    scene->frame();
    EXPECT_FALSE(ads.isBannerOnScreen());
    EXPECT_FALSE(main().showBanner);
    // Asks the advertising system directly, past Main's flag. The banner must be gone again after
    // one frame, so hiding it once when the panel opens is not enough: the panel has to keep doing
    // it while it is up.
    ads.showBanner();
    scene->frame();
    EXPECT_FALSE(ads.isBannerOnScreen());
}

TEST_F(EndPanelScene, NextLevelAsksForTheLoadingScreenWithTheRequestSaved) {
    open();
    showPanel();
    // Both competing requests are set beforehand, so that the checks after the tap can see them
    // cleared; a next level must not also count as a reload or a new game.
    main().reloadLevel = true;
    main().newGame = true;
    tap("nextlevel");
    EXPECT_TRUE(main().loadNextLevel);
    EXPECT_FALSE(main().reloadLevel);
    EXPECT_FALSE(main().newGame);
    // Reads the hero file back from the save folder, since the request has to be on disk as well
    // as in Main. The status is asserted before the record is used.
    const Loaded<heroSave> hero = loadHeroPosition(scene->saveFolder());
    ASSERT_EQ(hero.status, LoadStatus::Loaded);
    EXPECT_TRUE(hero.record.loadNextLevel);
    EXPECT_EQ(scene->engine.scenes().activeScene(), kLoadingSceneNumber);
    EXPECT_NE(scene->world().findByName("LoadingScreen"), nullptr);
}

TEST_F(EndPanelScene, RateAndShareHandTheirPagesToThePlatform) {
    open();
    showPanel();
    tap("rankgame");
    tap("facebookshare");
    const std::vector<std::string>& opened = scene->backend.headlessLinks().opened();
    ASSERT_EQ(opened.size(), 2u);
    // The links are kept in the order they were opened, so the store page of the first tap comes
    // first. The expected identifier is the platform options' default one.
    EXPECT_EQ(opened[0], "market://details?id=" + engine::PlatformOptions{}.packageIdentifier);
    EXPECT_EQ(opened[1], links::sharePage());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // address begins with the share host and path.
    EXPECT_EQ(opened[1].rfind(links::settings().shareHost + "/sharer/sharer.php?u=", 0), 0u);
}

TEST_F(EndPanelScene, ReadableOnPhoneScreensUprightAndTurned) {
    struct Shape {
        const char* name;
        engine::ScreenMetrics metrics;
    };
    const Shape shapes[] = {
        {"phone 1080x1920", engine::fullScreenMetrics(1080, 1920)},
        {"window 540x960", engine::fullScreenMetrics(540, 960)},
        {"web 390x844 with its notch and home bar", {390, 844, engine::Rect{0.0f, 34.0f, 390.0f, 763.0f}, 96.0f}},
        {"window 1280x720", engine::fullScreenMetrics(1280, 720)},
        {"web 844x390 turned", engine::fullScreenMetrics(844, 390)},
        {"phone 1920x1080 turned", engine::fullScreenMetrics(1920, 1080)},
    };
    // Allows a hundredth of a pixel on each side for rounding in the float arithmetic.
    auto inside = [](const engine::Rect& r, const engine::Rect& in) {
        return r.x >= in.x - 0.01f && r.y >= in.y - 0.01f && r.x + r.width <= in.x + in.width + 0.01f &&
               r.y + r.height <= in.y + in.height + 0.01f;
    };
    // Rectangles that merely share an edge count as apart, as elements stacked without a gap do.
    auto apart = [](const engine::Rect& p, const engine::Rect& q) {
        return p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
    };
    for (const Shape& s : shapes) {
        // One level on each side of the change of share text: 7 gets the ordinary text, 1000 the
        // much longer one.
        for (int level : {7, 1000}) {
            SCOPED_TRACE(std::string(s.name) + " level " + std::to_string(level));
            open(s.metrics);
            main().currentLevel = level;
            main().targetsALL = 12;
            main().targetsVisited = 11;
            showPanel();
            const engine::Rect safe = s.metrics.safeArea;
            const std::vector<std::string> names{"rankgame", "EnergyPoints", "EnergyPointsSTARS", "extraPoints",
                                                 "extraPointsSTARS", "facebookshare", "nextlevel"};
            std::vector<engine::Rect> rects;
            for (const std::string& name : names) rects.push_back(engine::screenRectOf(*part(name)));
            // A caption is a child of its button in the tree but lies beside it on screen, so it
            // joins the list and is checked against its own button too. Failure messages print
            // list positions: 0 to 6 are the names above, 7 and 8 the captions.
            for (const char* button : {"rankgame", "nextlevel"})
                rects.push_back(engine::screenRectOf(*part(button)->findChild("Caption")));
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(inside(rects[i], safe)) << i;
                for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_TRUE(apart(rects[i], rects[j])) << i << " " << j;
            }
            const engine::Rect stars = engine::screenRectOf(*part("EnergyPointsSTARS"));
            EXPECT_FLOAT_EQ(stars.width, 5.0f * stars.height);

            // The captions read whole in their boxes, at least as large as
            // the safe area's height allows for them.
            engine::FontLibrary& fonts = engine::UiSystem::of(&scene->engine)->fonts();
            // The size checks below depend on real glyph measurements, so there is no point in
            // going on without fonts.
            ASSERT_TRUE(fonts.available());
            // The layout takes whole pixels; the safe areas listed above are whole numbers, so the
            // casts lose nothing.
            const ScreenArea area{s.metrics.width, s.metrics.height,
                                  WholeRect{int(safe.x), int(safe.y), int(safe.width), int(safe.height)}};
            const EndPanelLayout l = endPanelLayout(area, EndPanelCounts{12, 11, 0, 0}, level, endPanelKeepClear(area));
            for (const char* button : {"rankgame", "nextlevel"}) {
                GameObject* caption = part(button)->findChild("Caption");
                const auto* text = caption->getComponent<engine::Text>();
                const engine::Rect box = engine::screenRectOf(*caption);
                EXPECT_EQ(text->fontSize, l.captionFontSize) << button;
                // Width and height are checked in different ways: the width from the text measured
                // on its own, without a box, and the height from the text laid out inside its box.
                EXPECT_LE(engine::measureText(fonts, text->runs()).x, box.width) << button;
                EXPECT_LE(text->layout(fonts, box).size.y, box.height) << button;
            }
            EXPECT_GE(part("EnergyPoints")->getComponent<engine::Text>()->fontSize, l.a / 2);

            // The share text fits its part of the button; the ordinary one
            // at the full size the reference height gives, which is never
            // smaller than the captions.
            auto* share = part("shareTEXTonBtton")->getComponent<FittedText>();
            const engine::Rect shareRect = engine::screenRectOf(*share->gameObject());
            EXPECT_TRUE(inside(shareRect, engine::screenRectOf(*part("facebookshare"))));
            // The scale at which the share text is drawn in this rectangle. Laying the text out
            // again at that scale checks the result against the real height, and the layout's own
            // scale is the upper limit, so text may shrink to fit but not grow.
            const float fitted = share->fittedScale(fonts, shareRect);
            EXPECT_LE(engine::layoutText(fonts, share->scaledRuns(fitted), shareRect, {}).size.y, shareRect.height);
            EXPECT_LE(fitted, l.shareTextScale);
            // The long text from level 1000 on may be shrunk to fit, so the full size is demanded
            // of the ordinary text alone.
            if (level < 1000) {
                EXPECT_FLOAT_EQ(fitted, l.shareTextScale);
                EXPECT_GE(float(kShareWrittenSize) * fitted, float(l.captionFontSize));
            }
        }
    }
}

}  // namespace
}  // namespace game
