// The advertising facility with its local provider: nothing before
// initialisation, consent that survives a restart, the banner strip at the
// bottom of the safe area, the interstitial's close button, and the rewarded
// video watched to its end or closed early, driven through real taps.
#include "UiFixture.h"

#include "engine/platform/Advertising.h"
#include "engine/platform/LocalAdProvider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Advertising;
using engine::LocalAdProvider;
using engine::Rect;
using engine::Vec2;

class Ads : public testui::UiTest {
protected:
    // Called again for every access, so the tests rely on a repeated install handing back the same
    // facility with its state kept.
    Advertising& ads() { return Advertising::install(engine); }
    // The cast is unchecked and holds only while the installed provider is the local one, which is
    // what install gives when none is passed.
    LocalAdProvider& local() { return static_cast<LocalAdProvider&>(ads().provider()); }
    // The centre of the close button of the panel on screen.
    Vec2 closeButton(const char* panel) {
        // Neither lookup is checked for null, so the named panel must exist when this is called.
        engine::GameObject* close = local().overlay()->findChild(panel)->findChild("adClose");
        const Rect r = close->getComponent<engine::RectTransform>()->screenRect();
        return Vec2(r.x + r.width / 2, r.y + r.height / 2);
    }
    void tap(Vec2 at) {
        // The tap is only scheduled here. The frames that follow play it and let the button react
        // before the caller looks at the result.
        backend.script().tap(nextFrame(), at);
        step(3);
    }
};

TEST_F(Ads, NothingIsShownOrReadyBeforeInitialisation) {
    EXPECT_FALSE(ads().isRewardedVideoReady());
    EXPECT_FALSE(ads().isInterstitialReady());
    bool called = false;
    EXPECT_FALSE(ads().showRewardedVideo([&](bool) { called = true; }));
    ads().showBanner();
    EXPECT_FALSE(ads().isBannerOnScreen());
    // Longer than a whole video takes in the next test, so a late callback would have been
    // noticed.
    step(400);
    EXPECT_FALSE(called);
}

