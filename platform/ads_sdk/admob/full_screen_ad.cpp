/*
 * Carries an ad through its stages: a posted load ends in Loaded or Destroyed, and the first show
 * that CanShowAd allows makes it Shown. The stage is read and written under a mutex, because calls
 * and posted events both use it. Show events hold the ad weakly and check the stage on delivery,
 * so they fall silent once it is destroyed or released.
 */
#include "platform/ads_sdk/admob/full_screen_ad.h"

#include "platform/ads_sdk/admob/admob_network.h"

namespace platform::admob {

using ads_sdk::SimFormat;

FullScreenAd::Stage FullScreenAd::stage() const {
    std::lock_guard lock(mutex_);
    return stage_;
}

void FullScreenAd::set_stage(Stage stage) {
    std::lock_guard lock(mutex_);
    // Destroyed is final: a load completing after Destroy must not bring the ad back.
    if (stage_ != Stage::Destroyed) stage_ = stage;
}

bool FullScreenAd::CanShowAd() const {
    // A network that stopped filling this format has nothing to show, even for an ad it
    // loaded earlier: the test settings speak of what the network does from now on.
    return stage() == Stage::Loaded && detail::Behaviour(format_).fill == ads_sdk::AdFill::Ready;
}

// Only marks the stage; a full-screen display already begun is not closed from here.
void FullScreenAd::Destroy() { set_stage(Stage::Destroyed); }

void FullScreenAd::StartLoad(std::shared_ptr<FullScreenAd> ad, const AdRequest& /*request*/,
                             std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> callback) {
    // Read before the capture below moves the pointer out of ad.
    const float latency = detail::Behaviour(ad->format_).loadLatencySeconds;
    // The pending load owns the ad, so it survives until the callback even if nothing else holds
    // it.
    detail::Raise(latency, [ad = std::move(ad), callback = std::move(callback)] {
        // Decided when the load completes, so a change of fill reaches loads under way.
        if (auto error = detail::LoadErrorFor(ad->unitId_, ad->format_)) {
            ad->set_stage(Stage::Destroyed);
            if (callback) callback(nullptr, std::move(error));
            return;
        }
        // Set before the callback, so the receiver can show the ad straight away.
        ad->set_stage(Stage::Loaded);
        if (callback) callback(ad, std::nullopt);
    });
}

void FullScreenAd::ShowWithReward(std::function<void(Reward)> onReward) {
    const std::weak_ptr<FullScreenAd> weak = weak_from_this();
    auto failed = [weak](AdError error) {
        detail::Raise(0, [weak, error = std::move(error)] {
            if (auto ad = weak.lock(); ad && ad->stage() != Stage::Destroyed)
                ad->OnAdFullScreenContentFailed.Raise(error);
        });
    };
    // Shown is tested first because CanShowAd is false for it too, and the caller would get
    // InternalError instead of AdAlreadyUsed.
    const Stage now = stage();
    if (now == Stage::Shown)
        return failed(detail::ShowError(AdErrorCode::AdAlreadyUsed, "The ad has already been shown."));
    if (!CanShowAd()) return failed(detail::ShowError(AdErrorCode::InternalError, "The ad is not ready to be shown."));
    // The ad is spent before the outcome is known: after a failed show or a refused
    // BeginFullScreen, a second try reports AdAlreadyUsed.
    set_stage(Stage::Shown);
    // One copy of the settings serves the whole show, so changes made while the ad is open do not
    // alter its payment or reward reports.
    const ads_sdk::FormatBehaviour behaviour = detail::Behaviour(format_);
    if (behaviour.failShow) return failed(detail::ShowError(AdErrorCode::InternalError, "The ad failed to show."));

    ads_sdk::FullScreenRequest request{ads_sdk::SimNetwork::AdMob, format_, unitId_, {}};
    const bool rewarding = ads_sdk::IsRewarding(format_);
    request.onClosed = [weak, rewarding, behaviour, onReward = std::move(onReward)](ads_sdk::FullScreenClose close) {
        const ads_sdk::RewardReports reports = ads_sdk::ReportsFor(behaviour, rewarding && close.rewardEarned);
        // Captures the handler but not the ad, so a reward is still delivered after the ad object
        // is gone.
        auto reward = [onReward] {
            if (onReward) onReward(Reward{});
        };
        for (int i = 0; i < reports.beforeClose; ++i) detail::Raise(0, reward);
        detail::Raise(0, [weak] {
            if (auto ad = weak.lock(); ad && ad->stage() != Stage::Destroyed) ad->OnAdFullScreenContentClosed.Raise();
        });
        // These rewards come after the close event is posted, so a handler must not count on the
        // reward arriving first. With beforeClose 0 and afterClose 1, the close is posted at once
        // and the reward kLateRewardSeconds later.
        for (int i = 0; i < reports.afterClose; ++i) detail::Raise(ads_sdk::kLateRewardSeconds, reward);
    };
    if (!ads_sdk::AdSimulation::BeginFullScreen(std::move(request)))
        return failed(detail::ShowError(AdErrorCode::InternalError, "Another full-screen ad is being shown."));
    const AdValue paid = detail::PaidValue(behaviour);
    detail::Raise(0, [weak, paid] {
        auto ad = weak.lock();
        if (!ad || ad->stage() == Stage::Destroyed) return;
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        ad->OnAdPaid.Raise(paid);
    });
}

}  // namespace platform::admob
