// What an advertising network offers the game, behind one interface: a banner
// at the bottom of the screen, interstitials and rewarded videos. The local
// provider draws its own panels; a real network's SDK would be one more
// provider. Callbacks come on the main thread, once per shown video. Must not
// know about consent storage: the Advertising facade records that.
#pragma once

#include <functional>

namespace engine {

enum class BannerPosition { Bottom, Top };
enum class BannerSize { Smart, Standard };  // smart: the screen's width

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Starts the provider with the user's answer on personal data.
    virtual void initialize(bool personalisedAdsAllowed) = 0;

    virtual void showBanner(BannerPosition position, BannerSize size) = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerOnScreen() const = 0;

    virtual bool isInterstitialReady() const = 0;
    // False when nothing was shown.
    virtual bool showInterstitial() = 0;

    virtual void loadRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() const = 0;
    // Shows a video; `finished` runs once, with true when it was watched to
    // its end. False (and no callback) when nothing could be shown.
    virtual bool showRewardedVideo(std::function<void(bool watchedToEnd)> finished) = 0;
};

}  // namespace engine
