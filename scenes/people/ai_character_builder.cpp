/*
 * Turns a bare root object into a civilian, an officer or a gangster. BuildAICharacter adds the
 * physics, navigation, body and animator, then AddChain puts on the AI component and sets whom it
 * hunts or flees from; the two fighting roles also get a gun and a shooter manager. Looks and gun
 * are drawn from one random stream, so the order of the draws is part of what a seed means. The
 * file-wide policeHostile flag links officers built later with those SetPoliceHostile has already
 * switched.
 */
#include "scenes/people/ai_character_builder.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_body.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_meshes.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/ai_animator_controller.h"
#include "platform/character/ai_controller_interface.h"
#include "game/sound/action_sound_emitter.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/character_layers.h"
#include "platform/character/ragdoll.h"
#include "platform/character/weapon_prefabs.h"

namespace game::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace pc = platform::character;

// Read by AddChain when an officer is built, so a new officer joins a hunt already under way.
bool policeHostile = false;

const std::array<Color, 6> kCivilianClothes = {{
    {0.55f, 0.45f, 0.30f, 1},
    {0.25f, 0.45f, 0.30f, 1},
    {0.60f, 0.60f, 0.62f, 1},
    {0.45f, 0.25f, 0.50f, 1},
    {0.70f, 0.55f, 0.20f, 1},
    {0.30f, 0.35f, 0.55f, 1},
}};

// The box hangs from the head bone and so moves with the head, with AT as its offset from that
// bone. A rig without a head simply goes without a hat.
void Hat(const engine::HumanoidRig& rig, const char* name, const Vector3& size, const Vector3& at, const Color& c) {
    engine::Transform* head = rig.bone(engine::HumanBodyBones::Head);
    if (!head) return;
    GameObject* go = GameObject::Create(name, head);
    go->transform().localPosition = at;
    go->AddComponent<engine::MeshFilter>()->mesh = engine::SharedMeshes::Box(size);
    auto material = std::make_shared<engine::Material>();
    material->SetColor("_Color", c);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
}

// The body under "BodyMesh": rig, greybox parts and the role's headwear.
engine::HumanoidRig BuildBody(GameObject& root, AIRole role, engine::Random& rng) {
    GameObject* bodyMesh = GameObject::Create("BodyMesh", &root.transform());
    // To the centimetre, so that people of one height share their body parts' meshes.
    const float height = std::round(rng.Range(1.68f, 1.9f) * 100.0f) / 100.0f;
    // The height is the first draw from the stream and the clothes colour the second, with the
    // gangster's gun following in BuildAICharacter. Adding or reordering a draw changes the people
    // that existing seeds produce. With rounding, a draw of 1.7349 becomes 1.73, which leaves at
    // most 23 different heights.
    engine::HumanoidRig rig = engine::HumanoidRig::Build(bodyMesh->transform(), height);
    Color body;
    switch (role) {
        // The upper bound has to be exclusive, as the six colours end at index 5.
        case AIRole::Civilian: body = kCivilianClothes[static_cast<std::size_t>(rng.Range(0, 6))]; break;
        case AIRole::Police: body = {0.06f, 0.10f, 0.32f, 1}; break;
        case AIRole::Gangster:
            body = rng.value() < 0.5f ? Color{0.62f, 0.06f, 0.06f, 1} : Color{0.07f, 0.07f, 0.08f, 1};
            break;
    }
    engine::HumanoidBody::Build(rig, body);
    if (role == AIRole::Police) {
        Hat(rig, "Cap", {0.24f, 0.08f, 0.26f}, {0, 0.12f, 0}, {0.04f, 0.06f, 0.2f, 1});
        Hat(rig, "CapPeak", {0.2f, 0.02f, 0.1f}, {0, 0.09f, 0.14f}, {0.02f, 0.02f, 0.05f, 1});
    } else if (role == AIRole::Gangster) {
        // Tells the two gangster outfits apart by their red part, 0.62 or 0.07, so that the
        // bandana takes the colour the clothes did not. A new outfit colour must stay on the right
        // side of 0.3.
        const bool redBody = body.r > 0.3f;
        Hat(rig, "Bandana", {0.22f, 0.06f, 0.24f}, {0, 0.1f, 0},
            redBody ? Color{0.07f, 0.07f, 0.08f, 1} : Color{0.62f, 0.06f, 0.06f, 1});
    }
    return rig;
}

