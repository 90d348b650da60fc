/*
 * Decides which ad, if any, the game shows. The public Show methods test the switches and run a
 * decision under Guarded; the decision walks an order of network letters and calls the first
 * adapter with an ad ready, or turns to an in-house ad once the player has network ads removed.
 * Awake asks Remote Config for the orders and switches, whose answer arrives later, while Start
 * runs a timed sequence that initialises the networks, loads ads and shows the first ones.
 * Permission for app-open ads lives on the AdMob adapter: interstitial and rewarded requests clear
 * it, and the delayed pass behind LoadAd gives it back while refilling missing ads.
 */
#include "ads/ads_manager.h"

#include <cctype>
#include <ctime>
#include <exception>

#include "ads/admob/google_ads_manager.h"
#include "ads/config/ads_config_loader.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/device_info.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "platform/dialogs/native_dialogs.h"
#include "platform/remote_config/remote_config.h"
#include "services/lab_analytics.h"
#include "services/popup_view.h"

namespace game {
namespace {

using platform::firebase::LastFetchStatus;
using platform::firebase::RemoteConfig;
using platform::firebase::RemoteConfigTask;

// A network order is a few letters; a longer text is a mistake on the server, and every unknown
// letter raises a message and a preloading pass, so only this many are walked.
constexpr std::size_t kMaxOrderLetters = 8;

// Order is priority: "AIM" tries AdMob, then LevelPlay, then MAX. The app-open default has no "I"
// because that walk has no LevelPlay branch. These values are used both as Remote Config defaults
// and by ApplyDefaults, so the two stay equal.
constexpr const char* kDefaultInterstitial = "AIM";
constexpr const char* kDefaultRewarded = "AIM";
constexpr const char* kDefaultAppOpen = "AM";
// CheckAds turns ads off for the build whose version equals game_version, so this default affects
// only a build numbered 0.0.0.
constexpr const char* kDefaultGameVersion = "0.0.0";

// The letters of ORDER, a multi-byte character kept whole so its error line reads as sent.
std::vector<std::string> LettersOf(std::string_view order) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < order.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are added to the current
        // letter. For "AéM", the bytes 41 C3 A9 4D give lengths 1, 2 and 1, hence three letters.
        // Since n starts at 1, the outer loop moves on even over malformed text.
        std::size_t n = 1;
        while (i + n < order.size() && (static_cast<unsigned char>(order[i + n]) & 0xC0) == 0x80) ++n;
        letters.emplace_back(order.substr(i, n));
        i += n;
    }
    // The count is of whole characters, not bytes: ten letters are cut to the first eight, with
    // one warning that gives the original count.
    if (letters.size() > kMaxOrderLetters) {
        engine::Debug::LogWarning("kelmo => network order of " + std::to_string(letters.size()) +
                                  " letters; only the first " + std::to_string(kMaxOrderLetters) + " are tried");
        letters.resize(kMaxOrderLetters);
    }
    return letters;
}

// An empty string counts as blank too, since the loop then finds nothing to reject. The unsigned
// char matters: isspace has undefined behaviour for a negative char.
bool IsBlank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

// Without a live analytics object the event is dropped, so callers need no check of their own.
void LogEvent(const std::string& name) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(name);
}

// The time is given in UTC. The format yields 19 characters, such as "01/01/1970 00:00:00" for the
// epoch, which fits the 32-byte buffer with its terminator.
std::string FetchTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
    return text;
}

}  // namespace

// The scene search runs only while no instance is held. The result is empty when the search finds
// none, so callers must test it.
engine::Ref<AdsManager> AdsManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<AdsManager>();
    return instance_;
}

// The first instance to wake keeps the static slot; a later one does not replace it. Defaults are
// registered before the fetch is started, so that a key the server does not send still has a value
// to read.
void AdsManager::Awake() {
    if (!instance_) instance_ = this;
    SetDefaultRemoteConfigValues();
    CheckRemoteConfigValues();
}

void AdsManager::Start() { StartCoroutine(StartUp()); }

// Runs body and turns an exception into an error line naming the operation, so a failing ad call
// does not reach the game code that asked for it. Work that body had not yet done is skipped. Only
// what runs before body returns is covered: the later steps of a coroutine started inside it run
// outside this try block.
template <class F>
void AdsManager::Guarded(const char* operation, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AdsManager.") + operation + ": " + e.what());
    } catch (...) {
        engine::Debug::LogError(std::string("AdsManager.") + operation + ": unknown exception");
    }
}

void AdsManager::TellPlayer(const char* title, const char* text) {
    if (engine::Ref<PopupView> view = PopupView::Instance()) view->OnMessagePopUp(title, text);
    else platform::dialogs::NativeDialogs::CreateMessage(title, text, "Ok");  // no view in this scene
}

