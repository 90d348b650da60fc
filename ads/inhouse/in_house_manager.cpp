/*
 * Opens and closes one promotion window and counts the openings. Whether it is showing is read
 * from the window itself, not from a flag, so the answer stays right when other code toggles the
 * object.
 */
#include "ads/inhouse/in_house_manager.h"

#include "ads/ads_manager.h"
#include "engine/core/log.h"

namespace game {

void InHouseManager::ShowAd() {
    // With no ads manager the switch counts as off and the promotion may show.
    if (engine::Ref<AdsManager> ads = AdsManager::Instance(); ads && ads->DisableCPAds) {
        engine::Debug::Log("kelmo => No CP Ads Show");
        return;
    }
    if (!PromoWindow) return;
    PromoWindow->SetActive(true);
    // Counts calls that reached the window; calling ShowAd while it is already open counts again.
    ++shownCount_;
}

void InHouseManager::HideInhouseAd() {
    if (PromoWindow) PromoWindow->SetActive(false);
}

bool InHouseManager::isShowing() const { return PromoWindow && PromoWindow->activeSelf(); }

void InHouseManager::Reflect(engine::TypeBuilder<InHouseManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("PromoWindow", &InHouseManager::PromoWindow)
        .Field("inHouse", &InHouseManager::inHouse)
        .Property("isShowing", [](InHouseManager& m) { return m.isShowing(); })
        .Property("shownCount", [](InHouseManager& m) { return m.shownCount(); })
        .Operation("ShowAd", &InHouseManager::ShowAd)
        .Operation("HideInhouseAd", &InHouseManager::HideInhouseAd);
}

void ScrollViewAdsController::Reflect(engine::TypeBuilder<ScrollViewAdsController>& t) { t.Base<engine::Behaviour>(); }

}  // namespace game
