#pragma once
// TestAdsScript: the ad test panel of builds that carry it. Its buttons ask for each format and
// set or revert the removal flags; its label shows whether an app-open ad may show.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class TestAdsScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NativeAdsController;  // the native-ad panel it toggles
    engine::Ref<engine::Image> NativeButton;              // green while that panel is open, red when not
    engine::Ref<engine::Text> debugText;

    void Start() override;

    void ShowInterstitial();
    void ShowCollapsible();
    void ShowRewarded();
    void RemoveAds();
    void RemoveCrossPromo();
    void RemoveBoth();
    void RevertAds();
    void RevertCrossPromo();
    void RevertBoth();
    void NativeState();

    static void Reflect(engine::TypeBuilder<TestAdsScript>& t);
};

}  // namespace game