// Adapters are cached at start-up; before it (the consent flow may start the networks first) and
// after one was destroyed they are looked up again.
void AdsManager::CacheAdapters() {
    googleAdsManager = GoogleAdsManager::Instance();
    maxAdsManager = MaxAdsManager::Instance();
    levelPlayAdsManager = LevelPlayAdsManager::Instance();
}

// Returns null when no adapter can be found, which is why callers test the pointer at each use.
// Fetch it again after a co_await instead of keeping it, because the component may have been
// destroyed during the wait. Max and LevelPlay follow the same rule.
GoogleAdsManager* AdsManager::Admob() {
    if (!googleAdsManager) googleAdsManager = GoogleAdsManager::Instance();
    return googleAdsManager.Get();
}

MaxAdsManager* AdsManager::Max() {
    if (!maxAdsManager) maxAdsManager = MaxAdsManager::Instance();
    return maxAdsManager.Get();
}

LevelPlayAdsManager* AdsManager::LevelPlay() {
    if (!levelPlayAdsManager) levelPlayAdsManager = LevelPlayAdsManager::Instance();
    return levelPlayAdsManager.Get();
}

// The flag sits on the AdMob adapter whichever network is about to show an ad. Without that
// adapter the call does nothing.
void AdsManager::SetCanShowAppOpen(bool value) {
    if (GoogleAdsManager* admob = Admob()) admob->CanShowAppOpen = value;
}

// ---- Start-up -------------------------------------------------------------------------------

engine::Routine AdsManager::StartUp() {
    // Delays add up from the start of the routine: networks initialise at 1.5 s, the app-open load
    // and first banner come at 2 s, interstitials load at 5 s, the app-open ad is requested at 8 s
    // and rewarded ads load at 12 s.
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    engine::DontDestroyOnLoad(&gameObject());
    GetRam();
    // The stored value may still be 1 from an earlier run. Until it is set to 1 again at 5 s,
    // AppOpenAds refuses network app-open ads.
    engine::PlayerPrefs::SetInt(SaveKeys::EnableAds, 0);
    CacheAdapters();
    co_await engine::WaitForSeconds{1.5f};
    Init();
    // Must come before the first ShowBanner below, because it sets the Disable flag which that
    // gate tests.
    CheckAds();
    co_await engine::WaitForSeconds{0.5f};
    if (GoogleAdsManager* admob = Admob()) admob->LoadAppOpenAd();
    ShowBanner();
    co_await engine::WaitForSeconds{3.0f};
    LoadInterstitialAds();
    // From here on AppOpenAds lets network app-open ads through, including the request made three
    // seconds later.
    engine::PlayerPrefs::SetInt(SaveKeys::EnableAds, 1);
    co_await engine::WaitForSeconds{3.0f};
    ShowAppOpenAd();
    co_await engine::WaitForSeconds{4.0f};
    LoadRewardedAds();
}

// The networks start in the order AdMob, LevelPlay, MAX. The counter goes up once per completed
// pass: an exception ends the pass through Guarded, and the count stays as it was.
void AdsManager::Init() {
    Guarded("Init", [&] {
        if (GoogleAdsManager* admob = Admob()) admob->Init();
        if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->Init();
        if (MaxAdsManager* max = Max()) max->Init();
        ++initCount_;
        engine::Debug::Log("kelmo => Ads Init");
    });
}

void AdsManager::GetRam() {
    // Both figures are refreshed together, the device's memory and the amount required by the
    // Memory setting, so call this again after changing Memory.
    deviceMem = engine::SystemInfo::systemMemorySize;
    deviceMemNeeded = MemoryNeededMb(Memory);
}

// ---- Guarded service -------------------------------------------------------------------------

bool AdsManager::AdsRemoved() const { return engine::PlayerPrefs::GetInt(SaveKeys::RemoveAds) != 0; }

// Both removal flags are read from the stored preferences on each call, so a removal counts from
// the very next request with no cached copy to update.
bool AdsManager::CrossPromoRemoved() const { return engine::PlayerPrefs::GetInt(SaveKeys::RemoveCP) != 0; }

// Only both removals together stop the request here. With network ads removed but promotions kept,
// it goes on and InterstitialAds shows the house ad; with only promotions removed, the networks
// are still asked.
void AdsManager::ShowAds() {
    if (Disable || (AdsRemoved() && CrossPromoRemoved())) return;
    Guarded("ShowAds", [&] { InterstitialAds(); });
}

// There is no removal check, so rewarded ads stay on offer to a player who has removed the others.
// When the gate refuses, rewardedAction is dropped without being called, so a caller must not wait
// for an answer.
void AdsManager::ShowRewardedAds(RewardAction rewardedAction) {
    if (Disable || !isRewardedON) return;
    Guarded("ShowRewardedAds", [&] { RewardedAds(std::move(rewardedAction)); });
}

void AdsManager::ShowRewardedAds() { ShowRewardedAds(RewardAction{}); }

