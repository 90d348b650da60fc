/*
 * Passes test button presses on to AdsManager, writes the removal flags straight to PlayerPrefs
 * when reverting, and toggles the native-ad panel. Reflect registers the handlers by name, and
 * they keep no state between presses: whether the panel is open is read from the panel itself.
 */
#include "ads/test_ads_script.h"

#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"

namespace game {
namespace {

// Calls an AdsManager method that takes no arguments through its member pointer, or does nothing
// when there is no manager. ShowRewarded looks the manager up itself because it has an action to
// pass.
void WithAds(void (AdsManager::*operation)()) {
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ((*ads).*operation)();
}

}  // namespace

void TestAdsScript::Start() {
    engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance();
    // Read once at Start, so the label doesn't follow later changes to CanShowAppOpen; a missing
    // manager shows as False.
    const bool can = admob && admob->CanShowAppOpen;
    if (debugText) debugText->text = std::string("CanShowAppOpen: ") + (can ? "True" : "False");
}

void TestAdsScript::ShowInterstitial() { WithAds(&AdsManager::ShowAds); }
void TestAdsScript::ShowCollapsible() { WithAds(&AdsManager::ShowCollapsibleBanner); }

void TestAdsScript::ShowRewarded() {
    if (engine::Ref<AdsManager> ads = AdsManager::Instance())
        ads->ShowRewardedAds([] { engine::Debug::Log("Reward Granted"); });
}

void TestAdsScript::RemoveAds() { WithAds(&AdsManager::RemoveAds); }
void TestAdsScript::RemoveCrossPromo() { WithAds(&AdsManager::RemoveCrossPromo); }

void TestAdsScript::RemoveBoth() {
    RemoveAds();
    RemoveCrossPromo();
}

// The reverts only clear the flags: what was taken off the screen stays off until asked for.
void TestAdsScript::RevertAds() { engine::PlayerPrefs::SetInt(SaveKeys::RemoveAds, 0); }
void TestAdsScript::RevertCrossPromo() { engine::PlayerPrefs::SetInt(SaveKeys::RemoveCP, 0); }

void TestAdsScript::RevertBoth() {
    RevertAds();
    RevertCrossPromo();
}

void TestAdsScript::NativeState() {
    // Inside this class the name means the panel member, not the component class also called
    // NativeAdsController.
    if (!NativeAdsController) return;
    // The new state is the opposite of the panel's own active flag: a closed panel gives open =
    // true, is activated and turns the button green.
    const bool open = !NativeAdsController->activeSelf();
    NativeAdsController->SetActive(open);
    if (NativeButton) NativeButton->color = open ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void TestAdsScript::Reflect(engine::TypeBuilder<TestAdsScript>& t) {
    t.Base<engine::Behaviour>()
        .Field("NativeAdsController", &TestAdsScript::NativeAdsController)
        .Field("NativeButton", &TestAdsScript::NativeButton)
        .Field("debugText", &TestAdsScript::debugText)
        .Operation("ShowInterstitial", &TestAdsScript::ShowInterstitial)
        .Operation("ShowCollapsible", &TestAdsScript::ShowCollapsible)
        .Operation("ShowRewarded", &TestAdsScript::ShowRewarded)
        .Operation("RemoveAds", &TestAdsScript::RemoveAds)
        .Operation("RemoveCrossPromo", &TestAdsScript::RemoveCrossPromo)
        .Operation("RemoveBoth", &TestAdsScript::RemoveBoth)
        .Operation("RevertAds", &TestAdsScript::RevertAds)
        .Operation("RevertCrossPromo", &TestAdsScript::RevertCrossPromo)
        .Operation("RevertBoth", &TestAdsScript::RevertBoth)
        .Operation("NativeState", &TestAdsScript::NativeState);
}

}  // namespace game
