/*
 * Mirrors the ad simulation into game objects once per frame. At each frame start Sync asks for
 * the full-screen ad and the banner views, then builds, updates or destroys objects until the tree
 * matches. What has been drawn is remembered in one Drawn record of object references, and nothing
 * flows back to the simulation except a press of the close button. The root canvas is created on
 * first need and destroyed as soon as neither an ad nor a view is left.
 */
#include "platform/ads_sdk/overlay/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/ui_tree.h"

namespace platform::ads_sdk {
namespace {

using engine::GameObject;

// References instead of plain pointers, because these objects can disappear without this code
// destroying them; each is tested before use.
struct Drawn {
    engine::Ref<GameObject> root;
    engine::Ref<GameObject> testAd;
    engine::Ref<engine::Text> countdown;
    std::vector<std::pair<ViewId, engine::Ref<GameObject>>> views;
};

Drawn& D() {
    static Drawn drawn;
    return drawn;
}

const char* NetworkTitle(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob: return "AdMob";
        case SimNetwork::Max: return "AppLovin MAX";
        case SimNetwork::LevelPlay: return "ironSource LevelPlay";
    }
    return "";
}

engine::Color NetworkColour(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob: return {0.16f, 0.42f, 0.86f, 0.95f};
        case SimNetwork::Max: return {0.10f, 0.62f, 0.52f, 0.95f};
        case SimNetwork::LevelPlay: return {0.86f, 0.42f, 0.12f, 0.95f};
    }
    return engine::Color::white();
}

using engine::ui::AddLabel;
using engine::ui::AddWidget;

// Reached only when there is an ad or a view to draw, which keeps ad-free scenes without the
// object. It has to survive scene loads, since an ad or banner may span one.
GameObject* Root() {
    if (GameObject* root = D().root.Get()) return root;
    GameObject* root = GameObject::Create("AdsOverlay");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kAdOverlaySortingOrder;
    D().root = root;
    return root;
}

