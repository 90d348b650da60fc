/*
 * Switches the player between walking and jet flight. JetIn and JetOut each record the state in
 * the prefs, set inJet, and leave the physics and component changes to SetFlight before dealing
 * with buttons, model and exhaust. Update watches for death in flight and then goes through JetOut
 * as well. inJet holds the requested state, while jetEnable holds the last one SetFlight carried
 * through on a player, which is how the body's mass is saved and restored once per flight.
 */
#include "game/vehicles/jetpack/jet_manager.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/hud/ui_manager.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "keys/save_keys.h"
#include "platform/character/parachute.h"

namespace game {

namespace {

constexpr float kFlyingDrag = 50;
constexpr float kExhaustDelay = 0.5f;

// Entries that resolve to null are skipped, so a list may have gaps.
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The first manager to update claims instance and later ones leave it alone. JetOut clears inJet,
// so a death triggers it once rather than each frame.
void JetManager::Update() {
    if (!instance) instance = this;
    // Shot down: the pack stops carrying her, so she falls as the dead do.
    if (inJet) {
        engine::GameObject* player = _player.Get();
        auto* controller = player ? player->GetComponent<krThirdPersonController>() : nullptr;
        if (controller && controller->isDead) JetOut();
    }
}

// A second manager being destroyed must not clear the pointer to the one in use.
void JetManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// Puts the player's components into flight or back on foot. Without a player it returns before
// jetEnable changes, so no mass counts as saved. A missing component is skipped and the rest still
// switches.
void JetManager::SetFlight(bool on) {
    engine::GameObject* player = _player.Get();
    if (!player) {
        engine::Debug::LogWarning("JetManager: no player to fly");
        return;
    }
    if (auto* controller = player->GetComponent<krThirdPersonController>()) {
        controller->groundCheck = !on;
        controller->isGrounded = on;
        // The flight carries the body: her locomotion, jumps and rolls keep out of it.
        controller->customAction = on;
    } else {
        engine::Debug::LogWarning("JetManager: the player has no character controller");
    }
    if (auto* flight = player->GetComponent<DroneMovement>()) flight->set_enabled(on);
    else engine::Debug::LogWarning("JetManager: the player carries no DroneMovement");
    if (engine::GameObject* button = parachuteBtn.Get()) button->SetActive(on);
    if (auto* body = player->GetComponent<engine::Rigidbody>()) {
        body->set_drag(on ? kFlyingDrag : 0);
        // Tested against the old jetEnable so that only a real change touches the mass: a second
        // SetFlight(true) would otherwise store the flying mass as her own. A body of 60 goes to a
        // flyingMass of 1 and back to 60; a flyingMass of 0 or less is taken as 1.
        if (on && !jetEnable) {
            walkingMass_ = body->mass();
            body->set_mass(flyingMass > 0 ? flyingMass : 1);
        } else if (!on && jetEnable && walkingMass_ > 0) {
            body->set_mass(walkingMass_);
        }
        if (!on) body->set_velocity({0, body->velocity().y, 0});  // no 10 m/s slide on landing
    }
    // Her on-foot input keeps out of the flight keys (Q, E and the pad's face buttons).
    if (engine::Behaviour* input = tpInput.Get()) input->set_enabled(!on);
    // Written last, because the mass branches above need the previous state.
    jetEnable = on;
}

void JetManager::JetIn() {
    engine::PlayerPrefs::SetInt(SaveKeys::InJet, 1);
    inJet = true;
    // Put on under the canopy: the canopy's glide would steer the body against the flight.
    if (engine::GameObject* player = _player.Get())
        if (auto* parachute = player->GetComponent<platform::character::Parachute>();
            parachute && parachute->isUsingParachute)
            parachute->CloseParachute();
    SetFlight(true);
    if (UIManager* ui = UIManager::instance.Get()) ui->EnableJetPack();
    ShowAll(btns, false);
    if (engine::Animator* model = jetAnimator.Get()) model->gameObject().SetActive(true);
    StartCoroutine(LightTheExhaust());
}

engine::Routine JetManager::LightTheExhaust() {
    co_await engine::WaitForSeconds{kExhaustDelay};
    if (inJet) ShowAll(particles, true);  // taken off meanwhile: stays dark
}

void JetManager::JetOut() {
    engine::PlayerPrefs::SetInt(SaveKeys::InJet, 0);
    inJet = false;
    SetFlight(false);
    ShowAll(btns, true);
    ShowAll(particles, false);
    if (engine::Animator* model = jetAnimator.Get()) {
        // Play has to come before SetActive(false), while the model is still active.
        if (model->gameObject().activeInHierarchy()) model->Play("Nojet");
        model->gameObject().SetActive(false);
    }
    engine::GameObject* player = _player.Get();
    if (!player) return;
    // A dead player gets no parachute, so the JetOut that Update calls on death ends here.
    if (auto* controller = player->GetComponent<krThirdPersonController>(); controller && controller->isDead) return;
    // The height test is strict: with parachuteHeight 2, a height of 3 opens the parachute and
    // exactly 2 does not.
    if (auto* parachute = player->GetComponent<platform::character::Parachute>();
        parachute && !parachute->isUsingParachute && parachute->HeightAboveGround() > parachuteHeight)
        parachute->OpenParachute();
}

void JetManager::Reflect(engine::TypeBuilder<JetManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("inJet", &JetManager::inJet)
        .Field("camera", &JetManager::camera)
        .Field("_player", &JetManager::_player)
        .Field("jetAnimator", &JetManager::jetAnimator)
        .Field("playerAnimator", &JetManager::playerAnimator)
        .Field("parachuteBtn", &JetManager::parachuteBtn)
        .Field("tpInput", &JetManager::tpInput)
        .Field("btns", &JetManager::btns)
        .Field("particles", &JetManager::particles)
        .Static("instance", [] { return JetManager::instance.Get(); })
        .Field("jetEnable", &JetManager::jetEnable)
        .Field("flyingMass", &JetManager::flyingMass)
        .Field("parachuteHeight", &JetManager::parachuteHeight)
        .Operation("JetIn", &JetManager::JetIn)
        .Operation("JetOut", &JetManager::JetOut);
}

}  // namespace game
