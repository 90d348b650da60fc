/*
 * Takes the player into a helicopter and out again through the stages OnFoot, Boarding, Aboard and
 * Leaving. EnterHelicopter and ExitFromHelicopter check the stage, advance it and start a routine;
 * the routine waits behind the fade, swaps the player's objects with the helicopter's and settles
 * the final stage. The helicopter chosen on entry is remembered, so both routines and outside
 * callers work on the same one while it exists.
 */
#include "game/vehicles/driving/hellicopter_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/hud/ui_manager.h"
#include "platform/character/parachute.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/rider_state.h"

namespace game {

void HellicopterManager::Awake() { instance = engine::Ref<HellicopterManager>(this); }

platform::vehicles::HelicopterController* HellicopterManager::NearestHelicopter(const engine::GameObject* to) {
    platform::vehicles::HelicopterController* nearest = nullptr;
    float best = 0;
    for (auto* h : engine::ComponentRegistry<platform::vehicles::HelicopterController>::All()) {
        if (h->gameObject().destroyPending()) continue;
        // Squared distances order the same way as real ones: 3 m and 5 m compare as 9 and 25.
        // Without a reference object every distance is 0 and the first usable helicopter wins.
        const float d = to ? (h->transform().position() - to->transform().position()).sqrMagnitude() : 0.0f;
        if (!nearest || d < best) {
            nearest = h;
            best = d;
        }
    }
    return nearest;
}

platform::vehicles::HelicopterController* HellicopterManager::Helicopter() const {
    if (platform::vehicles::HelicopterController* kept = boarded_.Get(); kept && !kept->gameObject().destroyPending())
        return kept;
    // Reached before any boarding or once the boarded helicopter is gone; the result is null only
    // when no usable one is left.
    return NearestHelicopter(playerBody.Get());
}

bool HellicopterManager::PlayerDead() const {
    engine::GameObject* body = playerBody.Get();
    // With no body assigned the answer is false, so a missing body does not block boarding.
    return body && platform::vehicles::RiderIsDead(*body);
}

bool HellicopterManager::EnterHelicopter() {
    if (stage != Stage::OnFoot || PlayerDead()) return false;
    platform::vehicles::HelicopterController* nearest = NearestHelicopter(playerBody.Get());
    if (!nearest) return false;
    boarded_ = engine::Ref<platform::vehicles::HelicopterController>(nearest);
    // Set before the routine starts, so a second call during the fade is refused.
    stage = Stage::Boarding;
    StartCoroutine(Board());
    return true;
}

bool HellicopterManager::ExitFromHelicopter() {
    if (stage != Stage::Aboard) return false;
    // As on entry, the stage changes first, so a repeated exit cannot start a second Leave.
    stage = Stage::Leaving;
    StartCoroutine(Leave());
    return true;
}

void HellicopterManager::SetPlayerObjectsActive(bool active) {
    for (const auto& object : {playerBody, playerUI, tpsPlayerCamera})
        if (engine::GameObject* o = object.Get()) o->SetActive(active);
    if (UIManager* hud = UIManager::instance.Get())
        if (engine::GameObject* button = hud->gunsInventoryBtn.Get()) button->SetActive(active);
}

void HellicopterManager::SetHelicopterObjectsActive(bool active) {
    // The panel is switched even when no helicopter is left, so it does not stay on screen after
    // one is lost.
    if (engine::GameObject* panel = helicopterController_UI.Get()) panel->SetActive(active);
    platform::vehicles::HelicopterController* heli = Helicopter();
    if (!heli) return;
    if (engine::GameObject* camera = heli->helicopterCamera.Get()) camera->SetActive(active);
    heli->SetEngine(active);
}

engine::Routine HellicopterManager::Board() {
    if (engine::GameObject* fade = fadeInScreen.Get()) fade->SetActive(true);
    co_await engine::WaitForSeconds{kFadeSeconds};
    // The helicopter may have gone (or she died) behind the fade: she stays where she is.
    if (!Helicopter() || PlayerDead()) {
        // Without this the stage would stay at Boarding and EnterHelicopter would refuse from then
        // on.
        stage = Stage::OnFoot;
        co_return;
    }
    // One side goes off before the other comes on, here and in Leave, so these routines never have
    // both cameras switched on together.
    SetPlayerObjectsActive(false);
    SetHelicopterObjectsActive(true);
    stage = Stage::Aboard;
}

engine::Routine HellicopterManager::Leave() {
    if (engine::GameObject* fade = fadeInScreen.Get()) fade->SetActive(true);
    co_await engine::WaitForSeconds{kFadeSeconds};
    platform::vehicles::HelicopterController* heli = Helicopter();
    SetHelicopterObjectsActive(false);
    engine::GameObject* body = playerBody.Get();
    if (heli && body) {
        engine::GameObject* drop = heli->dropPoint.Get();
        const engine::Vector3 at = drop ? drop->transform().position() : heli->transform().position();
        if (drop) drop->SetActive(false);
        engine::Transform* parent = body->transform().parent();
        // When the body has a parent, the parent is moved and the body keeps its offset under it;
        // moving the body alone would leave the parent where she boarded.
        engine::Transform& mover = parent ? *parent : body->transform();
        mover.set_position(at);
        // Clears any speed kept from before boarding, so the drop starts from rest.
        if (auto* rb = mover.gameObject().GetComponent<engine::Rigidbody>()) rb->set_velocity({});
    }
    if (body) {
        engine::GameObject& character = body->transform().parent() ? body->transform().parent()->gameObject() : *body;
        // The parachute is looked for on the parent first, then on the body. This happens even if
        // the helicopter is gone, in which case she is not moved.
        auto* chute = character.GetComponent<platform::character::Parachute>();
        if (!chute) chute = body->GetComponent<platform::character::Parachute>();
        if (chute) chute->OpenParachute();
    }
    engine::Debug::Log("Parachute Open function call here");
    // The body comes back only after it has been placed and the parachute called, so OpenParachute
    // has to work while the body is still inactive.
    SetPlayerObjectsActive(true);
    // Set last, so no new boarding can begin until she is fully back.
    stage = Stage::OnFoot;
}

// The stage goes out as its integer value, so reordering Stage changes what reflected readers see.
void HellicopterManager::Reflect(engine::TypeBuilder<HellicopterManager>& t) {
    t.Base<engine::Behaviour>()
        .Static("instance", [] { return instance.Get(); })
        .Field("playerBody", &HellicopterManager::playerBody)
        .Field("playerUI", &HellicopterManager::playerUI)
        .Field("tpsPlayerCamera", &HellicopterManager::tpsPlayerCamera)
        .Field("helicopterController_UI", &HellicopterManager::helicopterController_UI)
        .Field("fadeInScreen", &HellicopterManager::fadeInScreen)
        .Property("stage", [](HellicopterManager& m) { return static_cast<int>(m.stage); })
        .Property("aboard", [](HellicopterManager& m) { return m.aboard(); })
        .Operation("EnterHelicopter", &HellicopterManager::EnterHelicopter)
        .Operation("ExitFromHelicopter", &HellicopterManager::ExitFromHelicopter)
        .Operation("SetPlayerObjectsActive", &HellicopterManager::SetPlayerObjectsActive)
        .Operation("SetHelicopterObjectsActive", &HellicopterManager::SetHelicopterObjectsActive);
}

}  // namespace game
