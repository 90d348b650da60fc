/*
 * Lets the ad layer show, hide and query a house promotion slot by its enum value. The three free
 * functions resolve the slot through SlotOf, which reads it from the registered controller, and
 * then call the InHouseManager found there. A missing controller or an unassigned slot ends the
 * call quietly, with InHouseShowing answering false.
 */
#include "ads/inhouse/in_house_ads_controller.h"

#include "engine/core/runtime.h"

namespace game {
namespace {

engine::Ref<InHouseManager> SlotOf(InHouseSlot slot) {
    engine::Ref<InHouseAdsController> c = InHouseAdsController::Instance();
    if (!c) return nullptr;
    switch (slot) {
        case InHouseSlot::AppOpen: return c->AppOpen;
        case InHouseSlot::NativeInHouse: return c->NativeInHouse;
        case InHouseSlot::BannerInHouse: return c->BannerInHouse;
        case InHouseSlot::LargeBannerInHouse: return c->LargeBannerInHouse;
        case InHouseSlot::InHouseAd: return c->InHouseAd;
    }
    // Reached only by a value outside the enumerators; it counts as an empty slot.
    return nullptr;
}

}  // namespace

engine::Ref<InHouseAdsController> InHouseAdsController::Instance() {
    // Covers calls made before Awake has registered a controller or after the registered one is
    // gone; the search can still find none.
    if (!instance_) instance_ = engine::FindObjectOfType<InHouseAdsController>();
    return instance_;
}

void InHouseAdsController::Awake() {
    if (!instance_) instance_ = this;
}

void InHouseAdsController::Reflect(engine::TypeBuilder<InHouseAdsController>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("AppOpen", &InHouseAdsController::AppOpen)
        .Field("NativeInHouse", &InHouseAdsController::NativeInHouse)
        .Field("BannerInHouse", &InHouseAdsController::BannerInHouse)
        .Field("LargeBannerInHouse", &InHouseAdsController::LargeBannerInHouse)
        .Field("InHouseAd", &InHouseAdsController::InHouseAd)
        .Field("InHouse", &InHouseAdsController::InHouse);
}

void ShowInHouse(InHouseSlot slot) {
    if (engine::Ref<InHouseManager> m = SlotOf(slot)) m->ShowAd();
}

void HideInHouse(InHouseSlot slot) {
    if (engine::Ref<InHouseManager> m = SlotOf(slot)) m->HideInhouseAd();
}

bool InHouseShowing(InHouseSlot slot) {
    engine::Ref<InHouseManager> m = SlotOf(slot);
    return m && m->isShowing();
}

}  // namespace game