// The gate also applies to the timed refresh, which comes back through this method: once it
// refuses, no new countdown starts and refreshing ends until a later call passes.
void AdsManager::ShowBanner() {
    if (Disable || !isBannerON || (AdsRemoved() && CrossPromoRemoved())) return;
    Guarded("ShowBanner", [&] {
        BannerAds();
        if (refreshBannerTimer) {
            // Stopping the running countdown first keeps it to a single one. A banner shown with 5
            // seconds left starts again from the full bannerRefreshTime.
            if (refreshRoutine) StopCoroutine(refreshRoutine);
            refreshRoutine = StartCoroutine(RefreshBanner());
        }
    });
}

void AdsManager::ShowCollapsibleBanner() {
    if (Disable || !isBannerON || (AdsRemoved() && CrossPromoRemoved())) return;
    Guarded("ShowCollapsibleBanner", [&] { BannerCollapsibleAds(); });
}

void AdsManager::ShowNativeAd() {
    if (Disable || !isNativeBannerON || (AdsRemoved() && CrossPromoRemoved())) return;
    Guarded("ShowNativeAd", [&] { NativeBannerAds(); });
}

// Removal is not tested here because AppOpenAds handles it, choosing between the house slot and
// nothing.
void AdsManager::ShowAppOpenAd() {
    if (Disable || !isAppOpenON) return;
    Guarded("ShowAppOpenAd", [&] { AppOpenAds(); });
}

// ---- Decisions -------------------------------------------------------------------------------

void AdsManager::InterstitialAds() {
    // Permission is withdrawn before any ad opens, so that coming back from the full-screen ad is
    // not itself answered with an app-open ad.
    SetCanShowAppOpen(false);
    if (!AdsRemoved()) {
        ShowAds_RemoteConfig();
        return;
    }
    ShowInHouse(InHouseSlot::InHouseAd);
    // The house ad goes through no network adapter, so permission is given back at once instead of
    // by an adapter or the preloading pass.
    SetCanShowAppOpen(true);
}

void AdsManager::ShowAds_RemoteConfig() {
    // Once an ad is shown, this flag makes the remaining known networks pass. With "AIM", AdMob
    // empty and LevelPlay ready, "A" does nothing, "I" shows its ad and "M" is skipped even if MAX
    // is ready too. Letters are compared by case, so "a" is not AdMob.
    bool shown = false;
    for (const std::string& letter : LettersOf(interstitial_value)) {
        if (letter == "A") {
            GoogleAdsManager* admob = Admob();
            if (!shown && admob && admob->isInterstitialLoaded()) {
                ShowAdmobAd();
                shown = true;
            }
        } else if (letter == "I") {
            LevelPlayAdsManager* levelPlay = LevelPlay();
            if (!shown && levelPlay && levelPlay->isInterstitialLoaded()) {
                ShowIronsourceAd();
                shown = true;
            }
        } else if (letter == "M") {
            MaxAdsManager* max = Max();
            if (!shown && max && max->isInterstitialLoaded()) {
                ShowMaxAd();
                shown = true;
            }
        } else {
            engine::Debug::LogError("Unknown ad network: " + letter);
            ShowInHouse(InHouseSlot::InHouseAd);
            if (GoogleAdsManager* admob = Admob()) {
                admob->HideNativeBanner();
                admob->HideBanner();
            }
            if (MaxAdsManager* max = Max()) {
                max->HideBanner();
                max->HideNativeBanner();
            }
            if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->HideBanner();
            SetCanShowAppOpen(true);
            // Each call replaces a pass still in its one-second wait, so several unknown letters
            // in one order lead to a single round of loading. It also sets the time scale back to
            // 1.
            LoadAd();
            LogEvent("Inter_Failed");
        }
    }
    if (!shown) engine::Debug::Log("No ads available.");
}

void AdsManager::RewardedAds(RewardAction rewardedAction) {
    // Cleared for the same reason as for interstitials: the player's return from the rewarded ad
    // must not open another ad.
    SetCanShowAppOpen(false);
    Rewarded_RemoteConfig(std::move(rewardedAction));
}

