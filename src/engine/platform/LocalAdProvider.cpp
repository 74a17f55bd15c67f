// The local advertisements as interface panels. Must not run the rewarded
// callback more than once per shown video, nor from anywhere but the main
// loop (the overlay's update or a press handler).
#include "engine/platform/LocalAdProvider.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

// Draws the banner, interstitial and rewarded video as panels of one canvas and runs the reward
// countdown. Show calls record the wanted state in fields, have the canvas built if needed, and
// let refreshVisibility() switch the panels to match. A component on the canvas root calls tick()
// at each update, which lays the panels out again and counts down. The end of the countdown and
// the close button both go through finishRewarded(), which hands over the result.
constexpr int kOverlayOrder = 1 << 20;  // above every canvas of the game

// Drives the provider from the main loop. Holds no state of its own.
class LocalAdOverlay : public ComponentOf<LocalAdOverlay> {
public:
    explicit LocalAdOverlay(LocalAdProvider* provider = nullptr) : provider_(provider) {}
    void update() override {
        // Unscaled time keeps the countdown running when the game slows or stops its own clock.
        if (provider_ != nullptr) provider_->tick(engine()->time().unscaledDeltaTime());
    }

private:
    LocalAdProvider* provider_;
};

// With anchors and pivot all in the lower left corner, the position is the object's own corner and
// the size delta its full size.
void place(GameObject* object, Vec2 lowerLeft, Vec2 size) {
    auto* rect = object->getComponent<RectTransform>();
    rect->setAnchors(Vec2(0.0f), Vec2(0.0f));
    rect->setPivot(Vec2(0.0f));
    rect->setAnchoredPosition(lowerLeft);
    rect->setSizeDelta(size);
}

}  // namespace

LocalAdProvider::LocalAdProvider(Engine& engine, LocalAdOptions options) : engine_(engine), options_(options) {}

void LocalAdProvider::initialize(bool personalisedAdsAllowed) {
    personalised_ = personalisedAdsAllowed;
    // A later call carries only a new answer: a running countdown and the loaded video stay as
    // they are.
    if (initialized_) return;
    initialized_ = true;
    rewardedLoaded_ = options_.fill;
}

// The canvas is looked up by id each time instead of kept as a pointer, so one that has been
// destroyed is simply built anew.
GameObject* LocalAdProvider::overlay() {
    if (GameObject* existing = engine_.world().find(overlay_)) return existing;
    return build();
}

GameObject* LocalAdProvider::build() {
    UiSystem::install(engine_);
    GameObject* root = createCanvas(engine_.world(), "AdOverlay", kOverlayOrder);
    root->addComponent<LocalAdOverlay>(this);
    engine_.world().keepAcrossSceneLoads(root);
    // Must be set before layout(), which reaches the panels through overlay(): with the id still
    // unset, that would call build() again without end.
    overlay_ = root->id();

    GameObject* banner = createPanel(*root, "Banner", Vec4(0.12f, 0.12f, 0.14f, 1.0f));
    createLabel(*banner, "Caption", "Advertisement", 16);
    const Vec4 curtain(0.05f, 0.05f, 0.08f, 0.96f);
    const Vec4 buttonColor(0.85f, 0.85f, 0.88f, 1.0f);
    // These names are also the keys by which layout() and refreshVisibility() find the panels.
    for (const char* name : {"Interstitial", "Rewarded"}) {
        GameObject* panel = createPanel(*root, name, curtain);
        panel->getComponent<RectTransform>()->stretchToParent();
        createLabel(*panel, "Message", "Advertisement", 24)->getComponent<Text>()->color = Vec4(1.0f);
        GameObject* close = createButton(*panel, "adClose", "Close", 20, buttonColor);
        close->getComponentInChildren<Text>(true)->color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        // The handler holds a plain pointer to the provider, as the overlay component does, so the
        // provider must outlive the canvas.
        close->getComponent<Button>()->onPress([this] { closePressed(); });
    }
    layout();
    refreshVisibility();
    return root;
}

GameObject* LocalAdProvider::part(const char* name) { return overlay()->findChild(name); }

// The height class comes from the whole screen, position and width from the safe area. At 320 dpi
// a screen 1920 pixels high is 960 dp, which gives a banner of 90 dp or 180 pixels; 800 pixels are
// 400 dp and give 32 dp or 64 pixels. An unknown density counts as 160, one pixel per dp.
Rect LocalAdProvider::bannerRect() const {
    const Screen& screen = engine_.screen();
    const Rect& safe = screen.safeArea();
    const float dpi = screen.dpi() > 0.0f ? screen.dpi() : 160.0f;
    const float heightDp = float(screen.height()) * 160.0f / dpi;
    const float bannerDp = heightDp <= 400.0f ? 32.0f : heightDp <= 720.0f ? 50.0f : 90.0f;
    return Rect{safe.x, safe.y, safe.width, std::round(bannerDp * dpi / 160.0f)};
}

