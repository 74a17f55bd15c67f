// The in-game controls and the hints in a headless play scene of a generated
// level, pressed by scripted taps: the hint button opens the hint panel and
// closes it again; a rewarded video watched to its end grants a hint whose
// markers show along the road on the next frames, one closed early grants
// nothing; the banner shows in portrait only and goes under the hint
// panel; a new layout keeps the machine buttons of the stop the hero stands
// at and keeps one banner timer; the counters read the level and points,
// with no special counter on a level without special points; the view and
// menu buttons.
#include <gtest/gtest.h>

#include "PanelPlayScene.h"
#include "TestFolders.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/ButtonImages.h"
#include "assets/GameAssets.h"
#include "construction/CellComponents.h"
#include "construction/LevelBuilderScene.h"
#include "construction/PieceNames.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/LocalAdProvider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "generator/TowerGenerator.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/ControlPanel.h"
#include "play/ControlPanelLayout.h"
#include "play/ElevatorButtons.h"
#include "play/Hero.h"
#include "play/HintPanel.h"
#include "play/MachineComponents.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"

namespace game {
namespace {

using engine::GameObject;

// Level 4 from seed 8: one target point, two special points, a road to the
// end far longer than ten cells, and a stand-alone magnet (the machines'
// scene tests use the same level).
constexpr std::int32_t MachineLevel = 4;
// The tests assert the facts they need from this seed (one target, two specials, a road longer
// than ten cells, a magnet), so a generator change that moves them fails there and asks for
// another seed.
constexpr std::uint64_t MachineSeed = 8;
// Level 1 from seed 3 has no special point.
constexpr std::int32_t PlainLevel = 1;
constexpr std::uint64_t PlainSeed = 3;

std::string freshFolder() { return testsupport::freshTestFolder("tower-controls"); }

// Returns the options as one expression because the backend is built in a member initialiser,
// before SetUp can run. Backend and platform get the same folder.
engine::HeadlessOptions optionsIn(const std::string& folder) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    return options;
}

// Half the size is added to the rectangle's corner, so a tap aimed here stays on the object
// whichever layout the screen has.
engine::Vec2 centreOf(const GameObject& o) {
    const engine::Rect r = engine::screenRectOf(o);
    return engine::Vec2(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
}

// Runs the real play scene on a headless backend. SetUp builds the engine and its services, open()
// loads a level, and after that a test moves time on only through frame() or helpers that call it,
// so what it checks between two calls cannot change by itself.
class ControlsScene : public ::testing::Test {
protected:
    // The order matters: the engine is initialised before anything is installed on it, and consent
    // is given before the ads are initialised. The game is loaded last, when platform, UI and ads
    // are in place. panelObject is still null when handed to the scene registration, the one place
    // in the fixture that passes it on to be filled.
    void SetUp() override {
        engine.init();
        engine::PlatformOptions platform;
        platform.dataFolder = folder;
        engine::Platform::install(engine, platform);
        engine::UiSystem::install(engine);
        ads = &engine::Advertising::install(engine);
        ads->setUserConsent(true);
        ads->initialize();
        main = testsupport::loadGame(engine);
        testsupport::registerPanelPlayScene(engine, kPlaySceneNumber, panelObject);
        // An empty scene is enough here: the menu button's test checks only that this number
        // becomes the active scene.
        engine.scenes().registerScene(kMenuSceneNumber, engine::SceneDefinition{"Menu", {}});
    }

    // The seeded random source is put in place before the level is opened, so that generating the
    // level draws from it and gives the same tower on every run. A fatal failure inside openLevel
    // would end only that function; the wrapper makes it end this one too, before hints is looked
    // up.
    void open(std::int32_t level, std::uint64_t seed) {
        random = std::make_unique<RandomSourceScope>(std::make_unique<Pcg32Random>(seed));
        ASSERT_NO_FATAL_FAILURE(testsupport::openLevel(backend, engine, *main, folder, kPlaySceneNumber, level));
        hints = engine.world().findByName("HintPanel")->getComponent<HintPanel>();
        ASSERT_NE(hints, nullptr);
    }

    void frame(std::uint64_t n = 1) { backend.step(engine, n); }
    // The tap is scripted for the backend's current frame count, so the frames run right after it
    // play it. Two frames have passed when this returns, and the tests' frame counts come on top
    // of those.
    void tapAt(engine::Vec2 at) {
        backend.script().tap(backend.framesRun(), at);
        frame(2);
    }
    // Taps by position on the screen, not by calling the button's handler, so a button that is
    // covered or misplaced fails the test that presses it. A hidden button is reported by name
    // instead of sending a tap into empty space.
    void tap(const GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        tapAt(centreOf(*button));
    }
    // A null button is passed on as a null GameObject, so the other overload reports it as a
    // failed assertion and nothing is dereferenced.
    void tap(engine::Button* button) { tap(button != nullptr ? button->gameObject() : nullptr); }
    // The close button shows only its picture.
    void tapClose() { tap(hints->buttonclose->gameObject()->findChild("Icon")); }

    ControlPanel& panel() { return *panelObject->getComponent<ControlPanel>(); }
    GameObject* object(SceneHandle h) { return sceneObject(&engine, h); }
    GameObject* hintButton() { return object(main->btninGameHINT); }
    bool hintPanelOpen() { return panel().hintPanel->activeSelf(); }
    // The cast is to a reference, so a provider of another type throws std::bad_cast at once
    // instead of giving a null pointer.
    engine::LocalAdProvider& provider() { return dynamic_cast<engine::LocalAdProvider&>(ads->provider()); }
    GameObject* videoClose() {
        return engine.world().findByName("AdOverlay")->findChild("Rewarded")->findChild("adClose");
    }
    // Frames until the rewarded video is over.
    void watchToTheEnd() {
        // The first check keeps a video that never started from passing as one already over. The
        // loop stops after 600 frames, ten seconds at 60 frames a second, so a video that hangs
        // fails the test instead of blocking it.
        ASSERT_TRUE(provider().showingRewardedVideo());
        for (int i = 0; i < 600 && provider().showingRewardedVideo(); ++i) frame();
        ASSERT_FALSE(provider().showingRewardedVideo());
    }
    std::string textOf(GameObject* label) { return label->getComponentInChildren<engine::Text>(true)->text; }
    engine::Vec4 colourOf(GameObject* label) { return label->getComponentInChildren<engine::Text>(true)->color; }
    Tower& tower() { return *main->tower; }
    // Every cell whose hint marker is on.
    std::vector<Coordinates> shownHintMarkers() {
        // Walks the whole tower floor by floor, so the list is in y, x, z order and not in the
        // order of the road; callers look cells up in the road instead of comparing the lists.
        std::vector<Coordinates> on;
        for (std::int32_t y = 0; y < tower().Y; ++y)
            for (std::int32_t x = 0; x < tower().X; ++x)
                for (std::int32_t z = 0; z < tower().Z; ++z) {
                    // A cell may have no marker object; its handle then gives null and the cell is
                    // skipped.
                    GameObject* marker = object(tower().TowerMatrix(y, x, z).hint);
                    if (marker != nullptr && marker->activeSelf()) on.push_back(Coordinates(y, x, z));
                }
        return on;
    }
    // Orders the walk directly on the hero, without a tap on the tower. The flag must be set as
    // soon as goToTarget returns, and the walk has 1200 frames, 20 seconds, to finish. The last
    // check tells arriving from merely stopping.
    void goStraightTo(const Coordinates& c) {
        object(tower().heroObject)->getComponent<Hero>()->goToTarget(c);
        ASSERT_TRUE(main->heroeinMove);
        for (int i = 0; i < 1200 && main->heroeinMove; ++i) frame();
        ASSERT_FALSE(main->heroeinMove);
        ASSERT_EQ(*tower().heroPosition, c);
    }
    // The tests compare these shared pointers, not pixels, so they rely on the asset store giving
    // the same object whenever the same path is asked for.
    std::shared_ptr<engine::Sprite> sprite(const char* name) { return engine.assets().getSprite(buttonPath(name)).asset; }

    // Members are built in this order and destroyed in reverse: the backend needs the folder, the
    // engine needs the backend, and the random source goes before both. Reordering them would hand
    // a constructor something not yet built. The raw pointers below own nothing.
    std::string folder = freshFolder();
    engine::HeadlessBackend backend{optionsIn(folder)};
    engine::Engine engine{&backend};
    std::unique_ptr<RandomSourceScope> random;
    engine::Advertising* ads = nullptr;
    Main* main = nullptr;
    GameObject* panelObject = nullptr;
    HintPanel* hints = nullptr;
};

TEST_F(ControlsScene, TheHintButtonOpensThePanelAndASecondPressClosesIt) {
    open(MachineLevel, MachineSeed);
    ASSERT_EQ(main->targetsALL, 1);
    ASSERT_EQ(main->specialsALL, 2);
    EXPECT_FALSE(hintPanelOpen());
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHint)) << "a video is ready";
    EXPECT_TRUE(ads->isBannerOnScreen()) << "portrait";

