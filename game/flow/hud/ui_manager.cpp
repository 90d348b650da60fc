/*
 * Drives the gameplay HUD and the in-game phone by switching scene objects on and off. Button and
 * game events enter through the public methods, and nearly all of them end in Show, which skips an
 * empty field. Phone panels are opened through one of two methods that first hide a group of
 * panels and then show the target, while the back button walks a fixed table of parent panels. The
 * phone and the weapon panel share isEnable, and hint_ holds the one running hint countdown. The
 * session's player animator is reached by name, and analytics events are sent only when the
 * service exists.
 */
#include "game/flow/hud/ui_manager.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "game/flow/hud/registry_lookup.h"
#include "services/lab_analytics.h"

namespace game {
namespace {

// Keeps the rule that a scene may leave a panel field empty: the reference is resolved on each
// call, and nothing happens when it gives null.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

// Asks about the whole parent chain rather than the object's own flag, so a panel that is switched
// on under a hidden parent counts as not showing. An empty field counts as not showing too.
bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.Get();
    return go && go->activeInHierarchy();
}

// Analytics is optional: with no live instance the event is dropped without a warning.
void LogAnalytics(const std::string& name) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(name);
}

}  // namespace

// A later UIManager simply takes over the reference; nothing is destroyed or merged.
void UIManager::Awake() { instance = this; }

// Begins the first hint countdown, so the overlay can appear without any button being pressed.
void UIManager::Start() { RestartHint(); }

void UIManager::Update() { RotateSkybox(); }

void UIManager::infoIcon() { RestartHint(); }

// Restarting replaces the running count, so the overlay always appears a full delay after the
// latest request rather than early because of an older one still counting.
void UIManager::RestartHint() {
    // The handle is empty before the first request and again after a countdown has finished, so
    // only a countdown still waiting is stopped.
    if (hint_) StopCoroutine(hint_);
    hint_ = StartCoroutine(ShowInfo());
}

// The handle is cleared before the overlay is shown, so a later RestartHint does not try to stop a
// routine that has already run out. Being stopped during the wait means the overlay is not shown
// by that run.
engine::Routine UIManager::ShowInfo() {
    co_await engine::WaitForSecondsRealtime{kHintDelaySeconds};
    hint_ = {};
    Show(infoObjects, true);
}

void UIManager::RotateSkybox() {
    if (!engine::RenderSettings::skybox) return;
    // The angle is worked out afresh from total time instead of being added up per frame, so frame
    // rate does not affect it: at speed 1 and time 90 it is 90. Changing the speed during play
    // makes the sky jump, since the whole elapsed time is multiplied again. The product is taken
    // in double and narrowed last to keep precision in long sessions.
    engine::RenderSettings::skybox->SetFloat(
        "_Rotation", static_cast<float>(engine::Time::time * static_cast<double>(skyBoxRotationSpeed)));
}

void UIManager::ShowStars(int count) {
    // With five stars in the list, a count of 3 lights indexes 0 to 2 and a count of 7 is cut to
    // 5. Zero or a negative count lights none, because the loop never starts. Stars beyond the
    // count are left as they were.
    const int lit = std::min(count, static_cast<int>(stars.size()));
    for (int i = 0; i < lit; ++i) Show(stars[static_cast<std::size_t>(i)], true);
}

void UIManager::CivilianKilled_Star(int numberOfStars) {
    // Zero or less means only that the police light goes out; the method returns before the stars
    // are touched.
    if (numberOfStars <= 0) {
        Show(policelight, false);
        return;
    }
    ShowStars(numberOfStars);
    Show(policelight, true);
}

// These three carry fixed star counts and leave the police light alone, unlike
// CivilianKilled_Star, which switches both.
void UIManager::StreetPoliceKilled_Star() { ShowStars(2); }
void UIManager::PoliceSquadKilling_Star() { ShowStars(3); }
void UIManager::SpecialSquadKilling() { ShowStars(4); }

// The int serves as a flag: 0 is off and every other value, negatives included, is on.
void UIManager::PoliceLight(int temp) { Show(policelight, temp != 0); }

void UIManager::Tut_MissionPanels() { Show(missionCompletedPanel, true); }

// The player's animator lives on the session controller; it is reached by name so the HUD does
// not depend on the session's headers.
void UIManager::SetPickPhone(bool value) {
    // The field name must match the one GameManager registers in its Reflect. A null object or one
    // that is not an Animator fails the cast, and the animation flag is then left alone.
    engine::Value animator = hud::ReadField("GameManager", "playerAnimator");
    if (auto* a = dynamic_cast<engine::Animator*>(animator.ToObject())) a->SetBool("PickPhone", value);
}

