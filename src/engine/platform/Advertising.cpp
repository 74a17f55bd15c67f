// Consent in the settings and the gate in front of the provider. Must not
// call the provider's show functions before initialisation.
#include "engine/platform/Advertising.h"

#include "engine/Engine.h"
#include "engine/platform/LocalAdProvider.h"
#include "engine/platform/Platform.h"

namespace engine {

// Keeps the user's answer on personal data in the settings store and passes advertising calls on
// to one provider. Until initialize() has run, show, load and readiness calls end here, with false
// where they have a result. The facade is a service of the engine and refers to the platform's
// settings, so the platform is installed first. A repeated install returns the existing facade and
// drops the provider it was given.
Advertising& Advertising::install(Engine& engine, std::unique_ptr<AdProvider> provider) {
    if (Advertising* existing = engine.service<Advertising>()) return *existing;
    Platform& platform = Platform::install(engine);
    if (!provider) provider = std::make_unique<LocalAdProvider>(engine);
    auto ads = std::make_shared<Advertising>(platform.settings(), std::move(provider));
    Advertising* raw = ads.get();
    engine.setService<Advertising>(ads);
    return *raw;
}

Advertising* Advertising::of(const Engine* engine) {
    return engine != nullptr ? engine->service<Advertising>() : nullptr;
}

Advertising::Advertising(StoredSettings& settings, std::unique_ptr<AdProvider> provider)
    : settings_(settings), provider_(std::move(provider)) {}

void Advertising::setUserConsent(bool consents) {
    // Worked out before the write, since afterwards the stored answer would equal the new one. A
    // first refusal counts as a change too, although userConsent() already reads false without an
    // answer.
    const bool changed = !hasConsentAnswer() || userConsent() != consents;
    settings_.setInt(kAdsConsentKey, consents ? 1 : 0);
    if (initialized_ && changed) provider_->initialize(consents);
}

bool Advertising::hasConsentAnswer() const { return settings_.hasKey(kAdsConsentKey); }

bool Advertising::userConsent() const { return settings_.getInt(kAdsConsentKey, 0) == 1; }

void Advertising::initialize() {
    if (initialized_) return;
    initialized_ = true;
    provider_->initialize(userConsent());
}

void Advertising::showBanner(BannerPosition position, BannerSize size) {
    if (initialized_) provider_->showBanner(position, size);
}

// Passed on even before initialize(), so a provider must accept it unstarted.
void Advertising::hideBanner() { provider_->hideBanner(); }

bool Advertising::isBannerOnScreen() const { return initialized_ && provider_->isBannerOnScreen(); }

bool Advertising::isInterstitialReady() const { return initialized_ && provider_->isInterstitialReady(); }

bool Advertising::showInterstitial() { return initialized_ && provider_->showInterstitial(); }

void Advertising::loadRewardedVideo() {
    if (initialized_) provider_->loadRewardedVideo();
}

bool Advertising::isRewardedVideoReady() const { return initialized_ && provider_->isRewardedVideoReady(); }

// Before initialisation `finished` is neither moved nor called; the caller gets only false.
bool Advertising::showRewardedVideo(std::function<void(bool watchedToEnd)> finished) {
    return initialized_ && provider_->showRewardedVideo(std::move(finished));
}

}  // namespace engine
