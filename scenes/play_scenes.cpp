/*
 * Builds the test yard from fixed numbers, so that measurements taken in it can be repeated.
 * BuildPlayerYard registers the layers, puts up the blocks, ladder and light, and only then places
 * the player and the dummies. The camera object is made before the player, because PlacePlayer
 * ties the two together and adds the HUD.
 */
#include "scenes/play_scenes.h"

#include <string>

#include "engine/audio/listener_point.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/character_layers.h"
#include "scenes/player/player_builder.h"
#include "scenes/player/target_dummy.h"
#include "scenes/solid_block.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* MainCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    camera->AddComponent<engine::ListenerPoint>();
    return camera;
}

void PlacePlayer(GameObject& camera, const Vector3& feet, float yaw) {
    GameObject* player = BuildPlayer(feet, yaw);
    BuildPlayerCamera(camera, *player);
    BuildPlayerHud(*player);
}

}  // namespace

void BuildPlayerYard() {
    platform::character::RegisterCharacterLayers();
    // One metre thick and centred at -0.5, so the walking surface is at y = 0.
    SolidBlock("Ground", {0, -0.5f, 0}, {100, 1, 100}, {0.12f, 0.11f, 0.16f, 1});
    // Half the slab's thickness is added to its centre, which puts the underside at exactly 1.3.
    SolidBlock("LowCeiling", {0, yard::kCeilingUnderside + 0.25f, 10}, {4, 0.5f, 4}, {0.4f, 0.35f, 0.5f, 1});
    SolidBlock("Tower", {10, yard::kTowerHeight / 2, 0}, {4, yard::kTowerHeight, 4}, {0.3f, 0.3f, 0.38f, 1});

    // The ladder stands against the tower's west face and reaches a metre above its roof.
    GameObject* ladder = GameObject::Create("Ladder");
    ladder->set_tag("Ladder");
    ladder->set_layer(platform::character::kTriggersLayer);
    // The trigger is 7 m high and centred at 3.5, so it runs from the ground to a metre above the
    // 6 m roof. In x it covers 7.2 to 8.0, ending where the tower's face begins.
    ladder->transform().set_position({7.6f, (yard::kTowerHeight + 1) / 2, 0});
    auto* trigger = ladder->AddComponent<engine::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({0.8f, yard::kTowerHeight + 1, 1.2f});
    ladder->AddComponent<game::krTriggerLadderAction>();

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    sun->transform().set_eulerAngles({50, -30, 0});

    GameObject* camera = MainCamera();
    PlacePlayer(*camera, {0, 0, 0}, 0);
    // The dummies stand in a row at x = -2, 0 and 2.
    for (int i = 0; i < 3; ++i)
        BuildTargetDummy("Dummy" + std::to_string(i), {-2.0f + 2.0f * static_cast<float>(i), 0, -3}, 0);
    engine::Debug::Log("Player yard built");
}

}  // namespace game::scenes