// One press runs one half, chosen by isEnable. The flag, the player's animation and the panel
// change together in each half, and only the opening half is reported to analytics.
void UIManager::EnablePhone() {
    if (!isEnable) {
        isEnable = true;
        SetPickPhone(true);
        Show(mobilePanel, true);
        LogAnalytics("mobile_panel_enable");
    } else {
        isEnable = false;
        SetPickPhone(false);
        Show(mobilePanel, false);
        // The hint delay is counted anew from the moment the phone is put away.
        RestartHint();
    }
}

// Flips the same flag that EnablePhone reads, but leaves the phone's panel, the animation and the
// hint countdown alone.
void UIManager::EnableDisableGunsInventory() {
    isEnable = !isEnable;
    Show(weaponPanel, isEnable);
}

// Puts the phone away by clearing the animation and hiding the panel, as the closing half of
// EnablePhone does, but without restarting the hint. Nothing here starts a flight.
void UIManager::EnableJetPack() {
    SetPickPhone(false);
    Show(mobilePanel, false);
    LogAnalytics("jetpack_enable");
}

// Uses the customization route because that one hides the wardrobe and vehicle panels as well. Two
// events result when the menu panel exists: the prefix joined with the panel's text, then the
// fixed name below.
void UIManager::OpenPhoneMenu() {
    SetActiveCustomizationPanel(menuPanel.Get(), "MobileMenu_Panel");
    LogAnalytics("mobile_menu_enable");
}

void UIManager::SetActiveCustomizationPanel(engine::GameObject* activePanel, const std::string& analyticsEventName) {
    // Every panel the phone can show, the garage's vehicle lists too: the home menu opened from a
    // vehicle list must not leave that list drawn beneath it.
    const std::array<engine::Ref<engine::GameObject>, 21> groupA = {
        shirtsPanel,  pentPanel,   capPanel,    hairPanel,  shoesPanel,   watchPanel,      maskPanel,
        glassesPanel, glovesPanel, helmetPanel, bagsPanel,  outfitPanel,  menuPanel,       dialPanel,
        garagePanel,  carsPanel,   bikesPanel,  jeepsPanel, tractorPanel, helicopterPanel, othersPanel};
    // Hiding must come before showing, since the requested panel is normally in the group itself
    // and would otherwise be switched off again.
    SetInactivePanels(groupA);
    // Checked after the hiding, so a missing target still closes whatever was open, and no event
    // is sent from here.
    if (!activePanel) {
        engine::Debug::LogWarning("UIManager: no panel to show for " + analyticsEventName +
                                  "; the phone panels stay hidden.");
        return;
    }
    activePanel->SetActive(true);
    // The panel's text is appended directly, with no separator, so the event name depends on what
    // ToString returns for that object.
    LogAnalytics(analyticsEventName + activePanel->ToString());
}

// Swaps among the home, outfit, dialler and garage panels. The wardrobe slot panels are not in
// this group; they are swapped by SetActiveCustomizationPanel. A null panel leaves the whole group
// hidden, without a warning.
void UIManager::SetActivePanel(engine::GameObject* panel) {
    const std::array<engine::Ref<engine::GameObject>, 10> groupB = {
        outfitPanel, menuPanel,  dialPanel,    garagePanel, carsPanel,
        bikesPanel,  jeepsPanel, tractorPanel, othersPanel, helicopterPanel};
    SetInactivePanels(groupB);
    if (panel) panel->SetActive(true);
}

// Takes a span so that the groups of 21 and 10 can both be passed without copying the arrays.
void UIManager::SetInactivePanels(std::span<const engine::Ref<engine::GameObject>> panels) {
    for (const auto& panel : panels) Show(panel, false);
}

void UIManager::OpenGaragePanel() {
    SetActivePanel(garagePanel.Get());
    LogAnalytics("mobile_garagepanel_enable");
}

void UIManager::OpenDiallerPanel() {
    SetActivePanel(dialPanel.Get());
    LogAnalytics("mobile_dailpanel_enable");
}

// These go straight to SetActivePanel and send no event, unlike the garage and dialler openers
// above.
void UIManager::OpenOutfitPanel() { SetActivePanel(outfitPanel.Get()); }
void UIManager::CarsPanel() { SetActivePanel(carsPanel.Get()); }
void UIManager::BikesPanel() { SetActivePanel(bikesPanel.Get()); }
void UIManager::JeepsPanel() { SetActivePanel(jeepsPanel.Get()); }
void UIManager::TractorsPanel() { SetActivePanel(tractorPanel.Get()); }
void UIManager::OthersPanel() { SetActivePanel(othersPanel.Get()); }
void UIManager::HelicopterPanel() { SetActivePanel(helicopterPanel.Get()); }

