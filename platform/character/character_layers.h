#pragma once
// The physics layers the character package speaks of, by number and name. Scenes call
// RegisterCharacterLayers() once when they are built; everything else asks for masks by name so a
// renumbering only happens here.

namespace platform::character {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;      // AI characters
inline constexpr int kTriggersLayer = 10;  // action triggers, ladders: never block a character
inline constexpr int kProjectileLayer = 11;
inline constexpr int kBodyPartLayer = 12;  // ragdoll limbs

// Names layers 8-12 "Player", "Enemy", "Triggers", "Projectile", "BodyPart", and keeps AI
// characters ("Enemy") out of trigger zones ("Triggers").
void RegisterCharacterLayers();

// Layers a character stands on and bumps into: everything but characters' own triggers.
int GroundLayers();

}  // namespace platform::character