    tap(hintButton());
    EXPECT_TRUE(hintPanelOpen());
    EXPECT_TRUE(main->HintPanelVisible);
    EXPECT_FALSE(main->updateHints) << "laid out";
    EXPECT_EQ(hints->laidOut().situation, HintSituation::TargetsAndSpecials);
    for (engine::Button* b : {hints->buttonHintToSpecial, hints->buttonHintToPoint, hints->buttonHintToEnd})
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_FALSE(hints->errorPanel->activeInHierarchy());
    // a = 1920 / 7: the three hint buttons one above the other from the
    // screen's middle, the frame centred.
    const engine::Rect special = engine::screenRectOf(*hints->buttonHintToSpecial->gameObject());
    // 1920 / 7 is 274.29 and the button is expected at 274 pixels. The third button lies between
    // these two, so their distance is two rows, 2 * 274 = 548. The frame's middle is half of 1920,
    // 960.
    const engine::Rect end = engine::screenRectOf(*hints->buttonHintToEnd->gameObject());
    EXPECT_FLOAT_EQ(special.height, 274.0f);
    EXPECT_FLOAT_EQ(special.y - end.y, 548.0f);
    const engine::Rect frameRect = engine::screenRectOf(*hints->frame);
    EXPECT_NEAR(frameRect.y + 0.5f * frameRect.height, 960.0f, 1e-3f);
    EXPECT_FALSE(ads->isBannerOnScreen()) << "no banner under the hint panel";
    EXPECT_FALSE(main->showBanner);