// The string in each of these is only a prefix; SetActiveCustomizationPanel adds the panel's text
// before reporting it.
void UIManager::OpenShirtsPanel() { SetActiveCustomizationPanel(shirtsPanel.Get(), "mobile_shirts_panel"); }
void UIManager::OpenPentsPanel() { SetActiveCustomizationPanel(pentPanel.Get(), "mobile_pents_panel"); }
void UIManager::OpenCapsPanel() { SetActiveCustomizationPanel(capPanel.Get(), "mobile_caps_panel"); }
void UIManager::OpenHairsPanel() { SetActiveCustomizationPanel(hairPanel.Get(), "mobile_hairs_panel"); }
void UIManager::OpenShoesPanel() { SetActiveCustomizationPanel(shoesPanel.Get(), "mobile_shoes_panel"); }
void UIManager::OpenWatchPanel() { SetActiveCustomizationPanel(watchPanel.Get(), "mobile_watchs_panel"); }
void UIManager::OpenMaskPanel() { SetActiveCustomizationPanel(maskPanel.Get(), "mobile_masks_panel"); }
void UIManager::OpenGlassesPanel() { SetActiveCustomizationPanel(glassesPanel.Get(), "mobile_glasses_panel"); }
void UIManager::OpenGlovesPanel() { SetActiveCustomizationPanel(glovesPanel.Get(), "mobile_gloves_panel"); }
void UIManager::OpenHelmetPanel() { SetActiveCustomizationPanel(helmetPanel.Get(), "mobile_helmets_panel"); }
void UIManager::OpenBagsPanel() { SetActiveCustomizationPanel(bagsPanel.Get(), "mobile_bags_panel"); }

// The home menu has no parent panel, so back from there goes to the phone toggle; from elsewhere
// it moves one level up.
void UIManager::MenuBackButton() {
    if (ActiveInHierarchy(menuPanel)) EnablePhone();
    else CheckBackState();
}

void UIManager::CheckBackState() {
    struct Step {
        // References to the panel fields, so building the table copies no handles. They stay valid
        // because the table lives only for this call.
        const engine::Ref<engine::GameObject>& from;
        const engine::Ref<engine::GameObject>& to;
    };
    // The first row whose left panel is showing wins, so order decides when several are active.
    // Children stand before their parents: the wardrobe slots before outfitPanel, the vehicle
    // lists before garagePanel.
    const Step steps[] = {
        {shirtsPanel, outfitPanel},  {pentPanel, outfitPanel},       {capPanel, outfitPanel},
        {hairPanel, outfitPanel},    {shoesPanel, outfitPanel},      {watchPanel, outfitPanel},
        {maskPanel, outfitPanel},    {glassesPanel, outfitPanel},    {glovesPanel, outfitPanel},
        {helmetPanel, outfitPanel},  {bagsPanel, outfitPanel},       {outfitPanel, menuPanel},
        {carsPanel, garagePanel},    {jeepsPanel, garagePanel},      {bikesPanel, garagePanel},
        {tractorPanel, garagePanel}, {helicopterPanel, garagePanel}, {othersPanel, garagePanel},
        {garagePanel, menuPanel},    {dialPanel, menuPanel},
    };
    for (const Step& step : steps) {
        if (!ActiveInHierarchy(step.from)) continue;
        Show(step.from, false);
        Show(step.to, true);
        // Stopping here keeps one press to one level. Going on from carsPanel, the loop would find
        // garagePanel just shown, reach its row and jump on to menuPanel in the same press.
        return;
    }
}

void UIManager::GameplayUI(int temp) {
    engine::Component* controls = playerControl.Get();
    if (!controls) {
        engine::Debug::LogWarning("UIManager: no on-screen controls to show or hide.");
        return;
    }
    // The controls are hidden by scaling them to zero rather than deactivating them, so their
    // objects stay active. Showing sets the scale to exactly 1 on each axis, whatever it was
    // before.
    const float s = temp != 0 ? 1.0f : 0.0f;
    controls->gameObject().transform().localScale = {s, s, s};
}