// Works like the interstitial walk, but hands the reward action to the network that shows the ad.
// If none is ready, the action is not called and the player gets a message instead.
void AdsManager::Rewarded_RemoteConfig(RewardAction rewardedAction) {
    bool shown = false;
    for (const std::string& letter : LettersOf(rewarded_value)) {
        if (letter == "A") {
            GoogleAdsManager* admob = Admob();
            if (!shown && admob && admob->RewardedLoaded) {
                // The action is copied, not moved, because this call sits in a loop. The shown
                // flag sees to it that at most one network receives it.
                R_ShowAdmobAd(rewardedAction);
                shown = true;
            }
        } else if (letter == "I") {
            LevelPlayAdsManager* levelPlay = LevelPlay();
            if (!shown && levelPlay && levelPlay->isRewardedLoaded()) {
                R_ShowIronsourceAd(rewardedAction);
                shown = true;
            }
        } else if (letter == "M") {
            MaxAdsManager* max = Max();
            if (!shown && max && max->isRewardedLoaded()) {
                R_ShowMaxAd(rewardedAction);
                shown = true;
            }
        } else {
            engine::Debug::LogError("Unknown ad network: " + letter);
            TellPlayer("Uh-Oh", "Sorry, no ad is available at the moment. Please try again later.");
            SetCanShowAppOpen(true);
            LoadAd();
            LogEvent("Rewarded_Failed");
        }
    }
    if (!shown) {
        TellPlayer("Uh-Oh", "Sorry, no ad is available at the moment.");
        engine::Debug::Log("No ads available.");
    }
}

void AdsManager::AppOpenAds() {
    // The house slot is not held back by the EnableAds check below, which applies to network ads
    // only.
    if (AdsRemoved()) {
        if (!CrossPromoRemoved()) ShowInHouse(InHouseSlot::AppOpen);
        return;
    }
    if (engine::PlayerPrefs::GetInt(SaveKeys::EnableAds) != 1) return;
    // A house promotion left in this slot by an earlier request is taken down before a network ad
    // may open.
    HideInHouse(InHouseSlot::AppOpen);
    AppOpen_RemoteConfig();
}

void AdsManager::AppOpen_RemoteConfig() {
    bool shown = false;
    for (const std::string& letter : LettersOf(appOpen_value)) {
        if (letter == "A") {
            GoogleAdsManager* admob = Admob();
            if (!shown && admob && admob->IsAppOpenAdAvailable()) {
                ShowAppOpenAd_Admob();
                shown = true;
            }
        } else if (letter == "M") {
            MaxAdsManager* max = Max();
            if (!shown && max && max->IsHighAppOpenAdAvailable()) {
                ShowAppOpenAd_AppLovin();
                shown = true;
            }
        } else {
            // LevelPlay ("I") has no app-open format: like any other letter, the house stands in.
            GoogleAdsManager* admob = Admob();
            // The promotion is skipped while a native banner view exists, so the two are not on
            // screen together. With no AdMob adapter there can be no such view, and the promotion
            // is shown.
            if (!admob || !admob->NativeStatus()) ShowInHouse(InHouseSlot::AppOpen);
            SetCanShowAppOpen(true);
            LogEvent("AppOpen_Failed");
        }
    }
    if (!shown) engine::Debug::Log("No ads available.");
}

// These small show methods do not test whether an ad is loaded; the walks do that before calling
// them.
void AdsManager::ShowAdmobAd() {
    engine::Debug::Log("Trying to show Admob ad");
    if (GoogleAdsManager* admob = Admob()) admob->ShowInterstitialAd();
}

void AdsManager::ShowIronsourceAd() {
    engine::Debug::Log("Trying to show Ironsource ad");
    if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->ShowInterstitialAd();
}

void AdsManager::ShowMaxAd() {
    engine::Debug::Log("Trying to show Max ad");
    if (MaxAdsManager* max = Max()) max->ShowInterstitialAd();
}

// WrapReward fits the action to the adapter's callback, which takes a bool saying whether the
// reward was earned. It is given TellPlayer as well. The LevelPlay and MAX versions do the same.
void AdsManager::R_ShowAdmobAd(RewardAction rewardedAction) {
    engine::Debug::Log("Trying to show Admob ad");
    if (GoogleAdsManager* admob = Admob())
        admob->ShowRewardedAd(WrapReward(std::move(rewardedAction), &AdsManager::TellPlayer));
}

void AdsManager::R_ShowIronsourceAd(RewardAction rewardedAction) {
    engine::Debug::Log("Trying to show Ironsource ad");
    if (LevelPlayAdsManager* levelPlay = LevelPlay())
        levelPlay->ShowRewardedAd(WrapReward(std::move(rewardedAction), &AdsManager::TellPlayer));
}

void AdsManager::R_ShowMaxAd(RewardAction rewardedAction) {
    engine::Debug::Log("Trying to show Max ad");
    if (MaxAdsManager* max = Max()) max->ShowRewardedAd(WrapReward(std::move(rewardedAction), &AdsManager::TellPlayer));
}