template <class Chain>
Chain* AddChain(GameObject& root, AIRole role, std::uint64_t seed) {
    Chain* ai = root.AddComponent<Chain>();
    // Spreads neighbouring seeds far apart and keeps seed 0 from giving 0: seeds 0, 1 and 2 become
    // 17, 2654435778 and 5308871539. The product is unsigned, so a large seed wraps round without
    // harm.
    ai->randomSeed = seed * 2654435761ull + 17;
    ai->maxHealth = role == AIRole::Civilian ? 60 : 100;
    if (role == AIRole::Civilian) {
        ai->chaseTargets = false;
        ai->fleeFromThreats = true;
        // With no tags to look for and chasing off, a civilian picks no target by tag; fleeing is
        // driven by threats instead.
        ai->detectionTags.clear();
        ai->areaMask = 1 << engine::NavMesh::kWalkable;
        ai->wanderRadius = 14;
        ai->fleeDistance = 18;
    } else {
        ai->chaseTargets = true;
        ai->fleeFromThreats = false;
        ai->wanderRadius = 10;
        // Emptied first so that the role alone decides the tags. An officer built in peacetime
        // ends up with none and gets "Player" later through SetPoliceHostile.
        ai->detectionTags.clear();
        if (role == AIRole::Gangster || policeHostile) ai->detectionTags.push_back("Player");
        ai->maxDetectDistance = role == AIRole::Police ? 25.0f : 20.0f;
    }
    return ai;
}

}  // namespace

void SetPoliceHostile(bool hostile) {
    // Both steps are needed: the flag covers officers built from now on, the loop those already
    // there.
    policeHostile = hostile;
    for (pc::IAIController* ai : engine::FindObjectsOfType<pc::IAIController>(true))
        if (ai->CharacterObject().CompareTag("Police")) SetHostileToPlayer(ai->CharacterObject(), hostile);
}

bool PoliceHostile() { return policeHostile; }

void SetHostileToPlayer(engine::GameObject& character, bool hostile) {
    auto* ai = character.GetComponent<pc::IAIController>();
    if (!ai) return;
    // Works on a copy of the list and hands it back whole. Removing "Player" before adding it
    // keeps the tag from piling up when the same state is set twice, and the character's other
    // tags stay: {"Player", "Dog"} set hostile becomes {"Dog", "Player"}.
    std::vector<std::string> tags = ai->DetectionTags();
    std::erase(tags, std::string("Player"));
    if (hostile) tags.push_back("Player");
    ai->SetDetectionTags(std::move(tags));
}

GameObject* BuildAICharacter(GameObject& root, AIRole role, std::uint64_t seed) {
    pc::RegisterCharacterLayers();
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.BeginBatch();  // every field is in place before the components wake
    engine::Random rng(seed);

    // SetPoliceHostile picks out officers by the "Police" tag, so the two must stay the same.
    root.set_tag(role == AIRole::Civilian ? "Civilian" : role == AIRole::Police ? "Police" : "Enemy");
    root.set_layer(pc::kEnemyLayer);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->set_mass(70);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.3f);
    capsule->set_height(1.8f);
    // Half the height of 1.8, which puts the capsule's bottom at the root's origin, at the feet.
    // Capsule and agent keep this size whatever height the body draws.
    capsule->set_center({0, 0.9f, 0});
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = 1.8f;
    agent->acceleration = 10.0f;
    agent->stoppingDistance = 0.3f;
    // The sidewalk crowd only has to avoid bumping; fighters weave round each other in the open.
    agent->obstacleAvoidanceType = role == AIRole::Civilian ? engine::ObstacleAvoidanceType::LowQuality
                                                            : engine::ObstacleAvoidanceType::GoodQuality;

    engine::HumanoidRig rig = BuildBody(root, role, rng);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetRig(rig);
    animator->set_runtimeAnimatorController(pc::BuildAIAnimatorController());
    // Most of the crowd is out of view at any moment (walkers are placed where no camera looks):
    // their states and root motion run on, their bones are posed only now and then.
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;

    if (role == AIRole::Civilian) {
        AddChain<game::krControlAICombat>(root, role, seed);
    } else {
        auto* ai = AddChain<game::krControlAIShooter>(root, role, seed);
        // The role is tested first, so only gangsters use up a draw here; about four in ten of
        // them get a rifle.
        const pc::GunKind kind = role == AIRole::Gangster && rng.value() < 0.4f ? pc::GunKind::Rifle
                                                                                : pc::GunKind::Pistol;
        pc::BuildGun<game::krShooterWeapon>(pc::WeaponHand(root), kind);
        auto* manager = root.AddComponent<game::krAIShooterManager>();
        // The AI and its shooter manager are separate components on the root, and this link must
        // be made before EndBatch wakes them.
        ai->shooterManager = manager;
        if (role == AIRole::Police) {
            // Officers fire shorter bursts with longer pauses than gangsters.
            ai->maxTimeShooting = 1.5f;
            ai->minShotWaiting = 1.5f;
            ai->maxShotWaiting = 3.0f;
        }
    }
    root.AddComponent<pc::AINoiseSource>();
    root.AddComponent<game::ActionSoundEmitter>();
    root.AddComponent<game::krAIHeadtrack>();
    root.AddComponent<pc::Ragdoll>();

    runtime.EndBatch();
    return &root;
}

}  // namespace game::scenes