    // The same button now closes the panel. The banner gets one frame more than the tap's own two
    // before it is expected back.
    tap(hintButton());
    EXPECT_FALSE(hintPanelOpen());
    EXPECT_FALSE(main->HintPanelVisible);
    frame();
    EXPECT_TRUE(ads->isBannerOnScreen()) << "back once the panel is closed";

    // The close button closes it too, on the next frame.
    tap(hintButton());
    ASSERT_TRUE(hintPanelOpen());
    tapClose();
    EXPECT_FALSE(main->HintPanelVisible);
    EXPECT_FALSE(hintPanelOpen());
}

TEST_F(ControlsScene, AVideoWatchedToTheEndShowsTheHintMarkersOnTheNextFrames) {
    open(MachineLevel, MachineSeed);
    // The expected road is worked out here, before any hint is asked for, by a generator of the
    // test's own on the same tower. More than ten cells are needed both for the ten compared below
    // and for the look ahead on stairs.
    const std::vector<Coordinates> road = TowerGenerator(tower()).FindRoadToSpecialPoint(tower().End);
    ASSERT_GT(road.size(), 10u) << "the seed gives a short road to the end now";
    EXPECT_TRUE(shownHintMarkers().empty());

    tap(hintButton());
    tap(hints->buttonHintToEnd);
    ASSERT_TRUE(provider().showingRewardedVideo());
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHintOff))
        << "no hint while the video plays";
    watchToTheEnd();
    // The finished video raises the counter of its own hint kind and clears the panel's flag. The
    // panel object and LastHintNrEND are checked two frames later, when the hint has been worked
    // out. The sum of the other two counters shows that no other kind was granted.
    EXPECT_EQ(main->lastAddNrEND, 1);
    EXPECT_FALSE(main->HintPanelVisible);
    frame(2);
    EXPECT_FALSE(hintPanelOpen());
    EXPECT_EQ(main->LastHintNrEND, 1);
    EXPECT_EQ(main->lastAddNrPOINT + main->lastAddNrSPECIAL, 0);

    // The first ten cells of the road; markers on all but the last, each
    // pointing at the next cell (or the one after, on stairs).
    ASSERT_EQ(main->hintCoordinatesList, std::vector<Coordinates>(road.begin(), road.begin() + 10));
    const std::vector<Coordinates> shown = shownHintMarkers();
    EXPECT_GT(shown.size(), 0u);
    // Ten cells leave nine that can point at a next one. Fewer may show, because a cell without a
    // marker object is not counted.
    EXPECT_LE(shown.size(), 9u);
    for (const Coordinates& c : shown) {
        // The search covers the first nine cells, so its end means "not found". The furthest match
        // is index 8, and on stairs the marker points two cells on, to index 10, which exists
        // because the road has more than ten cells.
        const auto at = std::find(road.begin(), road.begin() + 9, c);
        ASSERT_NE(at, road.begin() + 9) << "a marker off the shown road";
        bool stairs = false;
        for (const ObjectToDraw& piece : tower().at(c).ObjectsToDraw) stairs = stairs || piece.Name == pieces::Stairs;
        const Coordinates next = *(at + (stairs ? 2 : 1));
        const GameVector from = tower().toGameVector(c), to = tower().toGameVector(next);
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // above 0.999 means the marker is within about 2.6 degrees of the wanted direction.
        const engine::Vec3 want = glm::normalize(engine::Vec3(to.x - from.x, to.y - from.y, to.z - from.z));
        EXPECT_GT(glm::dot(object(tower().at(c).hint)->transform().forward(), want), 0.999f);
    }
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHint))
        << "the next video loads at once";

    // A hint to a special point replaces the markers.
    tap(hintButton());
    tap(hints->buttonHintToSpecial);
    watchToTheEnd();
    frame(2);
    EXPECT_EQ(main->LastHintNrSPECIAL, 1);
    // A marker left over from the first hint would lie off the new list and fail here, unless both
    // roads share its cell.
    for (const Coordinates& c : shownHintMarkers())
        EXPECT_NE(std::find(main->hintCoordinatesList.begin(), main->hintCoordinatesList.end(), c),
                  main->hintCoordinatesList.end());
}