// Availability is tested again although the walk has just done so, so a call from elsewhere
// without a usable ad does nothing. An AdMob app-open ad also expires, after APPOPEN_TIMEOUT.
void AdsManager::ShowAppOpenAd_Admob() {
    GoogleAdsManager* admob = Admob();
    if (admob && admob->IsAppOpenAdAvailable()) admob->ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd_AppLovin() {
    MaxAdsManager* max = Max();
    if (max && max->IsHighAppOpenAdAvailable()) max->ShowHighAppOpenAd();
}

void AdsManager::WatchCompleteAdPopUp() { TellPlayer("Attention", "Watch the full ad to receive your reward."); }

// ---- Banners ---------------------------------------------------------------------------------

void AdsManager::BannerAds() {
    // With network ads removed, the Banner setting picks the house slot of matching size, and any
    // other setting shows nothing. Whether promotions were removed too is not asked here:
    // ShowBanner has already returned if both were.
    if (AdsRemoved()) {
        if (Banner == BannerType::SmallBanner) ShowInHouse(InHouseSlot::BannerInHouse);
        else if (Banner == BannerType::LargeBanner) ShowInHouse(InHouseSlot::LargeBannerInHouse);
        return;
    }
    if (Banner == BannerType::None) return;
    // No order is walked for banners. AdMob is always asked first, and its adapter passes a failed
    // banner on to LevelPlay.
    if (GoogleAdsManager* admob = Admob()) admob->ShowBanner();
}

void AdsManager::BannerCollapsibleAds() {
    if (AdsRemoved()) {
        // The house has no collapsible banner: the standard banner's slot stands in.
        if (Banner == BannerType::SmallBanner) ShowInHouse(InHouseSlot::BannerInHouse);
        else if (Banner == BannerType::LargeBanner) ShowInHouse(InHouseSlot::LargeBannerInHouse);
        return;
    }
    // This setting governs the network banner only; the house branch above goes by Banner.
    if (collapsibleBanner == BannerType::None) return;
    if (GoogleAdsManager* admob = Admob()) admob->ShowCollapsibleBanner();
}

// As with the standard banner, only AdMob is asked; its adapter passes a failed native banner on
// to MAX.
void AdsManager::NativeBannerAds() {
    if (!AdsRemoved()) {
        if (GoogleAdsManager* admob = Admob()) admob->ShowNativeBanner();
        return;
    }
    ShowInHouse(InHouseSlot::NativeInHouse);
}

// Counts down in one-second steps and then refreshes once. With bannerRefreshTime at 3, timeLeft
// goes 3, 2, 1, 0 and the refresh comes after the third wait. A time of zero or less still waits
// one second, because the test follows the decrement.
engine::Routine AdsManager::RefreshBanner() {
    timeLeft = bannerRefreshTime;
    engine::Debug::Log("Banner Refreshing");
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        timeLeft -= 1;
        if (timeLeft <= 0) {
            timeLeft = 0;
            // This routine ends here; BannerRefresh's stop is for a routine still counting down.
            refreshRoutine = {};
            BannerRefresh();
            co_return;
        }
    }
}

// Stops a countdown still running, then asks for the banner again. If refreshBannerTimer is set
// and the gate passes, ShowBanner starts the next countdown, and this is how the refresh repeats.
void AdsManager::BannerRefresh() {
    if (refreshRoutine) StopCoroutine(refreshRoutine);
    // Cleared before ShowBanner, which would otherwise try to stop the same routine a second time.
    refreshRoutine = {};
    ShowBanner();
    engine::Debug::Log("Banner Refreshed..........");
}

// ---- Preloading ------------------------------------------------------------------------------

void AdsManager::LoadInterstitialAds() {
    engine::Debug::Log("kelmo => Interstitial Ads Is Loading");
    if (GoogleAdsManager* admob = Admob()) admob->LoadInterstitialAd();
    if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->LoadInterstitial();
    if (MaxAdsManager* max = Max()) max->InitializeInterstitialAds();
}

void AdsManager::LoadRewardedAds() {
    engine::Debug::Log("kelmo => Rewarded Ads Is Loadind");
    if (GoogleAdsManager* admob = Admob()) admob->LoadRewardedAd();
    if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->LoadRewarded();
    if (MaxAdsManager* max = Max()) max->InitializeRewardedAds();
}

// Schedules a preloading pass and drops one still waiting. Two calls 0.4 s apart give one round of
// loading, about 1.4 s after the first call. The time scale is reset at once, not after the wait,
// so a game paused for an ad runs again immediately.
void AdsManager::LoadAd() {
    if (co) StopCoroutine(co);
    co = StartCoroutine(LoadingAds());
    engine::Time::timeScale = 1.0f;
}

void AdsManager::ClearMemory() { engine::Resources::UnloadUnusedAssets(); }