TEST_F(Ads, RewardedVideoWatchedToTheEndCompletesOnce) {
    ads().initialize();
    ASSERT_TRUE(ads().isRewardedVideoReady());
    std::vector<bool> results;
    ASSERT_TRUE(ads().showRewardedVideo([&](bool watched) { results.push_back(watched); }));
    EXPECT_FALSE(ads().isRewardedVideoReady());  // one video at a time
    EXPECT_TRUE(ui->isOverControl(Vec2(540, 960)));  // the panel covers the game
    // At 60 frames per second this is 4 seconds and the video still runs. Two seconds later it has
    // ended, so its length lies between 4 and 6 seconds.
    step(60 * 4);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(local().showingRewardedVideo());
    step(60 * 2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(local().showingRewardedVideo());
    // Ten more seconds, to show that the callback does not come a second time.
    step(600);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(ads().isRewardedVideoReady());  // the next one is loaded
    EXPECT_FALSE(ui->isOverControl(Vec2(540, 960)));
}

TEST_F(Ads, RewardedVideoClosedEarlyDoesNotComplete) {
    ads().initialize();
    std::vector<bool> results;
    ASSERT_TRUE(ads().showRewardedVideo([&](bool watched) { results.push_back(watched); }));
    step(60);
    tap(closeButton("Rewarded"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    // Runs well past the point where the video would have ended by itself, so a completion left
    // pending would add a second result.
    step(60 * 10);
    EXPECT_EQ(results.size(), 1u);  // never completed afterwards
    EXPECT_FALSE(local().showingRewardedVideo());
}

TEST_F(Ads, InterstitialClosesWithItsButtonAndIsReadyAgain) {
    ads().initialize();
    ASSERT_TRUE(ads().isInterstitialReady());
    ASSERT_TRUE(ads().showInterstitial());
    // Refused while the first one is still open.
    EXPECT_FALSE(ads().showInterstitial());
    step();
    EXPECT_TRUE(local().showingInterstitial());
    tap(closeButton("Interstitial"));
    EXPECT_FALSE(local().showingInterstitial());
    EXPECT_TRUE(ads().isInterstitialReady());
}

TEST_F(Ads, TheBannerIsAStripAtTheBottomOfTheSafeArea) {
    engine::ScreenMetrics metrics = engine::fullScreenMetrics(1080, 1920, 480.0f);
    // The area starts 60 pixels above the lower screen edge, with y counted upwards, so the banner
    // has to start at y = 60 and not at 0.
    metrics.safeArea = Rect{0, 60, 1080, 1800};
    backend.setScreen(metrics);
    step();
    ads().initialize();
    ads().showBanner(engine::BannerPosition::Bottom, engine::BannerSize::Smart);
    step();
    EXPECT_TRUE(ads().isBannerOnScreen());
    // 1920 pixels at 480 dpi are 640 density-independent pixels: a 50 dp banner.
    const Rect banner = local().bannerRect();
    // At 480 dpi one dp is 3 pixels, so 50 dp make 150. The strip covers y from 60 to 210, which
    // is why the tap test below finds it at 100 but not at 300.
    EXPECT_EQ(banner, (Rect{0, 60, 1080, 150}));
    const Rect drawn = engine::screenRectOf(*local().overlay()->findChild("Banner"));
    EXPECT_EQ(drawn, banner);
    EXPECT_TRUE(ui->isOverControl(Vec2(540, 100)));
    EXPECT_FALSE(ui->isOverControl(Vec2(540, 300)));
    ads().hideBanner();
    EXPECT_FALSE(ads().isBannerOnScreen());
}

TEST_F(Ads, TheOverlayStaysAcrossSceneLoads) {
    ads().initialize();
    ads().showBanner();
    // The new scene holds nothing but a floor object, so a banner seen after the load can only be
    // the one from before.
    engine.scenes().registerScene(1, engine::SceneDefinition{"next", {[](engine::SceneBuild& b) { b.createObject("Floor"); }}});
    ASSERT_TRUE(engine.scenes().loadScene(1));
    step(2);
    EXPECT_EQ(engine.scenes().activeScene(), 1);
    EXPECT_TRUE(ads().isBannerOnScreen());
}

TEST_F(Ads, WithoutFillNothingIsEverReady) {
    engine::LocalAdOptions options;
    // The provider is started but has no ads to give, unlike the first test, where initialisation
    // itself is missing.
    options.fill = false;
    Advertising& noFill = Advertising::install(engine, std::make_unique<LocalAdProvider>(engine, options));
    noFill.initialize();
    EXPECT_FALSE(noFill.isRewardedVideoReady());
    EXPECT_FALSE(noFill.isInterstitialReady());
    noFill.showBanner();
    EXPECT_FALSE(noFill.isBannerOnScreen());
}

// Builds its own engines instead of using the fixture, because a restart needs two of them, one
// after the other, on the same folder.
TEST(AdsConsent, TheAnswerSurvivesARestart) {
    const std::string folder = testui::freshFolder("consent");
    {
        // The inner scope destroys the first engine and backend before the second pair opens the
        // folder.
        engine::HeadlessBackend backend(testui::headlessOptions(folder));
        engine::Engine engine(&backend);
        engine.init();
        Advertising& ads = Advertising::install(engine);
        // No answer and a refusal both read as no consent. Only hasConsentAnswer tells them apart.
        EXPECT_FALSE(ads.hasConsentAnswer());
        EXPECT_FALSE(ads.userConsent());
        ads.setUserConsent(false);
        ads.setUserConsent(true);  // a new answer replaces the old one
        ads.initialize();
        EXPECT_TRUE(static_cast<LocalAdProvider&>(ads.provider()).personalised());
    }
    engine::HeadlessBackend backend(testui::headlessOptions(folder));
    engine::Engine engine(&backend);
    engine.init();
    Advertising& ads = Advertising::install(engine);
    // Read before initialize, so the stored answer is available without a started provider.
    EXPECT_TRUE(ads.hasConsentAnswer());
    EXPECT_TRUE(ads.userConsent());
    ads.initialize();
    auto& local = static_cast<LocalAdProvider&>(ads.provider());
    EXPECT_TRUE(local.personalised());
    ads.setUserConsent(false);  // reaches the started provider
    EXPECT_FALSE(local.personalised());
}

}  // namespace
