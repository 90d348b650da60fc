#include "scenes/gameplay/jet_pack_controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/player/player_chains.h"
#include "game/vehicles/jetpack/drone_camera.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "game/vehicles/jetpack/jet_manager.h"
#include "game/vehicles/jetpack/jet_pack_keys.h"
#include "scenes/gameplay/hud_builder.h"
#include "scenes/gameplay/lock_overlay.h"
#include "scenes/player/jet_pack_model.h"
#include "scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::GameObject;

// The flight hint's bottom edge: above the tutorial's hint bar and the mission's notices; its width
// fits between the touch crosses on the narrowest screen shape.
constexpr float kFlightHintY = 140;
constexpr float kFlightHintWidth = 460;

enum class Arrow { Up, Down, Left, Right };

// A touch button's picture: a translucent round face with an arrow; CLIMB draws a double chevron
// (the right cross climbs and descends, the left one moves).
std::shared_ptr<engine::Texture2D> ArrowTexture(Arrow arrow, bool climb) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    std::uint8_t* px = texture->mutablePixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize * 2 - 1, v = 1 - (y + 0.5f) / kSize * 2;  // v up
            float a = 0, b = 0;  // a along the arrow, b across it
            switch (arrow) {
                case Arrow::Up: a = v, b = u; break;
                case Arrow::Down: a = -v, b = u; break;
                case Arrow::Left: a = -u, b = v; break;
                case Arrow::Right: a = u, b = v; break;
            }
            const float r = std::sqrt(u * u + v * v);
            const bool face = r < 0.95f;
            auto chevron = [&](float tip) { return a < tip && a > tip - 0.45f && std::fabs(b) < (tip - a) * 1.1f; };
            const bool mark = climb ? (chevron(0.55f) && a > 0.25f) || (chevron(0.05f) && a > -0.25f) : chevron(0.5f);
            std::uint8_t* p = px + (y * kSize + x) * 4;
            const bool ring = face && r > 0.85f;
            p[0] = mark || ring ? 240 : 20;
            p[1] = mark || ring ? 250 : 24;
            p[2] = mark || ring ? 255 : 40;
            p[3] = !face ? 0 : mark || ring ? 235 : 110;
        }
    texture->Apply();
    return texture;
}

void AddIfFound(std::vector<engine::Ref<GameObject>>& list, GameObject& root, const char* path) {
    if (engine::Transform* t = root.transform().Find(path)) list.push_back(&t->gameObject());
}

}  // namespace

JetManager* BuildJetPackControls(GameObject& hud, GameObject& player, GameObject& camera) {
    JetPackParts parts = FindJetPack(player);
    DroneMovement* flight = parts.flight;

    GameObject* managerObject = GameObject::Create("JetManager");
    auto* jet = managerObject->AddComponent<JetManager>();
    jet->_player = &player;
    jet->camera = &camera;
    jet->jetAnimator = parts.model;
    jet->playerAnimator = player.GetComponent<engine::Animator>();
    jet->tpInput = player.GetComponent<krShooterMeleeInput>();
    for (GameObject* flame : parts.flames) jet->particles.push_back(flame);

    // The on-foot buttons hide while she flies. The weapon panel is no button: taking the pack off
    // shows everything in the list, and a panel she had closed would open by itself.
    AddIfFound(jet->btns, hud, "GunsInventoryButton");
    if (GameObject* playerHud = GameObject::Find("PlayerHud")) {
        AddIfFound(jet->btns, *playerHud, "HolsterButton");
        AddIfFound(jet->btns, *playerHud, "NextWeapon");
        AddIfFound(jet->btns, *playerHud, "TouchControls");
    }

    // The phone's home menu puts it on, through the in-play unlocks (customization_wiring.cpp):
    // its lock overlay decides whether an ad comes first.
    if (engine::Transform* home = hud.transform().Find("Phone/HomePanel")) {
        engine::Button* on = MakeButton(home->gameObject(), "JetPackButton", "Jet pack", {0.5f, 1}, {300, 28},
                                        {0, -44.0f - 32.0f * 3});
        AddLockOverlay(on->gameObject());
    }

    // The flight HUD: shown by the manager while the jet pack is on.
    GameObject* flightHud = Widget(hud, "JetPackHud", {0.5f, 0.5f}, {0, 0});
    flightHud->GetComponent<engine::RectTransform>()->Stretch();
    Bind(*MakeButton(*flightHud, "ParachuteButton", "G Parachute", {1, 1}, {200, 44}, {-16, -100}, palette::kViolet),
         *jet, "JetOut");
    if (flight)
        Bind(*MakeButton(*flightHud, "DashButton", "Shift Dash", {1, 1}, {200, 44}, {-16, -152}, palette::kPink),
             *flight, "DashHandling");
    // Between the touch crosses (29 % to 66 % of the width), over the tutorial's hint bar.
    GameObject* hintBar = Widget(*flightHud, "FlightHint", {0.5f, 0}, {kFlightHintWidth, 62}, {0, kFlightHintY});
    Panel(*hintBar, palette::kPanel)->raycastTarget = false;
    engine::Text* hint = Label(*hintBar, "Text", JetPackKeys::kKeyboardHint, {kFlightHintWidth - 12, 58}, {0, 0}, 15);
    flightHud->SetActive(false);
    jet->parachuteBtn = flightHud;

    auto* keys = managerObject->AddComponent<JetPackKeys>();
    keys->manager = jet;
    keys->flight = flight;
    keys->hintLabel = hint;

    if (flight) {
        // The touch crosses, over the whole screen, placed by the flight's rectangles as it draws.
        GameObject* pad = MakeCanvas("JetPackTouchPad", hud::kGameplayHudOrder - 1);
        flight->forward_button_texture = ArrowTexture(Arrow::Up, false);
        flight->backward_button_texture = ArrowTexture(Arrow::Down, false);
        flight->leftward_button_texture = ArrowTexture(Arrow::Left, false);
        flight->rightward_button_texture = ArrowTexture(Arrow::Right, false);
        flight->upwards_button_texture = ArrowTexture(Arrow::Up, true);
        flight->downwards_button_texture = ArrowTexture(Arrow::Down, true);
        const char* names[6] = {"Forward", "Backward", "Leftward", "Rightward", "Upwards", "Downwards"};
        for (int i = 0; i < 6; ++i) {
            GameObject* button = Fill(*pad, names[i]);
            auto* image = button->AddComponent<engine::Image>();
            image->raycastTarget = false;  // the flight reads the touches itself
            flight->touchButtons[static_cast<std::size_t>(i)] = button;
        }
        pad->SetActive(false);
        flight->touchPad = pad;
    }

    auto* follow = camera.AddComponent<DroneCamera>();
    follow->dronesToControl.push_back(&player);
    if (auto* onFoot = camera.GetComponent<krThirdPersonCamera>()) {
        follow->handOver.push_back(onFoot);
        follow->obstacleLayers = onFoot->cullingLayer;  // what stops the on-foot camera stops this one
    }
    return jet;
}

}  // namespace game::scenes