TEST_F(ControlsScene, AVideoClosedEarlyGrantsNothingAndThePanelStaysOpen) {
    open(MachineLevel, MachineSeed);
    tap(hintButton());
    tap(hints->buttonHintToPoint);
    ASSERT_TRUE(provider().showingRewardedVideo());
    // Half a second in, the video is still far from its end. After the close, five more frames
    // give a wrongly granted hint time to reach the counter, the list and the markers.
    frame(30);
    tap(videoClose());
    EXPECT_FALSE(provider().showingRewardedVideo());
    frame(5);
    EXPECT_EQ(main->lastAddNrPOINT, 0);
    EXPECT_TRUE(main->HintPanelVisible);
    EXPECT_TRUE(hintPanelOpen());
    EXPECT_TRUE(main->hintCoordinatesList.empty());
    EXPECT_TRUE(shownHintMarkers().empty());
    EXPECT_TRUE(ads->isRewardedVideoReady()) << "another video to watch";
}

TEST_F(ControlsScene, OnAShortcutOrWithoutAVideoThePanelShowsOnlyItsMessage) {
    open(MachineLevel, MachineSeed);
    // Set by hand, which spares walking the hero onto a shortcut. The hint button's picture
    // follows the flag within a frame; the panel picks its situation when it is opened.
    main->HEROonShortForHint = true;
    frame();
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHintOff));
    tap(hintButton());
    EXPECT_EQ(hints->laidOut().situation, HintSituation::NoHint);
    EXPECT_TRUE(hints->errorPanel->activeInHierarchy());
    for (engine::Button* b : {hints->buttonHintToSpecial, hints->buttonHintToPoint, hints->buttonHintToEnd})
        EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(hints->buttonclose->gameObject()->activeInHierarchy());

    // Off the shortcut, the next opening offers the hints again.
    main->HEROonShortForHint = false;
    // The panel is still open from before, so the first tap closes it and the second opens it,
    // which lays it out afresh.
    tap(hintButton());
    tap(hintButton());
    EXPECT_EQ(hints->laidOut().situation, HintSituation::TargetsAndSpecials);
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHint));
}