// The quoted names are what by-name lookups search for, so renaming one breaks its callers without
// a compile error. The static instance is published as a getter and is therefore read at lookup
// time, not at registration.
void UIManager::Reflect(engine::TypeBuilder<UIManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("skyBoxRotationSpeed", &UIManager::skyBoxRotationSpeed)
        .Field("callingText", &UIManager::callingText)
        .Field("loadingPanel", &UIManager::loadingPanel)
        .Field("stars", &UIManager::stars)
        .Field("gunsInventoryBtn", &UIManager::gunsInventoryBtn)
        .Field("weaponPanel", &UIManager::weaponPanel)
        .Field("mobilePanel", &UIManager::mobilePanel)
        .Field("menuPanel", &UIManager::menuPanel)
        .Field("garagePanel", &UIManager::garagePanel)
        .Field("outfitPanel", &UIManager::outfitPanel)
        .Field("dialPanel", &UIManager::dialPanel)
        .Field("shirtsPanel", &UIManager::shirtsPanel)
        .Field("pentPanel", &UIManager::pentPanel)
        .Field("capPanel", &UIManager::capPanel)
        .Field("hairPanel", &UIManager::hairPanel)
        .Field("shoesPanel", &UIManager::shoesPanel)
        .Field("watchPanel", &UIManager::watchPanel)
        .Field("maskPanel", &UIManager::maskPanel)
        .Field("glassesPanel", &UIManager::glassesPanel)
        .Field("glovesPanel", &UIManager::glovesPanel)
        .Field("helmetPanel", &UIManager::helmetPanel)
        .Field("bagsPanel", &UIManager::bagsPanel)
        .Field("carsPanel", &UIManager::carsPanel)
        .Field("bikesPanel", &UIManager::bikesPanel)
        .Field("jeepsPanel", &UIManager::jeepsPanel)
        .Field("tractorPanel", &UIManager::tractorPanel)
        .Field("helicopterPanel", &UIManager::helicopterPanel)
        .Field("othersPanel", &UIManager::othersPanel)
        .Field("policelight", &UIManager::policelight)
        .Field("missionCompletedPanel", &UIManager::missionCompletedPanel)
        .Field("isEnable", &UIManager::isEnable)
        .Field("infoObjects", &UIManager::infoObjects)
        .Field("playerControl", &UIManager::playerControl)
        .Static("instance", [] { return UIManager::instance.Get(); })
        .Operation("infoIcon", &UIManager::infoIcon)
        .Operation("RotateSkybox", &UIManager::RotateSkybox)
        .Operation("CivilianKilled_Star", &UIManager::CivilianKilled_Star)
        .Operation("StreetPoliceKilled_Star", &UIManager::StreetPoliceKilled_Star)
        .Operation("PoliceSquadKilling_Star", &UIManager::PoliceSquadKilling_Star)
        .Operation("SpecialSquadKilling", &UIManager::SpecialSquadKilling)
        .Operation("PoliceLight", &UIManager::PoliceLight)
        .Operation("Tut_MissionPanels", &UIManager::Tut_MissionPanels)
        .Operation("EnablePhone", &UIManager::EnablePhone)
        .Operation("EnableDisableGunsInventory", &UIManager::EnableDisableGunsInventory)
        .Operation("EnableJetPack", &UIManager::EnableJetPack)
        .Operation("OpenPhoneMenu", &UIManager::OpenPhoneMenu)
        .Operation("SetActiveCustomizationPanel", &UIManager::SetActiveCustomizationPanel)
        .Operation("SetActivePanel", &UIManager::SetActivePanel)
        .Operation("SetInactivePanels", &UIManager::SetInactivePanels)
        .Operation("OpenGaragePanel", &UIManager::OpenGaragePanel)
        .Operation("OpenDiallerPanel", &UIManager::OpenDiallerPanel)
        .Operation("OpenOutfitPanel", &UIManager::OpenOutfitPanel)
        .Operation("CarsPanel", &UIManager::CarsPanel)
        .Operation("BikesPanel", &UIManager::BikesPanel)
        .Operation("JeepsPanel", &UIManager::JeepsPanel)
        .Operation("TractorsPanel", &UIManager::TractorsPanel)
        .Operation("OthersPanel", &UIManager::OthersPanel)
        .Operation("HelicopterPanel", &UIManager::HelicopterPanel)
        .Operation("OpenShirtsPanel", &UIManager::OpenShirtsPanel)
        .Operation("OpenPentsPanel", &UIManager::OpenPentsPanel)
        .Operation("OpenCapsPanel", &UIManager::OpenCapsPanel)
        .Operation("OpenHairsPanel", &UIManager::OpenHairsPanel)
        .Operation("OpenShoesPanel", &UIManager::OpenShoesPanel)
        .Operation("OpenWatchPanel", &UIManager::OpenWatchPanel)
        .Operation("OpenMaskPanel", &UIManager::OpenMaskPanel)
        .Operation("OpenGlassesPanel", &UIManager::OpenGlassesPanel)
        .Operation("OpenGlovesPanel", &UIManager::OpenGlovesPanel)
        .Operation("OpenHelmetPanel", &UIManager::OpenHelmetPanel)
        .Operation("OpenBagsPanel", &UIManager::OpenBagsPanel)
        .Operation("MenuBackButton", &UIManager::MenuBackButton)
        .Operation("CheckBackState", &UIManager::CheckBackState)
        .Operation("GameplayUI", &UIManager::GameplayUI);
}

}  // namespace game
