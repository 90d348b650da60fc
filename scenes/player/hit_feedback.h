#pragma once
// HitFeedback: what the player's HUD shows about hits, given and taken. A shot of hers that hits a
// character flashes a hit marker round the crosshair, and one that kills flashes a larger, red
// kill marker instead; a hit she takes flashes the screen red and shows, on a ring round the
// centre, the side it came from (relative to where she faces), both fading over a moment. It
// listens to her health from Start and to each gun as it comes to her hand; every marker hides
// itself when its time is up.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {
class krShooterWeapon;
}

namespace game::scenes {

class HitFeedback : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::GameObject> killMarker;
    engine::Ref<engine::Image> damageFlash;
    engine::Ref<engine::RectTransform> damageArrow;  // its pivot is the screen centre
    float markerSeconds = 0.25f;
    float killSeconds = 0.6f;
    float flashSeconds = 0.5f;
    float flashAlpha = 0.4f;
    float arrowSeconds = 1.5f;
    float arrowRadius = 150;  // canvas units from the centre
    int hitsShown = 0;
    int killsShown = 0;

    // A shot of hers hit a character (KILLED: and it died of it).
    void ShowHit(bool killed);
    // She took a hit from FROM (world position).
    void ShowDamage(const engine::Vector3& from);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<HitFeedback>& t);

private:
    void ListenToGunInHand();

    std::vector<engine::Ref<krShooterWeapon>> heard_;  // the guns whose hits it hears
    float markerLeft_ = 0, killLeft_ = 0, flashLeft_ = 0, arrowLeft_ = 0;
};

}  // namespace game::scenes