TEST_F(ControlsScene, NoBannerInLandscapeAndTurningThePhoneHidesIt) {
    // The screen is turned before the level opens, so the scene starts in landscape and the banner
    // has had no portrait frame to show in.
    backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    open(MachineLevel, MachineSeed);
    frame(30);
    EXPECT_FALSE(ads->isBannerOnScreen());
    EXPECT_FALSE(main->showBanner);

    backend.setScreen(engine::fullScreenMetrics(1080, 1920));
    frame(2);
    EXPECT_TRUE(ads->isBannerOnScreen()) << "turned to portrait";
    EXPECT_TRUE(main->showBanner);

    // The hint panel is laid out again for the turned screen.
    tap(hintButton());
    // The button height follows the screen's height, a seventh of it in whole pixels: 1920 / 7
    // gives 274 in portrait and 1080 / 7 gives 154 after the turn. The panel stays open across the
    // turn.
    EXPECT_FLOAT_EQ(engine::screenRectOf(*hints->buttonHintToEnd->gameObject()).height, 274.0f);
    backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    frame(2);
    EXPECT_FALSE(ads->isBannerOnScreen()) << "turned back";
    EXPECT_FALSE(main->showBanner);
    EXPECT_FLOAT_EQ(engine::screenRectOf(*hints->buttonHintToEnd->gameObject()).height, 154.0f);
    // Closes the panel, so that from here on landscape alone must keep the banner away.
    tap(hintButton());
    frame(30);
    EXPECT_FALSE(ads->isBannerOnScreen()) << "still landscape";
}

TEST_F(ControlsScene, ANewLayoutKeepsTheButtonsOfTheStopTheHeroStandsAt) {
    open(MachineLevel, MachineSeed);
    std::optional<Coordinates> platform;
    // Looks for a machine of exactly two stops with the magnet first; stops are listed from the
    // highest down, so the second is the platform the hero can walk to.
    for (const ElevatorControlRef& m : tower().StationaryElevators) {
        const ElevatorStopList& list = *m->ElevatorStops;
        if (list.size() == 2 && list[0]->elevatorType == stops::MAGNES) platform = *list[1]->coordinates;
    }
    ASSERT_TRUE(platform) << "the seed gives no magnet any more";
    goStraightTo(*platform);
    // A new layout replaces the button objects, so the handles in main change. The old handle is
    // kept only to prove that; the magnet is fetched again through main before it is checked or
    // tapped.
    const SceneHandle before = main->magnes;
    ASSERT_TRUE(object(before)->activeSelf());

    backend.setScreen(engine::ScreenMetrics{1125, 2436, engine::Rect{0, 102, 1125, 2202}});
    frame(2);
    ASSERT_NE(main->magnes, before) << "laid out anew";
    GameObject* magnet = object(main->magnes);
    ASSERT_NE(magnet, nullptr);
    EXPECT_TRUE(magnet->activeSelf());
    EXPECT_EQ(magnet->getComponent<engine::Image>()->sprite, engine.assets().getSprite(button_images::magnes).asset);
    for (SceneHandle h : {main->up, main->down, main->zapadnia}) EXPECT_FALSE(object(h)->activeSelf());
    // The counters and the hint button are written again on the new copies.
    EXPECT_EQ(textOf(panel().inGameLevelNR), "4");
    EXPECT_EQ(textOf(panel().inGameTargetNR), "0 / 1");
    EXPECT_EQ(hintButton()->getComponent<engine::Image>()->sprite, sprite(buttons::kHint));
    // Picture and visibility could be right on a copy that has lost its press handler, so the new
    // button is also pressed and must set the hero moving.
    tap(magnet);
    EXPECT_TRUE(main->heroeinMove) << "the kept button works";
}