// Rounds up, so a rewarded ad with 4.2 s left reads "Reward in 5 s" and one with 0.1 s left still
// reads 1 s. The wording changes only when the countdown has really reached zero.
std::string CountdownText(const FullScreenState& ad) {
    if (ad.countdownLeft <= 0) return IsRewarding(ad.format) ? "Reward earned: close the ad" : "You can close the ad";
    const int seconds = static_cast<int>(std::ceil(ad.countdownLeft));
    return (IsRewarding(ad.format) ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s";
}

// Builds the panel once per ad; afterwards Sync rewrites only the countdown label, which is why
// that one is kept in Drawn.
void DrawTestAd(const FullScreenState& ad) {
    GameObject* root = Root();
    GameObject* panel = GameObject::Create("TestAd", &root->transform());
    panel->AddComponent<engine::RectTransform>()->Stretch();
    // The backdrop is a raycast target over the whole screen: nothing under the ad takes a click.
    panel->AddComponent<engine::Image>()->color = {0.03f, 0.02f, 0.07f, 0.97f};
    GameObject* card = AddWidget(*panel, "Card", {0.5f, 0.5f}, {720, 340}, {0, 40});
    card->AddComponent<engine::Image>()->color = NetworkColour(ad.network);
    AddLabel(*card, "Badge", "TEST AD", {680, 70}, {0, 115}, 44, true);
    AddLabel(*card, "Network", NetworkTitle(ad.network), {680, 44}, {0, 50}, 28, true);
    AddLabel(*card, "Format", std::string(NameOf(ad.format)), {680, 36}, {0, 5}, 22, false);
    AddLabel(*card, "Unit", "unit " + (ad.unitId.empty() ? std::string("(none)") : ad.unitId), {680, 36}, {0, -40}, 20,
             false);
    D().countdown = AddLabel(*card, "Countdown", CountdownText(ad), {680, 40}, {0, -100}, 24, false);
    // Below the card, on the backdrop: the one thing on the screen that takes a click.
    GameObject* close = AddWidget(*panel, "Close", {0.5f, 0.5f}, {200, 60}, {0, -200});
    close->AddComponent<engine::Image>()->color = {0.95f, 0.2f, 0.6f, 1};
    // The press only informs the simulation. The panel goes away in a later Sync, when the
    // simulation no longer reports an ad on screen.
    close->AddComponent<engine::Button>()->AddListener([] { AdSimulation::PressClose(); });
    AddLabel(*close, "Label", "Close", {200, 60}, {0, 0}, 24, true);
    D().testAd = panel;
}

bool InOverlay(const GameObject& go) {
    GameObject* root = D().root.Get();
    return root && (&go == root || go.transform().IsChildOf(root->transform()));
}

// An inactive object ends the walk for its whole subtree. Disabled buttons and empty texts are
// left out but their children are still visited, and plain images never count, so a full-screen
// background does not push a banner away.
void CollectWidgets(const engine::Transform& node, std::vector<engine::UiRect>& rects) {
    const GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    if (auto* rt = go.GetComponent<engine::RectTransform>()) {
        const auto* button = go.GetComponent<engine::Button>();
        const auto* text = go.GetComponent<engine::Text>();
        if ((button && button->enabled()) || (text && text->enabled() && !text->text.empty()))
            rects.push_back(rt->ScreenRect());
    }
    for (const engine::Transform* child : node.children()) CollectWidgets(*child, rects);
}

// What a banner must not cover: the buttons and labels of every other canvas on the screen. Only
// the canvases' trees are walked, not the whole scene: a city has thousands of objects.
std::vector<engine::UiRect> OthersWidgets() {
    std::vector<engine::UiRect> rects;
    // The overlay's own canvas is skipped, or a banner would try to avoid its own "TEST AD" label.
    for (engine::Canvas* canvas : engine::ui_tree::RootCanvasesInDrawOrder())
        if (!InOverlay(canvas->gameObject())) CollectWidgets(canvas->transform(), rects);
    return rects;
}

// Works in two passes: drop what is no longer wanted, then create or move the rest. With views 3
// and 4 drawn and 4 and 5 requested, 3 is destroyed, 4 is kept and 5 is created.
void DrawViews(const std::vector<AdViewState>& views) {
    Drawn& d = D();
    std::vector<std::pair<ViewId, engine::Ref<GameObject>>> kept;
    for (auto& [id, ref] : d.views) {
        const ViewId viewId = id;  // clang 14 cannot capture a structured binding
        const bool live = std::any_of(views.begin(), views.end(),
                                      [viewId](const AdViewState& v) { return v.id == viewId; });
        // A view that is still wanted but whose object has gone is dropped from the list too, and
        // the second pass then builds it anew.
        if (live && ref) {
            kept.emplace_back(id, ref);
        } else if (GameObject* go = ref.Get()) {
            engine::Destroy(go);
        }
    }
    d.views = std::move(kept);
    // Has to come before Root(), which would otherwise create the canvas just to leave it empty.
    if (views.empty()) return;

    GameObject* root = Root();
    const float scale = root->GetComponent<engine::Canvas>()->scaleFactor();
    const engine::UiRect screen{0, 0, static_cast<float>(engine::Screen::width),
                                static_cast<float>(engine::Screen::height)};
    const std::vector<engine::UiRect> avoid = OthersWidgets();
    for (const AdViewState& view : views) {
        auto it = std::find_if(d.views.begin(), d.views.end(), [&](const auto& p) { return p.first == view.id; });
        GameObject* go = it == d.views.end() ? nullptr : it->second.Get();
        if (!go) {
            go = GameObject::Create("AdView " + std::to_string(view.id), &root->transform());
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Image>()->color = NetworkColour(view.network);
            const std::string what = view.format == SimFormat::Native ? "medium rectangle" : "banner";
            auto* label = AddLabel(*go, "Label", std::string("TEST AD - ") + NetworkTitle(view.network) + " " + what,
                                   {view.width, std::min(view.height, 40.0f)}, {0, 0}, view.height >= 50 ? 16 : 12,
                                   true);
            label->raycastTarget = false;
            d.views.emplace_back(view.id, go);
        }
        // Recomputed each frame, so a view follows a change of screen size or of the buttons
        // around it.
        const engine::UiRect at = PlaceView(view, screen, scale, avoid);
        auto* rt = go->GetComponent<engine::RectTransform>();
        // PlaceView answers in pixels from the bottom left, so anchors and pivot go to that corner
        // and pixels are divided by the scale. At scale 2, a 640x100 pixel area at x 40 becomes
        // 320x50 at x 20.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {at.x / scale, at.y / scale};
        rt->sizeDelta = {at.width / scale, at.height / scale};
        if (auto* label = go->transform().Find("Label"))
            if (auto* lrt = label->gameObject().GetComponent<engine::RectTransform>())
                lrt->sizeDelta = {at.width / scale, std::min(at.height / scale, 40.0f)};
    }
}

void Sync() {
    Drawn& d = D();
    const std::optional<FullScreenState> ad = AdSimulation::OnScreen();
    if (ad && !d.testAd) DrawTestAd(*ad);
    if (!ad && d.testAd) {
        // Both references are dropped together with the panel, so that the next ad finds testAd
        // empty and gets a panel of its own.
        engine::Destroy(d.testAd.Get());
        d.testAd.Reset();
        d.countdown.Reset();
    }
    if (ad)
        if (engine::Text* countdown = d.countdown.Get()) countdown->text = CountdownText(*ad);

    // A hidden banner is filtered out like an unloaded one, so hiding destroys its object and
    // showing it again creates a new one.
    std::vector<AdViewState> views;
    for (AdViewState& v : AdSimulation::Views())
        if (v.loaded && v.visible) views.push_back(std::move(v));
    DrawViews(views);

    // Comes last, once DrawViews has removed outdated views, and resets the whole record so that
    // no reference into the destroyed tree remains.
    if (!ad && views.empty() && d.root) {
        engine::Destroy(d.root.Get());
        d = Drawn{};
    }
}

}  // namespace

void InstallAdOverlay(engine::Runtime& runtime) {
    // The address of this static identifies the overlay to the runtime; its value does not matter.
    // A second install on the same runtime returns before adding another hook, which would run
    // Sync twice a frame.
    static const int kKey = 0;
    if (!runtime.MarkInstalled(&kKey)) return;
    D() = Drawn{};  // whatever a previous runtime drew went with it
    runtime.AddPhaseHook(engine::FramePhase::FrameStart, Sync);
}

GameObject* DrawnAdOverlay() { return D().root.Get(); }

}  // namespace platform::ads_sdk
