/*
 * Gathers what a bot decides on into a View and answers questions about it: which lines are clear,
 * which enemy is nearest, which keys walk a given way. Look searches the scene afresh on each
 * call; player, body, guns and level point into that scene, while enemies holds copied positions.
 * Nearest returns a pointer into that vector, so the View must outlive its use.
 */
#include "bench/playtest/bot_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/flow/hud/hud_curtain.h"
#include "platform/character/ai_controller_interface.h"

namespace bench::playtest {
namespace {

constexpr int kObstacles = 1;  // the Default layer: buildings, walls, props

// The text of the tutorial hint panel showing now ("TutorialHints" / ... / "HintN" / "Text").
std::string HintOnScreen() {
    engine::GameObject* canvas = engine::GameObject::Find("TutorialHints");
    if (!canvas || !canvas->activeInHierarchy()) return {};
    for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
        engine::Transform* panel = text->transform().parent();
        // rfind from position 0 matches only at the start, so this tests for a name beginning with
        // Hint.
        if (text->gameObject().activeInHierarchy() && panel && panel->gameObject().name().rfind("Hint", 0) == 0)
            return text->text;
    }
    return {};
}

}  // namespace

View Look() {
    View v;
    v.player = engine::GameObject::FindWithTag("Player");
    if (v.player) {
        v.body = v.player->GetComponent<game::krThirdPersonController>();
        v.guns = v.player->GetComponent<platform::character::ShooterManager>();
    }
    for (platform::character::IAIController* ai : engine::FindObjectsOfType<platform::character::IAIController>()) {
        engine::GameObject& go = ai->CharacterObject();
        if (!ai->IsDead() && go.CompareTag("Enemy") && go.activeInHierarchy())
            v.enemies.push_back(go.transform().position());
    }
    for (game::Level* level : engine::FindObjectsOfType<game::Level>())
        if (level->gameObject().activeInHierarchy()) v.level = level;
    for (game::HudCurtain* curtain : engine::FindObjectsOfType<game::HudCurtain>())
        if (curtain->isHidden) v.cutscene = true;
    if (!v.cutscene) v.hint = HintOnScreen();
    return v;
}

bool Clear(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 line = to - from;
    const float length = line.magnitude();
    // Also keeps the division below from a zero length.
    if (length < 1e-3f) return true;
    engine::RaycastHit hit;
    // The ray ends at the far point, so a wall behind it does not count.
    return !engine::Physics::Raycast(engine::Ray(from, line / length), hit, length, kObstacles,
                                     engine::QueryTriggerInteraction::Ignore);
}

bool Crouching(const View& v) { return v.body && v.body->IsCrouching(); }

const engine::Vector3* Nearest(const View& v, const engine::Vector3& me, bool seen) {
    using engine::Vector3;
    const Vector3* best = nullptr;
    float bestDistance = 1e9f;
    const Vector3 eye = me + Vector3{0, Crouching(v) ? 1.0f : 1.5f, 0};
    for (const Vector3& e : v.enemies) {
        const float d = Vector3::Distance(e, me);
        // The cheap distance test comes first, so a ray is cast only for an enemy that would
        // become the nearest.
        if (d >= bestDistance) continue;
        if (seen && !Clear(eye, e + Vector3{0, 1.2f, 0})) continue;
        best = &e;
        bestDistance = d;
    }
    return best;
}

void Walk(BotHands& hands, const engine::Vector3& direction, bool sprint) {
    using engine::KeyCode;
    using engine::Vector3;
    engine::Camera* camera = engine::Camera::main();
    Vector3 fwd = camera ? camera->transform().forward() : Vector3::forward();
    fwd.y = 0;
    // Looking straight up or down leaves no level part to normalise, so world forward stands in.
    fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
    const Vector3 right{fwd.z, 0, -fwd.x};
    Vector3 d{direction.x, 0, direction.z};
    const bool move = d.sqrMagnitude() > 1e-4f;
    if (move) d = d.normalized();
    const float ahead = move ? Vector3::Dot(d, fwd) : 0, side = move ? Vector3::Dot(d, right) : 0;
    // At 45 degrees to the right, ahead and side are both about 0.71, so W and D go down; at 10
    // degrees side is 0.17 and W is held without D. A zero direction leaves both at 0, which lets
    // go of all four and of LeftShift.
    hands.Hold(KeyCode::W, ahead > 0.38f);
    hands.Hold(KeyCode::S, ahead < -0.38f);
    hands.Hold(KeyCode::D, side > 0.38f);
    hands.Hold(KeyCode::A, side < -0.38f);
    hands.Hold(KeyCode::LeftShift, move && sprint);
}

}  // namespace bench::playtest