TEST_F(ControlsScene, OneBannerTimerLastsThroughNewLayoutsAndShowsTheBannerAgain) {
    open(MachineLevel, MachineSeed);
    const engine::TimerHandle timer = panel().bannerTimer();
    ASSERT_TRUE(engine.timers().pending(timer));
    // The handle and the number of timers are both compared afterwards: the handle shows that the
    // panel kept its timer, the number that no layout added a second one beside it.
    const std::size_t timers = engine.timers().count();
    for (const engine::ScreenMetrics& screen :
         {engine::ScreenMetrics{1125, 2436, engine::Rect{0, 102, 1125, 2202}}, engine::fullScreenMetrics(540, 960),
          engine::fullScreenMetrics(1080, 1920)}) {
        // The handle of the up button serves as the sign of a new layout. Each screen differs from
        // the one before it, the last one returning to the starting size from 540 by 960, so every
        // turn of the loop must change it.
        const SceneHandle up = main->up;
        backend.setScreen(screen);
        frame(2);
        ASSERT_NE(main->up, up) << "laid out anew";
    }
    EXPECT_EQ(panel().bannerTimer(), timer);
    EXPECT_EQ(engine.timers().count(), timers);

    // The banner went away by itself (the network dropped it): the next
    // call, at most 60 seconds on, asks for it again.
    ASSERT_TRUE(main->showBanner);
    // Hidden behind the panel's back: main->showBanner stays true, so nothing but the timer's next
    // call is left to ask for the banner.
    ads->hideBanner();
    frame(2);
    EXPECT_FALSE(ads->isBannerOnScreen());
    int frames = 0;
    // At 60 frames a second the limit is 3660 frames, 61 seconds. The frames already spent on
    // opening and on the layouts come off the 60 second wait, so the lower bound below is 50
    // seconds, 3000 frames, and not 3600.
    while (!ads->isBannerOnScreen() && frames < 60 * 61) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(ads->isBannerOnScreen());
    EXPECT_GT(frames, 60 * 50) << "first call 60 seconds after the scene started";
}

TEST_F(ControlsScene, TheCountersReadTheLevelAndThePointsAndTurnGreenWhenDone) {
    open(MachineLevel, MachineSeed);
    ControlPanel& p = panel();
    EXPECT_EQ(textOf(p.inGameLevelNR), "4");
    EXPECT_EQ(textOf(p.inGameTargetNR), "0 / 1");
    EXPECT_EQ(textOf(p.inGameSpecialNR), "0 / 2");
    // The colour's three channels are taken with full opacity, as the label's colour is compared
    // with all four.
    const engine::Vec4 green(finishedCounterColour.r, finishedCounterColour.g, finishedCounterColour.b, 1.0f);
    EXPECT_NE(colourOf(p.inGameSpecialNR), green);

    // The visit counts are written straight into main, one after the other, to show that the panel
    // reads them again on the next frame and that finishing one counter leaves the other's colour
    // alone.
    main->specialsVisited = 2;
    frame();
    EXPECT_EQ(textOf(p.inGameSpecialNR), "2 / 2");
    EXPECT_EQ(colourOf(p.inGameSpecialNR), green);
    EXPECT_TRUE(p.inGameSpecialNR->activeSelf()) << "a finished counter stays";
    EXPECT_NE(colourOf(p.inGameTargetNR), green);
    main->targetsVisited = 1;
    frame();
    EXPECT_EQ(textOf(p.inGameTargetNR), "1 / 1");
    EXPECT_EQ(colourOf(p.inGameTargetNR), green);
}

TEST_F(ControlsScene, ALevelWithoutSpecialPointsHidesTheSpecialCounter) {
    open(PlainLevel, PlainSeed);
    ASSERT_EQ(main->specialsALL, 0) << "the seed gives special points now";
    ControlPanel& p = panel();
    // The counter is two objects, the special one and its number, and both must go; the target
    // counter beside them stays.
    EXPECT_FALSE(p.inGameSpecial->activeSelf());
    EXPECT_FALSE(p.inGameSpecialNR->activeSelf());
    EXPECT_TRUE(p.inGameTargetNR->activeSelf());
    EXPECT_EQ(textOf(p.inGameLevelNR), "1");
    EXPECT_EQ(textOf(p.inGameTargetNR), "0 / 1");
    tap(hintButton());
    EXPECT_EQ(hints->laidOut().situation, HintSituation::TargetsLeft) << "no special hint offered";
    EXPECT_FALSE(hints->buttonHintToSpecial->gameObject()->activeInHierarchy());
}

