/*
 * Lays out a panel for trying ads by hand: a table of rows becomes a column of buttons, each bound
 * by name to an operation of one TestAdsScript, which also receives the status label, the Native
 * button's image and the native-ad panel.
 */
#include "scenes/ads/ad_test_panel_builder.h"

#include "ads/native/native_ads_controller.h"
#include "ads/test_ads_script.h"
#include "scenes/ui_builder.h"

namespace game::scenes {

using engine::GameObject;

void BuildAdTestPanel() {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = Widget(*canvas, "TestPanel", {0, 1}, {300, 620}, {170, -330});
    Panel(*panel, palette::kPanel);
    auto* script = panel->AddComponent<TestAdsScript>();
    script->debugText = Label(*panel, "DebugText", "CanShowAppOpen: ", {280, 36}, {0, 290}, 18);

    struct Row {
        const char* name;
        const char* text;
        const char* operation;
    };
    const Row rows[] = {
        {"Interstitial", "Interstitial", "ShowInterstitial"},
        {"Collapsible", "Collapsible banner", "ShowCollapsible"},
        {"Rewarded", "Rewarded", "ShowRewarded"},
        {"RemoveAds", "Remove ads", "RemoveAds"},
        {"RemoveCrossPromo", "Remove promotions", "RemoveCrossPromo"},
        {"RemoveBoth", "Remove both", "RemoveBoth"},
        {"RevertAds", "Revert ads", "RevertAds"},
        {"RevertCrossPromo", "Revert promotions", "RevertCrossPromo"},
        {"RevertBoth", "Revert both", "RevertBoth"},
        {"Native", "Native ad panel", "NativeState"},
    };
    // Ten rows 52 apart put the last button at 240 - 9 * 52 = -228; with a height of 44,
    // neighbours are 8 apart.
    float y = 240;
    for (const Row& row : rows) {
        engine::Button* button = MakeButton(*panel, row.name, row.text, {0.5f, 0.5f}, {260, 44}, {0, y});
        Bind(*button, *script, row.operation);
        y -= 52;
    }
    // Found by the child's name, so the "Native" row must keep that name and its button must exist
    // by now.
    script->NativeButton = panel->transform().Find("Native")->gameObject().GetComponent<engine::Image>();

    // The native ad takes the panel's place while it is open; the banner comes back when it closes.
    GameObject* native = Widget(*canvas, "NativeAdPanel", {1, 0.5f}, {320, 280}, {-180, 0});
    Panel(*native, palette::kPanel);
    Label(*native, "Title", "Native ad panel", {300, 36}, {0, 110}, 18);
    // Switched off before the controller is added, so the controller joins an inactive panel.
    native->SetActive(false);
    native->AddComponent<NativeAdsController>();
    script->NativeAdsController = native;
}

}  // namespace game::scenes