engine::Routine AdsManager::LoadingAds() {
    ClearMemory();
    // Real time is used, so the delay does not depend on the game's time scale.
    co_await engine::WaitForSecondsRealtime{1.0f};
    // Forgetting the handle marks the wait as over: a LoadAd from now on starts a new pass and
    // does not try to stop this one. Nothing below suspends, so the rest runs in one go.
    co = {};
    SetCanShowAppOpen(true);
    // Read after the wait, so a removal made during that second already counts. It holds back
    // interstitial and app-open loads only; rewarded formats are still loaded, matching
    // ShowRewardedAds, which ignores removal.
    const bool removed = AdsRemoved();
    if (GoogleAdsManager* admob = Admob()) {
        if (!removed && !admob->isInterstitialLoaded()) admob->LoadInterstitialAd();
        if (!admob->isRewardedInterLoaded()) admob->LoadRewardedInterstitialAd();
        if (!admob->isRewardedLoaded()) admob->LoadRewardedAd();
        if (!removed && !admob->IsAppOpenAdAvailable()) admob->LoadAppOpenAd();
    }
    if (LevelPlayAdsManager* levelPlay = LevelPlay()) {
        if (!removed && !levelPlay->isInterstitialLoaded()) levelPlay->LoadInterstitial();
        if (!levelPlay->isRewardedLoaded()) levelPlay->LoadRewarded();
    }
    // On a device below the memory threshold MAX is left out of the pass. AdMob and LevelPlay have
    // been asked by then; the AdMob adapter makes its own choices for low memory.
    if (!HaveMemory()) co_return;
    if (MaxAdsManager* max = Max()) {
        if (!removed && !max->isInterstitialLoaded()) max->LoadInterstitial();
        if (!max->isRewardedLoaded()) max->LoadRewardedAd();
        if (!removed && !max->IsLowAppOpenAdAvailable()) max->LoadLowAppOpenAd();
        if (!removed && !max->IsHighAppOpenAdAvailable()) max->LoadHighAppOpenAd();
    }
}

// ---- Removal ---------------------------------------------------------------------------------

void AdsManager::RemoveAds() {
    // The flag is set first and outside Guarded, so it stands even if the teardown throws, and the
    // delayed ShowBanner already sees it.
    engine::PlayerPrefs::SetInt(SaveKeys::RemoveAds, 1);
    Guarded("RemoveAds", [&] { TearDownAfterRemoval(); });
}

// Keeps the same order as RemoveAds: flag first, then teardown. If network ads are removed as
// well, the delayed ShowBanner stops at its gate and the screen stays empty; otherwise the network
// banner comes back.
void AdsManager::RemoveCrossPromo() {
    engine::PlayerPrefs::SetInt(SaveKeys::RemoveCP, 1);
    Guarded("RemoveCrossPromo", [&] { TearDownAfterRemoval(); });
}

// Either removal clears the screen of every banner and promotion; a second later ShowBanner puts
// back what the flags still allow (the house banner once network ads are gone).
void AdsManager::TearDownAfterRemoval() {
    if (GoogleAdsManager* admob = Admob()) {
        admob->DestroyBanner();
        admob->DestroyNativeBanner();
    }
    if (MaxAdsManager* max = Max()) {
        max->DestroyBanner();
        max->DestroyNativeBanner();
    }
    // LevelPlay's banner is only hidden, while the AdMob and MAX views above are destroyed.
    if (LevelPlayAdsManager* levelPlay = LevelPlay()) levelPlay->HideBanner();
    for (InHouseManager* slot : engine::FindObjectsOfType<InHouseManager>(true)) {
        slot->HideInhouseAd();
        // A promotion inside a scrolling list would leave a hole: it goes with its object.
        if (slot->gameObject().GetComponent<ScrollViewAdsController>()) engine::Destroy(&slot->gameObject());
    }
    StartCoroutine(ShowBannerAfterRemoval());
}

engine::Routine AdsManager::ShowBannerAfterRemoval() {
    co_await engine::WaitForSeconds{1.0f};
    ShowBanner();
}

// ---- Links -----------------------------------------------------------------------------------

// The store page of the package the ad configuration names, on the configured store host.
StoreLinks AdsManager::OwnStorePage() const {
    // Starts from the configured links and replaces only the package name, so the store host is
    // kept. If the loader or its configuration is missing, or the name is empty or the placeholder
    // "default", the package in links stays.
    StoreLinks page = links;
    if (engine::Ref<AdsConfigLoader> loader = AdsConfigLoader::Instance(); loader && loader->adsConfigAndroid) {
        const std::string& package = loader->adsConfigAndroid->PackageName;
        if (!package.empty() && package != "default") page.packageName = package;
    }
    return page;
}

void AdsManager::RateUs() { engine::Application::OpenURL(OwnStorePage().AppDetailsUrl()); }

void AdsManager::MoreGames() { engine::Application::OpenURL(OwnStorePage().AppDetailsUrl()); }

void AdsManager::OpenPrivacyPolicy() { engine::Application::OpenURL(""); }

// Expects a two-letter country code in either case: "RU" is lowered to "ru" and matches, while a
// full country name does not. An empty string gives false.
bool AdsManager::IsAdBannedCountry(std::string_view country) const {
    std::string lower(country);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* banned : {"ru", "cu", "ir", "kp", "sd", "sy", "ua"})
        if (lower == banned) return true;
    return false;
}

// ---- Remote switches -------------------------------------------------------------------------

