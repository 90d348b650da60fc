// GoogleAdsManager's banners: the standard banner with its second chance, the collapsible banner
// and the native banner (a medium rectangle), and the hops down the failure chains.

#include <string>

#include "ads/adapter_support/ad_layer_calls.h"
#include "ads/adapter_support/main_thread_relay.h"
#include "ads/admob/google_ads_manager.h"
#include "ads/admob/google_ads_sdk.h"
#include "ads/config/ads_config_android.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace game {

namespace admob = platform::admob;

namespace {

admob::AdPosition BannerPos() {
    return CurrentBannerPosition() == BannerPosition::Bottom ? admob::AdPosition::Bottom : admob::AdPosition::Top;
}

admob::AdPosition NativePos() {
    switch (CurrentNativePosition()) {
        case NativeBannerPosition::Top: return admob::AdPosition::Top;
        case NativeBannerPosition::Bottom: return admob::AdPosition::Bottom;
        case NativeBannerPosition::TopLeft: return admob::AdPosition::TopLeft;
        case NativeBannerPosition::TopRight: return admob::AdPosition::TopRight;
        case NativeBannerPosition::BottomRight: return admob::AdPosition::BottomRight;
        case NativeBannerPosition::BottomLeft:
        case NativeBannerPosition::Centered: return admob::AdPosition::BottomLeft;  // no centred box
    }
    return admob::AdPosition::BottomLeft;
}

// AdMob's own position codes, as the collapsible banner's scene setting holds them.
admob::AdPosition PositionFromCode(int code) {
    // The code comes from a plain int setting; a value outside the enumeration would name no
    // position, so it becomes Bottom.
    if (code < 0 || code > static_cast<int>(admob::AdPosition::Center)) return admob::AdPosition::Bottom;
    return static_cast<admob::AdPosition>(code);
}

admob::AdSize BannerSize(BannerType type) {
    if (type == BannerType::LargeBanner)
        return admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(engine::Screen::width);
    // None is not refused here: it gets the same size as SmallBanner.
    return IsPhoneScreen() ? admob::AdSize::Banner() : admob::AdSize{468, 90, false};
}

admob::AdSize NativeSize() {
    return IsPhoneScreen() ? admob::AdSize::MediumRectangle() : admob::AdSize{400, 400, false};
}

void RemoveLevelPlayBanner() {
    if (engine::Ref<LevelPlayAdsManager> levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
}

// What tells the banner requests apart: their unit, texts and where a failure leads.
struct ViewTexts {
    // requesting and the Write texts may be null and are then skipped. The Print texts must be
    // set, as the handlers build strings from them unchecked. Print texts appear only in debug
    // mode; Write texts are logged regardless.
    const char* requesting;
    const char* loadedPrint;
    const char* loadedWrite;
    const char* failedPrint;
    const char* failedWrite;
    const char* openedPrint;
    const char* openedWrite;
    const char* closedPrint;
    const char* paidPrint;
    const char* perNetwork;
    const char* perFormat;
};

}  // namespace

// A view still held is shown again only when the scene hides banners instead of destroying them;
// otherwise RequestBanner replaces it and loads anew.
void GoogleAdsManager::ShowBanner() {
    if (ReshowsHiddenBanner() && sdk_->bannerView) sdk_->bannerView->Show();
    else RequestBanner();
    HideHouseBanners();
}

void GoogleAdsManager::RequestBanner() { RequestView(View::Banner); }
void GoogleAdsManager::RequestSecondBanner() { RequestView(View::SecondBanner); }
void GoogleAdsManager::RequestCollapsibleBanner() { RequestView(View::Collapsible); }
void GoogleAdsManager::RequestNativeBanner() { RequestView(View::Native); }
void GoogleAdsManager::RequestSecondNativeBanner() { RequestView(View::SecondNative); }

// All five requests share this body. It picks the unit, destroys the view in the slot, creates the
// new one there, attaches the handlers and starts the load. The result comes later through the
// handlers, which run on the main thread and either clear away other ads in the same place or move
// down the failure chain.
void GoogleAdsManager::RequestView(View which) {
    const bool native = which == View::Native || which == View::SecondNative;
    // Checked on every request, so a failure chain also stops here once banners or native ads are
    // no longer allowed.
    if (native ? !NativeAllowed() : !BannerAllowed()) return;

    // The tables are static because the handlers keep a pointer to them and run after this call
    // has returned.
    static const ViewTexts kBanner{"kelmo => Requsting Admob First Banner",
                                   "Banner ad loaded.",
                                   "kelmo => Admob First Banner Loaded",
                                   "Banner ad failed to load with error: ",
                                   "kelmo => Admob First Banner Failed",
                                   "Banner ad opening.",
                                   "kelmo =>Admob First Banner Showed",
                                   "Banner ad closed.",
                                   "Banner ad received a paid event.",
                                   "ad_impression_Admob_Banner",
                                   "all_ad_impression_Banner"};
    // The revenue names equal those of the first banner, so both requests add up under the same
    // events.
    static const ViewTexts kSecond{"kelmo => Requsting Admob Second Banner",
                                   "Banner ad loaded.",
                                   "kelmo => Admob Second Banner Loaded",
                                   "Banner ad failed to load with error: ",
                                   "kelmo => Admob Second Banner Failed",
                                   "Banner ad opening.",
                                   "kelmo => Admob Second Banner Show",
                                   "Banner ad closed.",
                                   "Banner ad received a paid event.",
                                   "ad_impression_Admob_Banner",
                                   "all_ad_impression_Banner"};
    static const ViewTexts kCollapsible{
        "kelmo => Requsting Admob Collapsible Banner",  "Collapsible Banner ad loaded.",
        "kelmo => Admob Collapsible Banner Loaded",     "Collapsible Banner ad failed to load with error: ",
        "kelmo => Admob Collapsible Banner Failed",     "Collapsible Banner ad opening.",
        "kelmo =>Admob Collapsible Banner Showed",      "Collapsible Banner ad closed.",
        "Collapsible Banner ad received a paid event.", "ad_impression_Admob_Collapsible_Banner",
        "all_ad_impression_Collapsible_Banner"};
    static const ViewTexts kNative{nullptr,
                                   "Native Banner ad loaded.",
                                   nullptr,
                                   "Native Banner ad failed to load with error: ",
                                   nullptr,
                                   "Native Banner ad opening.",
                                   nullptr,
                                   "Native Banner ad closed.",
                                   "Native Banner ad received a paid event.",
                                   "ad_impression_Admob_N_Banner",
                                   "all_ad_impression_N_Banner"};

    // These defaults fit View::Banner. SecondBanner changes only the texts and so takes over the
    // same slot.
    const ViewTexts* texts = &kBanner;
    std::string unit;
    std::shared_ptr<admob::BannerView>* slot = &sdk_->bannerView;
    admob::AdRequest request;
    if (ads) {
        switch (which) {
            // On a device short of memory the first request already uses LowBanner, so
            // RequestSecondBanner then tries that unit once more.
            case View::Banner: unit = HaveMemory() ? ads->BannerID : ads->LowBanner; break;
            case View::SecondBanner: unit = ads->LowBanner; break;
            case View::Collapsible: unit = ads->CollapsibleBannerID; break;
            case View::Native: unit = HaveMemory() ? ads->NativeBanner : ads->LowNativeBanner; break;
            case View::SecondNative: unit = ads->LowNativeBanner; break;
        }
    }

    // An empty unit starts the failure hop at once; the request still goes ahead (and fails).
    switch (which) {
        case View::Banner:
            if (unit.empty()) StartCoroutine(OnBannerFailed());
            ClearMemory();
            // The old view must go while the slot still holds it. Once the slot is overwritten
            // below, nothing here could take that view off the screen.
            DestroyBanner();
            break;
        case View::SecondBanner:
            texts = &kSecond;
            DestroyBanner();
            break;
        case View::Collapsible:
            texts = &kCollapsible;
            slot = &sdk_->bannercollapsible;
            if (unit.empty()) StartCoroutine(OnBannerCollapsibleFailed());
            ClearMemory();
            DestroyCollapsibleBanner();
            // AdMob treats a banner request as collapsible only when it carries this extra. The
            // value is the same whatever position the view gets below.
            request.Extras["collapsible"] = "bottom";
            break;
        case View::Native:
        case View::SecondNative:
            texts = &kNative;
            // Both native requests share one slot, so at most one native view is held.
            slot = &sdk_->nativeBanner;
            if (unit.empty()) StartCoroutine(OnNativeFailed());
            DestroyNativeBanner();
            break;
    }

    admob::AdSize size = native
                             ? NativeSize()
                             : BannerSize(which == View::Collapsible ? CurrentCollapsibleType() : CurrentBannerType());
    admob::AdPosition position = native                       ? NativePos()
                                 : which == View::Collapsible ? PositionFromCode(CurrentCollapsiblePosition())
                                                              : BannerPos();
    // Stored in its slot before any handler is attached, since the loaded and failed handlers
    // compare against the slot.
    auto view = admob::BannerView::Create(unit, size, position);
    *slot = view;
    if (texts->requesting) engine::Debug::Log(texts->requesting);

    // A handler acts only for the view it was attached to: a late event of a view since replaced
    // must not hide the new one or start a second failure chain.
    const admob::BannerView* id = view.get();
    // The pointer is only compared, never followed, so it may outlive the view. DestroyBanner and
    // its like empty the slot, so results that arrive after a destroy are dropped too. The slot
    // lives in sdk_, which the manager owns, and Relay runs a handler only while the manager
    // exists.
    auto current = [id, slot](Self&) { return slot->get() == id; };

    view->OnBannerAdLoaded.Add(Relay<>(this, "OnBannerAdLoaded", [which, texts, current](Self& s) {
        if (!current(s)) return;
        s.Print(texts->loadedPrint);
        switch (which) {
            case View::Banner:
            case View::SecondBanner:
                HideHouseBanners();
                // The banner that has arrived takes the place of the other networks' banners, so
                // that two do not show at once.
                if (engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance()) max->HideBanner();
                RemoveLevelPlayBanner();
                break;
            case View::Collapsible:
                HideHouseBanners();
                RemoveLevelPlayBanner();
                break;
            case View::Native:
            case View::SecondNative:
                if (engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance()) max->HideNativeBanner();
                HideInHouse(InHouseSlot::NativeInHouse);
                break;
        }
        if (texts->loadedWrite) engine::Debug::Log(texts->loadedWrite);
    }));
    view->OnBannerAdLoadFailed.Add(Relay<admob::LoadAdError>(
        this, "OnBannerAdLoadFailed", [which, texts, current](Self& s, const admob::LoadAdError& e) {
            if (!current(s)) return;
            s.Print(texts->failedPrint + s.Scrub(e.GetMessage()));
            if (texts->failedWrite) engine::Debug::Log(texts->failedWrite);
            // The chains are: Banner, then SecondBanner, then OnBannerFailed, which hands over to
            // LevelPlay; Collapsible, then the whole Banner chain; either native view, then
            // OnNativeFailed, which tries MAX and otherwise the house ad.
            switch (which) {
                case View::Banner: s.RequestSecondBanner(); break;
                case View::SecondBanner: s.StartCoroutine(s.OnBannerFailed()); break;
                case View::Collapsible: s.RequestBanner(); break;
                case View::Native:
                case View::SecondNative: s.StartCoroutine(s.OnNativeFailed()); break;
            }
        }));
    // The opened, closed and paid handlers skip the check for the current view. They change
    // nothing on screen, and an impression that was paid counts even when its view has been
    // replaced.
    view->OnAdFullScreenContentOpened.Add(Relay<>(this, "OnBannerOpened", [texts](Self& s) {
        s.Print(texts->openedPrint);
        if (texts->openedWrite) engine::Debug::Log(texts->openedWrite);
    }));
    view->OnAdFullScreenContentClosed.Add(
        Relay<>(this, "OnBannerClosed", [texts](Self& s) { s.Print(texts->closedPrint); }));
    view->OnAdPaid.Add(Relay<admob::AdValue>(this, "OnBannerPaid", [texts](Self& s, const admob::AdValue& v) {
        s.Print(std::string(texts->paidPrint) + " (currency: " + v.CurrencyCode +
                ", value: " + std::to_string(v.Value));
        // One impression sends three events: per network, per format and the overall one. v.Value
        // is in micros; the callbacks convert it to dollars.
        s.AdUnitRevenueCallBack(texts->perNetwork, v.Value);
        s.AdUnitRevenueCallBack(texts->perFormat, v.Value);
        s.AllAdsImpression(v.Value);
    }));
    // Started last, when every handler is in place, so no result can be missed.
    view->LoadAd(request);
}

engine::Routine GoogleAdsManager::OnBannerFailed() {
    // Real time, so the chain goes on while the game is paused with a time scale of 0.
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideBanner();
    DestroyBanner();
    if (engine::Ref<LevelPlayAdsManager> levelPlay = LevelPlayAdsManager::Instance()) levelPlay->ShowBanner();
}

// The view is kept, which is what lets ShowBanner bring it back without a new load.
void GoogleAdsManager::HideBanner() {
    if (sdk_->bannerView) sdk_->bannerView->Hide();
    HideHouseBanners();
}

// Emptying the slot also cuts off the loaded and failed handlers of the old view, since they no
// longer find it there.
void GoogleAdsManager::DestroyBanner() {
    if (sdk_->bannerView) sdk_->bannerView->Destroy();
    sdk_->bannerView.reset();
    HideHouseBanners();
}

void GoogleAdsManager::ShowCollapsibleBanner() {
    if (ReshowsHiddenBanner() && sdk_->bannercollapsible) sdk_->bannercollapsible->Show();
    else RequestCollapsibleBanner();
    HideHouseBanners();
}

// Only clears the collapsible banner away; the step to the standard banner is taken by the
// load-failed handler in RequestView.
engine::Routine GoogleAdsManager::OnBannerCollapsibleFailed() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideCollapsibleBanner();
    DestroyCollapsibleBanner();
}

