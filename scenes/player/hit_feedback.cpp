#include "scenes/player/hit_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/ai_controller_interface.h"
#include "platform/character/controller_interface.h"
#include "platform/character/hitscan.h"
#include "platform/character/shooter_manager.h"

namespace game::scenes {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

// Whether what the shot damaged died of it: a health layer of the game's (the player's chain, the
// yard's dummies), or a character of the package's (the AI chains).
bool Killed(const platform::character::HitscanResult& result) {
    if (auto* health = dynamic_cast<krHealthController*>(result.receiver)) return health->isDead;
    if (!result.hitTransform) return false;
    engine::GameObject& hit = result.hitTransform->gameObject();
    if (auto* ai = hit.GetComponentInParent<platform::character::IAIController>()) return ai->IsDead();
    if (auto* c = hit.GetComponentInParent<platform::character::IThirdPersonController>()) return c->IsDead();
    return false;
}

}  // namespace

void HitFeedback::Start() {
    engine::GameObject* she = player.Get();
    if (!she) return;
    engine::Ref<HitFeedback> self = this;
    if (auto* health = she->GetComponent<krHealthController>())
        health->onReceiveDamage.Add([self](const platform::character::Damage& damage) {
            if (!self || damage.damageValue <= 0) return;
            const engine::Transform* from = damage.sender.Get();
            self->ShowDamage(from ? from->position() : damage.hitPosition);
        });
    Show(hitMarker, false);
    Show(killMarker, false);
    if (engine::Image* flash = damageFlash.Get()) Show(&flash->gameObject(), false);
    if (engine::RectTransform* arrow = damageArrow.Get()) Show(&arrow->gameObject(), false);
}

void HitFeedback::ShowHit(bool killed) {
    if (killed) {
        ++killsShown;
        killLeft_ = killSeconds;
        markerLeft_ = 0;  // the kill marker says it all
    } else {
        ++hitsShown;
        markerLeft_ = markerSeconds;
    }
    Show(hitMarker, markerLeft_ > 0);
    Show(killMarker, killLeft_ > 0);
}

void HitFeedback::ShowDamage(const engine::Vector3& from) {
    flashLeft_ = flashSeconds;
    engine::GameObject* she = player.Get();
    engine::RectTransform* arrow = damageArrow.Get();
    if (!she || !arrow) return;
    const engine::Transform& t = she->transform();
    const engine::Vector3 to = from - t.position();
    const engine::Vector3 forward = t.forward();
    // Only the horizontal directions count: a shot from a roof shows the side it came from.
    const float toLength = std::sqrt(to.x * to.x + to.z * to.z);
    const float fLength = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (!(toLength > 1e-4f) || !(fLength > 1e-4f)) return;  // from where she stands: no side to show
    // The signed angle from straight ahead: ahead shows at the top, behind at the bottom, the
    // right-hand side at the right.
    const float angle = std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z);
    arrow->anchoredPosition = {-std::sin(angle) * arrowRadius, std::cos(angle) * arrowRadius};
    arrowLeft_ = arrowSeconds;
    Show(&arrow->gameObject(), true);
}

void HitFeedback::ListenToGunInHand() {
    engine::GameObject* she = player.Get();
    auto* shooter = she ? she->GetComponent<platform::character::ShooterManager>() : nullptr;
    // Guns are made when first equipped, so each is taken on as it comes to hand.
    auto* gun = shooter ? dynamic_cast<krShooterWeapon*>(shooter->CurrentWeapon()) : nullptr;
    if (!gun) return;
    for (const engine::Ref<krShooterWeapon>& known : heard_)
        if (known.Get() == gun) return;
    std::erase_if(heard_, [](const engine::Ref<krShooterWeapon>& known) { return !known; });
    heard_.emplace_back(gun);
    engine::Ref<HitFeedback> self = this;
    gun->onHit.Add([self](const platform::character::HitscanResult& result) {
        // A wall or a car takes the round without a marker: only what can be hurt shows one.
        if (!self || !result.hit || !result.receiver) return;
        self->ShowHit(Killed(result));
    });
}

void HitFeedback::Update() {
    ListenToGunInHand();
    const float dt = engine::Time::deltaTime;
    const auto countDown = [dt](float& left) {
        if (left <= 0) return false;
        left = std::max(0.0f, left - dt);
        return left > 0;
    };
    Show(hitMarker, countDown(markerLeft_));
    Show(killMarker, countDown(killLeft_));
    if (engine::RectTransform* arrow = damageArrow.Get()) Show(&arrow->gameObject(), countDown(arrowLeft_));
    if (engine::Image* flash = damageFlash.Get()) {
        const bool on = countDown(flashLeft_);
        flash->color.a = on && flashSeconds > 0 ? flashAlpha * flashLeft_ / flashSeconds : 0.0f;
        Show(&flash->gameObject(), on);
    }
}

void HitFeedback::Reflect(engine::TypeBuilder<HitFeedback>& t) {
    t.Base<engine::Behaviour>()
        .Field("hitMarker", &HitFeedback::hitMarker)
        .Field("killMarker", &HitFeedback::killMarker)
        .Field("damageFlash", &HitFeedback::damageFlash)
        .Field("damageArrow", &HitFeedback::damageArrow)
        .Field("hitsShown", &HitFeedback::hitsShown)
        .Field("killsShown", &HitFeedback::killsShown)
        .Operation("ShowHit", &HitFeedback::ShowHit);
}

}  // namespace game::scenes
