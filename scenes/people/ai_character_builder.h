#pragma once
// The city's AI characters, built onto a given root object so the builder can serve as a prefab
// factory. Every one has a capsule on a Rigidbody, a NavMeshAgent, a humanoid rig and greybox body
// under a "BodyMesh" child (all the visible parts, so the game can hide the body after death), an
// Animator with the AI animator controller, the AI chain with the game's layers, head tracking and
// a Ragdoll, on the Enemy layer. Its death event is the chain's onDead (krHealthController).
//
//   Civilian:  tag "Civilian"; no weapon; wanders the sidewalks ("Walkable" only) and flees from
//              gunfire, fights and hits. Chain ends in krControlAICombat (never attacks).
//   Police:    tag "Police"; a pistol; shooter chain. Looks for the player (tag "Player") only
//              while police are hostile (SetPoliceHostile), i.e. while the player is wanted.
//   Gangster:  tag "Enemy"; a pistol or rifle by seed; shooter chain, always hostile to the player.
//
// SEED picks the variations (height, clothes colour, gun, wander pattern) deterministically.

#include <cstdint>

#include "engine/core/game_object.h"

namespace game::scenes {

enum class AIRole { Civilian, Police, Gangster };

engine::GameObject* BuildAICharacter(engine::GameObject& root, AIRole role, std::uint64_t seed);

// Whether police officers hunt the player: every officer alive is switched now, and officers built
// later start that way. Off when the game starts.
void SetPoliceHostile(bool hostile);
bool PoliceHostile();
// Switches one character's hunt for the player (police, or anyone with an AI controller).
void SetHostileToPlayer(engine::GameObject& character, bool hostile);

}  // namespace game::scenes
