#pragma once
// InHouseAdsController: where the ad layer finds the five house promotion slots it falls back on
// when network ads are removed or a network fails: the app-open screen, the native box, the small
// and the large banner and the full-screen promotion.

#include "ads/inhouse/in_house_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class InHouseAdsController : public engine::Behaviour {
public:
    // The registered controller; when empty or destroyed, the first one in the loaded scenes.
    static engine::Ref<InHouseAdsController> Instance();

    engine::Ref<InHouseManager> AppOpen;
    engine::Ref<InHouseManager> NativeInHouse;
    engine::Ref<InHouseManager> BannerInHouse;
    engine::Ref<InHouseManager> LargeBannerInHouse;
    engine::Ref<InHouseManager> InHouseAd;
    engine::Ref<engine::GameObject> InHouse;  // the object holding the slots

    void Awake() override;

    static void Reflect(engine::TypeBuilder<InHouseAdsController>& t);

private:
    static inline engine::Ref<InHouseAdsController> instance_;
};

// Shows, respectively hides, SLOT of the registered controller; nothing when there is none.
// The ad layer names slots through these so a scene without promotions costs no checks.
enum class InHouseSlot { AppOpen, NativeInHouse, BannerInHouse, LargeBannerInHouse, InHouseAd };
void ShowInHouse(InHouseSlot slot);
void HideInHouse(InHouseSlot slot);
bool InHouseShowing(InHouseSlot slot);

}  // namespace game
