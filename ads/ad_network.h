#pragma once
// AdNetwork: one ad network behind the ad service, as the service asks it — start up, say whether
// an ad of a format is ready now, and show it. A network reports a rewarded ad's outcome through
// the callback it is handed: true once the reward was earned, false when it had nothing to show
// or the ad failed while showing, and not at all when the player closed the ad early. It must
// call back on the main thread.
//
// No network is built into this game yet; the service runs with none and answers "no ad".

#include <functional>
#include <string_view>

namespace game {

enum class AdFormat { Interstitial, Rewarded, Banner, CollapsibleBanner, Native, AppOpen };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::string_view name() const = 0;
    virtual void Start() = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Shows an ad of FORMAT that IsReady said was there. For rewarded ads ON_REWARD reports the
    // outcome as described above; other formats never call it.
    virtual void Show(AdFormat format, std::function<void(bool)> onReward) = 0;
    // Removes banners and native ads from the screen (ads were removed by purchase).
    virtual void HideAll() = 0;
};

}  // namespace game
