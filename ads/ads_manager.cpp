#include "ads/ads_manager.h"

#include <exception>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "platform/dialogs/native_dialogs.h"
#include "services/popup_view.h"

namespace game {

engine::Ref<AdsManager> AdsManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<AdsManager>();
    return instance_;
}

void AdsManager::Awake() {
    if (!instance_) instance_ = this;
}

void AdsManager::Start() { engine::DontDestroyOnLoad(&gameObject()); }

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

void AdsManager::Init() {
    Guarded("Init", [&] {
        ++initCount_;
        engine::Debug::Log("kelmo => Ads Init");
    });
}

bool AdsManager::AdsRemoved() const { return engine::PlayerPrefs::GetInt(SaveKeys::RemoveAds) != 0; }

bool AdsManager::CrossPromoRemoved() const { return engine::PlayerPrefs::GetInt(SaveKeys::RemoveCP) != 0; }

void AdsManager::ShowAds() {
    if (Disable || (AdsRemoved() && CrossPromoRemoved())) return;
    Guarded("ShowAds", [&] { engine::Debug::Log("No ads available."); });
}

void AdsManager::ShowRewardedAds(RewardAction) {
    if (Disable || !isRewardedON) return;
    Guarded("ShowRewardedAds", [&] { TellPlayer("Uh-Oh", "Sorry, no ad is available at the moment."); });
}

void AdsManager::ShowRewardedAds() { ShowRewardedAds(RewardAction{}); }

void AdsManager::ShowBanner() {
    if (Disable || AdsRemoved() || !isBannerON) return;
}

void AdsManager::ShowCollapsibleBanner() {
    if (Disable || AdsRemoved() || !isBannerON) return;
}

void AdsManager::ShowNativeAd() {
    if (Disable || AdsRemoved() || !isNativeBannerON) return;
}

void AdsManager::ShowAppOpenAd() {
    if (Disable || AdsRemoved() || !isAppOpenON || initCount_ == 0) return;
}

void AdsManager::RemoveAds() { engine::PlayerPrefs::SetInt(SaveKeys::RemoveAds, 1); }

void AdsManager::RemoveCrossPromo() { engine::PlayerPrefs::SetInt(SaveKeys::RemoveCP, 1); }

void AdsManager::RateUs() { engine::Application::OpenURL(links.AppDetailsUrl()); }

void AdsManager::MoreGames() { engine::Application::OpenURL(links.AppDetailsUrl()); }

void AdsManager::OpenPrivacyPolicy() { engine::Application::OpenURL(""); }

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("Disable", &AdsManager::Disable)
        .Field("isRewardedON", &AdsManager::isRewardedON)
        .Field("isBannerON", &AdsManager::isBannerON)
        .Field("isNativeBannerON", &AdsManager::isNativeBannerON)
        .Field("isAppOpenON", &AdsManager::isAppOpenON)
        .Property("initCount", [](AdsManager& a) { return a.initCount(); })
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
        .Operation("RateUs", &AdsManager::RateUs)
        .Operation("MoreGames", &AdsManager::MoreGames)
        .Operation("OpenPrivacyPolicy", &AdsManager::OpenPrivacyPolicy);
}

}  // namespace game
