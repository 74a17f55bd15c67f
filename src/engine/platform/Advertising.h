// The advertising facility the game calls: consent recorded and queried (kept
// in the stored settings, so it survives restarts), initialise, and the
// banner, interstitial and rewarded video of the provider behind it (the
// local one unless another is given). Until it is initialised nothing is
// shown and nothing is ready, as no advertisement may load before the user
// has answered. Must not decide when to show anything: the game's screens do.
#pragma once

#include "engine/platform/AdProvider.h"

#include <memory>

namespace engine {

class Engine;
class StoredSettings;

inline constexpr const char* kAdsConsentKey = "AdsUserConsent";

class Advertising {
public:
    // Installs the facade (and the platform and interface systems it needs)
    // with `provider`, or the local provider when none is given.
    static Advertising& install(Engine& engine, std::unique_ptr<AdProvider> provider = nullptr);
    static Advertising* of(const Engine* engine);

    Advertising(StoredSettings& settings, std::unique_ptr<AdProvider> provider);

    // --- consent ------------------------------------------------------------
    void setUserConsent(bool consents);
    bool hasConsentAnswer() const;
    // The recorded answer; false when none was recorded.
    bool userConsent() const;

    // Starts the provider with the recorded answer (refusal when none). A
    // second call does nothing; a new answer reaches a started provider when
    // it is recorded.
    void initialize();
    bool initialized() const { return initialized_; }

    // --- advertisements -----------------------------------------------------
    void showBanner(BannerPosition position = BannerPosition::Bottom, BannerSize size = BannerSize::Smart);
    void hideBanner();
    bool isBannerOnScreen() const;
    bool isInterstitialReady() const;
    bool showInterstitial();
    void loadRewardedVideo();
    bool isRewardedVideoReady() const;
    bool showRewardedVideo(std::function<void(bool watchedToEnd)> finished);

    AdProvider& provider() { return *provider_; }

private:
    StoredSettings& settings_;
    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
};

}  // namespace engine