TEST_F(ControlsScene, TheViewButtonFlipsTheLocalisingAndTheMenuButtonGoesBackToTheMenu) {
    open(MachineLevel, MachineSeed);
    // Both lie above the level-end panel's canvas, on one of their own.
    GameObject* vision = panel().overEndPanel->findChild("Vision");
    ASSERT_NE(vision, nullptr);
    // Two presses are needed to see a toggle: the first alone would also pass if the button could
    // only switch the flag on.
    tap(vision);
    EXPECT_TRUE(main->LocalizeHero);
    tap(vision);
    EXPECT_FALSE(main->LocalizeHero);

    tap(panel().overEndPanel->findChild("Customize"));
    EXPECT_TRUE(main->backToSettings);
    frame();  // the load runs at the start of the next frame
    EXPECT_EQ(engine.scenes().activeScene(), kMenuSceneNumber);
}

// The widest single word of the label, in its own style.
float widestWord(engine::FontLibrary& fonts, const engine::Text& text) {
    // A text can be wrapped between words but a single word cannot, so the widest one sets the
    // narrowest rectangle the label can have. Words are split at white space and measured alone in
    // the style of their run; one that spans two runs is measured in parts.
    float widest = 0.0f;
    for (const engine::TextRun& run : text.runs()) {
        std::istringstream words(run.text);
        std::string word;
        while (words >> word) widest = std::max(widest, engine::measureText(fonts, {engine::TextRun{word, run.style}}).x);
    }
    return widest;
}

TEST_F(ControlsScene, EveryTextFitsItsRectangleOnPortraitAndLandscapeScreens) {
    open(MachineLevel, MachineSeed);
    engine::FontLibrary& fonts = engine::UiSystem::of(&engine)->fonts();
    // Without fonts the measured sizes would say nothing about the real texts, so the test stops
    // here.
    ASSERT_TRUE(fonts.available());
    // Opened first, so that the hint panel is laid out for each of the three screens as well.
    tap(hintButton());
    for (const engine::ScreenMetrics& screen : {engine::fullScreenMetrics(1080, 1920), engine::fullScreenMetrics(540, 960),
                                                engine::fullScreenMetrics(1920, 1080)}) {
        backend.setScreen(screen);
        frame(2);
        const std::string tag = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        // Collected again for each screen, because a new layout replaces objects and old pointers
        // could dangle. The minimum of ten keeps an empty list from passing the loop unchecked.
        const std::vector<engine::Text*> texts =
            engine.world().findByName("InGameCanvas")->getComponentsInChildren<engine::Text>(true);
        ASSERT_GE(texts.size(), 10u);
        for (const engine::Text* text : texts) {
            const std::string where = tag + " " + text->gameObject()->parent()->name() + "/" + text->gameObject()->name();
            const engine::Rect rect = engine::screenRectOf(*text->gameObject());
            // The text is laid out in its real rectangle. The whole block may exceed it by half a
            // pixel for rounding; a single word gets no such allowance.
            const engine::TextBlock block = text->layout(fonts, rect);
            EXPECT_LE(block.size.y, rect.height + 0.5f) << where;
            EXPECT_LE(block.size.x, rect.width + 0.5f) << where;
            EXPECT_LE(widestWord(fonts, *text), rect.width) << where;
            EXPECT_GE(rect.x, 0.0f) << where;
            EXPECT_LE(rect.x + rect.width, float(screen.width)) << where;
        }
        // The hint panel's texts read at a fortieth of the screen's height.
        for (const engine::Text* text : engine.world().findByName("hintPanel")->getComponentsInChildren<engine::Text>(true))
            EXPECT_GE(text->fontSize, screen.height / 40) << tag << " " << text->gameObject()->parent()->name();
    }
}

}  // namespace
}  // namespace game