void AdsManager::SetDefaultRemoteConfigValues() {
    // The keys must match those read in ApplyRemoteValues letter for letter, and the values must
    // match ApplyDefaults, so that a failed fetch and a key absent on the server lead to the same
    // behaviour.
    RemoteConfig::DefaultInstance().SetDefaults({
        {"interstitial", std::string(kDefaultInterstitial)},
        {"rewarded", std::string(kDefaultRewarded)},
        {"appOpen_value", std::string(kDefaultAppOpen)},
        {"game_version", std::string(kDefaultGameVersion)},
        {"isBannerON", true},
        {"isNativeBannerON", true},
        {"isAppOpenON", true},
        {"isRewardedON", true},
        {"isIntertitialRewardedON", true},
        {"CP_Ads", true},
    });
}

void AdsManager::CheckRemoteConfigValues() {
    engine::Debug::Log("Remote => Fetching data...");
    // The fetch may finish after this component is gone. The callback therefore holds a Ref and
    // does nothing when Get returns null.
    engine::Ref<AdsManager> self(this);
    RemoteConfig::DefaultInstance()
        .Fetch(std::chrono::milliseconds(0))
        .ContinueWithOnMainThread([self](const RemoteConfigTask& task) {
            if (AdsManager* ads = self.Get()) ads->FetchComplete(task);
        });
}

// An unfinished or unsuccessful fetch ends in the built-in defaults. Only a success goes on to
// activation.
void AdsManager::FetchComplete(const RemoteConfigTask& fetchTask) {
    if (!fetchTask.IsCompleted()) {
        engine::Debug::LogError("Remote => Retrieval hasn't finished.");
        StartCoroutine(SetDefualtVlaue());
        return;
    }
    const auto info = RemoteConfig::DefaultInstance().Info();
    if (info.lastFetchStatus != LastFetchStatus::Success) {
        engine::Debug::LogError("Remote => FetchComplete was unsuccessful\nLastFetchStatus: " +
                                std::string(platform::firebase::ToString(info.lastFetchStatus)));
        StartCoroutine(SetDefualtVlaue());
        return;
    }
    engine::Ref<AdsManager> self(this);
    // Fetched values cannot be read through GetValue until they are activated, so they are copied
    // only in this continuation. It guards against a destroyed component in the same way as the
    // fetch.
    RemoteConfig::DefaultInstance().Activate().ContinueWithOnMainThread([self](const RemoteConfigTask&) {
        if (AdsManager* ads = self.Get()) ads->ApplyRemoteValues();
    });
}

void AdsManager::ApplyRemoteValues() {
    RemoteConfig& rc = RemoteConfig::DefaultInstance();
    engine::Debug::Log("Remote => Remote data loaded and ready for use. Last fetch time " +
                       FetchTimeText(rc.Info().fetchTime) + ".");
    interstitial_value = rc.GetValue("interstitial").StringValue();
    rewarded_value = rc.GetValue("rewarded").StringValue();
    appOpen_value = rc.GetValue("appOpen_value").StringValue();
    game_version = rc.GetValue("game_version").StringValue();
    isBannerON = rc.GetValue("isBannerON").BooleanValue();
    isNativeBannerON = rc.GetValue("isNativeBannerON").BooleanValue();
    isAppOpenON = rc.GetValue("isAppOpenON").BooleanValue();
    isRewardedON = rc.GetValue("isRewardedON").BooleanValue();
    isIntertitialRewardedON = rc.GetValue("isIntertitialRewardedON").BooleanValue();
    CP_Ads = rc.GetValue("CP_Ads").BooleanValue();
    // The events carry the values as received, before CheckNullValue replaces blank ones, so a
    // blank setting shows up in analytics. The order is part of the event name, as in
    // "interstitial_remote_value_AIM".
    LogEvent("interstitial_remote_value_" + interstitial_value);
    LogEvent("rewarded_remote_value_" + rewarded_value);
    LogEvent("appOpen_remote_value_" + appOpen_value);
    StartCoroutine(CheckNullValue());
}

// Overwrites every remote setting, so no mixture of old and default values is left after a failed
// fetch.
void AdsManager::ApplyDefaults() {
    interstitial_value = kDefaultInterstitial;
    rewarded_value = kDefaultRewarded;
    appOpen_value = kDefaultAppOpen;
    game_version = kDefaultGameVersion;
    isBannerON = isNativeBannerON = isAppOpenON = isRewardedON = isIntertitialRewardedON = CP_Ads = true;
}

engine::Routine AdsManager::SetDefualtVlaue() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    ApplyDefaults();
}