void GoogleAdsManager::HideCollapsibleBanner() {
    if (sdk_->bannercollapsible) sdk_->bannercollapsible->Hide();
    HideHouseBanners();
}

void GoogleAdsManager::DestroyCollapsibleBanner() {
    if (sdk_->bannercollapsible) sdk_->bannercollapsible->Destroy();
    sdk_->bannercollapsible.reset();
    HideHouseBanners();
}

void GoogleAdsManager::ShowNativeBanner() {
    if (ReshowsHiddenNative() && sdk_->nativeBanner) sdk_->nativeBanner->Show();
    else RequestNativeBanner();
    HideInHouse(InHouseSlot::NativeInHouse);
}

// The last steps of the native chain: MAX is asked only if it exists and says it can load;
// otherwise the house ad is shown, and only while native ads are allowed.
engine::Routine GoogleAdsManager::OnNativeFailed() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideNativeBanner();
    DestroyNativeBanner();
    engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance();
    if (max && max->CanLoadNativeBanner()) max->ShowNativeBanner();
    else if (NativeAllowed()) ShowInHouse(InHouseSlot::NativeInHouse);
}

void GoogleAdsManager::HideNativeBanner() {
    if (sdk_->nativeBanner) sdk_->nativeBanner->Hide();
    HideInHouse(InHouseSlot::NativeInHouse);
}

void GoogleAdsManager::DestroyNativeBanner() {
    if (sdk_->nativeBanner) sdk_->nativeBanner->Destroy();
    sdk_->nativeBanner.reset();
    HideInHouse(InHouseSlot::NativeInHouse);
}

// True as soon as a view has been created, even if it is still loading or hidden; false again
// after DestroyNativeBanner.
bool GoogleAdsManager::NativeStatus() const { return sdk_->nativeBanner != nullptr; }

}  // namespace game