void LocalAdProvider::layout() {
    const Rect banner = bannerRect();
    place(part("Banner"), Vec2(banner.x, banner.y), Vec2(banner.width, banner.height));
    part("Banner")->findChild("Caption")->getComponent<Text>()->fontSize = std::max(8, int(banner.height) / 3);

    const Rect& safe = engine_.screen().safeArea();
    // Sizes follow the shorter side of the safe area. For 1080 by 1920 pixels the unit is 135, the
    // button 337.5 by 135, its font 45 and the message font 67.
    const float unit = std::floor(std::min(safe.width, safe.height) / 8.0f);
    for (const char* name : {"Interstitial", "Rewarded"}) {
        GameObject* panel = part(name);
        GameObject* close = panel->findChild("adClose");
        const Vec2 size(unit * 2.5f, unit);
        place(close, Vec2(safe.x + safe.width - size.x - unit / 4, safe.y + safe.height - size.y - unit / 4), size);
        close->getComponentInChildren<Text>(true)->fontSize = std::max(8, int(unit) / 3);
        GameObject* message = panel->findChild("Message");
        place(message, Vec2(safe.x, safe.y + safe.height / 2 - unit), Vec2(safe.width, unit * 2));
        message->getComponent<Text>()->fontSize = std::max(8, int(unit) / 2);
    }
}

void LocalAdProvider::refreshVisibility() {
    // Looks the canvas up without building it, so hiding a banner that was never shown creates
    // nothing.
    GameObject* root = engine_.world().find(overlay_);
    if (root == nullptr) return;
    root->findChild("Banner")->setActive(bannerWanted_);
    root->findChild("Interstitial")->setActive(showing_ == Showing::Interstitial);
    root->findChild("Rewarded")->setActive(showing_ == Showing::Rewarded);
}

void LocalAdProvider::showBanner(BannerPosition /*position*/, BannerSize /*size*/) {
    // Only the bottom position and the screen-wide size are offered here,
    // which is all the game asks for.
    if (!initialized_ || !options_.fill) return;
    bannerWanted_ = true;
    // The canvas must exist before the refresh, which does nothing without one.
    overlay();
    refreshVisibility();
}

void LocalAdProvider::hideBanner() {
    bannerWanted_ = false;
    refreshVisibility();
}

bool LocalAdProvider::isBannerOnScreen() const {
    const GameObject* root = engine_.world().find(overlay_);
    return bannerWanted_ && root != nullptr && root->activeInHierarchy();
}

bool LocalAdProvider::isInterstitialReady() const {
    return initialized_ && options_.fill && showing_ == Showing::None;
}

bool LocalAdProvider::showInterstitial() {
    if (!isInterstitialReady()) return false;
    showing_ = Showing::Interstitial;
    overlay();
    part("Interstitial")->findChild("Message")->getComponent<Text>()->text = "Advertisement";
    refreshVisibility();
    return true;
}

void LocalAdProvider::loadRewardedVideo() {
    if (initialized_ && options_.fill) rewardedLoaded_ = true;
}

bool LocalAdProvider::isRewardedVideoReady() const {
    return initialized_ && rewardedLoaded_ && showing_ == Showing::None;
}

bool LocalAdProvider::showRewardedVideo(std::function<void(bool watchedToEnd)> finished) {
    if (!isRewardedVideoReady()) return false;
    showing_ = Showing::Rewarded;
    rewardedLoaded_ = false;
    // A negative length counts as zero.
    secondsLeft_ = std::max(0.0f, options_.rewardedSeconds);
    finished_ = std::move(finished);
    overlay();
    // Sets the first countdown text before the panel becomes visible. With a length of zero the
    // video ends right here, so the callback runs before this method returns true.
    tick(0.0f);
    refreshVisibility();
    return true;
}

void LocalAdProvider::tick(float seconds) {
    // Without this check layout() would build the canvas. The layout comes before the countdown
    // test so that the banner also follows a changed screen.
    if (engine_.world().find(overlay_) == nullptr) return;
    layout();
    if (showing_ != Showing::Rewarded) return;
    secondsLeft_ = std::max(0.0f, secondsLeft_ - std::max(0.0f, seconds));
    if (secondsLeft_ <= 0.0f) {
        finishRewarded(true);
        return;
    }
    // Rounded up, so 4.2 seconds left reads 5 and the text never reaches 0.
    const int whole = int(std::ceil(secondsLeft_));
    part("Rewarded")->findChild("Message")->getComponent<Text>()->text = "Reward in " + std::to_string(whole) + " s";
}

void LocalAdProvider::closePressed() {
    if (showing_ == Showing::Rewarded) {
        finishRewarded(false);
        return;
    }
    showing_ = Showing::None;
    refreshVisibility();
}

// The state is cleared, the next video loaded and the callback taken out of its field before it
// runs. The callback may therefore show another video at once, and the new callback stored by that
// call is not overwritten.
void LocalAdProvider::finishRewarded(bool watchedToEnd) {
    showing_ = Showing::None;
    refreshVisibility();
    // The next video loads at once, as a network's cache would refill.
    loadRewardedVideo();
    auto finished = std::exchange(finished_, nullptr);
    if (finished) finished(watchedToEnd);
}

}  // namespace engine