// Repairs text settings that came back empty or as whitespace: an order of " " becomes "AIM". The
// switches need no such step, since a boolean cannot be blank.
engine::Routine AdsManager::CheckNullValue() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (IsBlank(rewarded_value)) {
        rewarded_value = kDefaultRewarded;
        engine::Debug::Log("Remote => Rewarded Defualt Called");
    }
    if (IsBlank(interstitial_value)) {
        interstitial_value = kDefaultInterstitial;
        engine::Debug::Log("Remote => interstitial Defualt Called");
    }
    if (IsBlank(appOpen_value)) {
        appOpen_value = kDefaultAppOpen;
        engine::Debug::Log("Remote => AppOpen Defualt Called");
    }
    if (IsBlank(game_version)) {
        game_version = kDefaultGameVersion;
        engine::Debug::Log(std::string("Remote => Game Version is ") + kDefaultGameVersion);
    }
}

// The whole version text must match: with game_version "1.4.2", build 1.4.2 has its ads disabled
// and build 1.4.20 does not. The result reflects the settings held at the moment of the call, so
// call it again after they change.
void AdsManager::CheckAds() {
    Disable = game_version == engine::Application::version();
    DisableCPAds = !CP_Ads;
}

// ---- Reflection ------------------------------------------------------------------------------

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    // Members are registered under text names, so renaming one in C++ does not change the name it
    // is found by. ShowRewardedAds is overloaded, and the cast selects the version without
    // arguments.
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("Banner", &AdsManager::Banner)
        .Field("bannerPosition", &AdsManager::bannerPosition)
        .Field("showCollapsibleBanner", &AdsManager::showCollapsibleBanner)
        .Field("collapsibleBanner", &AdsManager::collapsibleBanner)
        .Field("collapsibleBannerPosition", &AdsManager::collapsibleBannerPosition)
        .Field("refreshBannerTimer", &AdsManager::refreshBannerTimer)
        .Field("bannerRefreshTime", &AdsManager::bannerRefreshTime)
        .Field("timeLeft", &AdsManager::timeLeft)
        .Field("nativeAdsPositions", &AdsManager::nativeAdsPositions)
        .Field("BannerBehaviourOnHide", &AdsManager::BannerBehaviourOnHide)
        .Field("NativeBehaviourOnHide", &AdsManager::NativeBehaviourOnHide)
        .Field("Memory", &AdsManager::Memory)
        .Field("googleAdsManager", &AdsManager::googleAdsManager)
        .Field("maxAdsManager", &AdsManager::maxAdsManager)
        .Field("levelPlayAdsManager", &AdsManager::levelPlayAdsManager)
        .Field("deviceMem", &AdsManager::deviceMem)
        .Field("deviceMemNeeded", &AdsManager::deviceMemNeeded)
        .Field("Disable", &AdsManager::Disable)
        .Field("DisableCPAds", &AdsManager::DisableCPAds)
        .Field("interstitial_value", &AdsManager::interstitial_value)
        .Field("rewarded_value", &AdsManager::rewarded_value)
        .Field("appOpen_value", &AdsManager::appOpen_value)
        .Field("game_version", &AdsManager::game_version)
        .Field("isBannerON", &AdsManager::isBannerON)
        .Field("isNativeBannerON", &AdsManager::isNativeBannerON)
        .Field("isAppOpenON", &AdsManager::isAppOpenON)
        .Field("isRewardedON", &AdsManager::isRewardedON)
        .Field("isIntertitialRewardedON", &AdsManager::isIntertitialRewardedON)
        .Field("CP_Ads", &AdsManager::CP_Ads)
        .Property("initCount", [](AdsManager& a) { return a.initCount(); })
        .Property("haveMemory", [](AdsManager& a) { return a.HaveMemory(); })
        .Operation("Init", &AdsManager::Init)
        .Operation("ShowAds", &AdsManager::ShowAds)
        .Operation("ShowRewardedAds", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRewardedAds))
        .Operation("ShowBanner", &AdsManager::ShowBanner)
        .Operation("ShowCollapsibleBanner", &AdsManager::ShowCollapsibleBanner)
        .Operation("ShowNativeAd", &AdsManager::ShowNativeAd)
        .Operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .Operation("RemoveAds", &AdsManager::RemoveAds)
        .Operation("RemoveCrossPromo", &AdsManager::RemoveCrossPromo)
        .Operation("AdsRemoved", &AdsManager::AdsRemoved)
        .Operation("CrossPromoRemoved", &AdsManager::CrossPromoRemoved)
        .Operation("HaveMemory", &AdsManager::HaveMemory)
        .Operation("GetRam", &AdsManager::GetRam)
        .Operation("LoadAd", &AdsManager::LoadAd)
        .Operation("CheckAds", &AdsManager::CheckAds)
        .Operation("WatchCompleteAdPopUp", &AdsManager::WatchCompleteAdPopUp)
        .Operation("RateUs", &AdsManager::RateUs)
        .Operation("MoreGames", &AdsManager::MoreGames)
        .Operation("OpenPrivacyPolicy", &AdsManager::OpenPrivacyPolicy);
}

}  // namespace game
