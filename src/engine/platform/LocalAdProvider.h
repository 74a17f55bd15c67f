// The advertising provider that needs no network: its advertisements are
// panels of the engine's own interface on a canvas above everything, kept
// across scene loads. The banner is a strip at the bottom of the safe area,
// as high as an adaptive phone banner (32, 50 or 90 density-independent
// pixels by screen height); an interstitial is a full-screen panel with a
// close button; a rewarded video is a panel counting down a few seconds,
// which the player watches to the end (the callback then gets true) or
// closes early (false). Each is ready again once closed. Must not reach any
// network or open links.
#pragma once

#include "engine/Ids.h"
#include "engine/Math.h"
#include "engine/platform/AdProvider.h"

#include <functional>

namespace engine {

class Engine;
class GameObject;

struct LocalAdOptions {
    float rewardedSeconds = 5.0f;
    // False: no advertisement is ever ready (a network with nothing to show).
    bool fill = true;
};

class LocalAdProvider : public AdProvider {
public:
    explicit LocalAdProvider(Engine& engine, LocalAdOptions options = {});

    void initialize(bool personalisedAdsAllowed) override;
    void showBanner(BannerPosition position, BannerSize size) override;
    void hideBanner() override;
    bool isBannerOnScreen() const override;
    bool isInterstitialReady() const override;
    bool showInterstitial() override;
    void loadRewardedVideo() override;
    bool isRewardedVideoReady() const override;
    bool showRewardedVideo(std::function<void(bool watchedToEnd)> finished) override;

    bool personalised() const { return personalised_; }
    bool showingInterstitial() const { return showing_ == Showing::Interstitial; }
    bool showingRewardedVideo() const { return showing_ == Showing::Rewarded; }
    float rewardedSecondsLeft() const { return secondsLeft_; }
    // The banner's rectangle on screen for the current screen (pixels).
    Rect bannerRect() const;
    // The overlay's root object, made on first use.
    GameObject* overlay();

    // --- overlay side -------------------------------------------------------
    // Per frame: lays the panels out for the screen and runs the countdown.
    void tick(float seconds);
    // The close button of the panel on screen.
    void closePressed();

private:
    enum class Showing { None, Interstitial, Rewarded };
    GameObject* build();
    GameObject* part(const char* name);
    void layout();
    void refreshVisibility();
    void finishRewarded(bool watchedToEnd);

    Engine& engine_;
    LocalAdOptions options_;
    ObjectId overlay_ = kNoObject;
    bool initialized_ = false;
    bool personalised_ = false;
    bool bannerWanted_ = false;
    bool rewardedLoaded_ = false;
    Showing showing_ = Showing::None;
    float secondsLeft_ = 0.0f;
    std::function<void(bool)> finished_;
};

}  // namespace engine
