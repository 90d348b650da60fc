#pragma once
// IShooterMeleeInput: what the draw/hide component and the game's layers need from a shooter
// input without knowing which game layers sit in its chain. ShooterMeleeInput<Base> implements
// it; find it with GetComponent<IShooterMeleeInput>() on the character.

namespace platform::character {

class GenericInput;
class IThirdPersonController;
class ShooterManager;

class IShooterMeleeInput {
public:
    virtual ~IShooterMeleeInput() = default;

    virtual ShooterManager* GetShooterManager() const = 0;
    virtual IThirdPersonController* Controller() const = 0;
    // All input or the shooter part of it is locked from code (a cut scene, the phone, death).
    virtual bool IsInputLocked() const = 0;
    virtual const GenericInput& AimButton() const = 0;
    virtual const GenericInput& ShotButton() const = 0;
    virtual const GenericInput& ReloadButton() const = 0;
    // A gun is drawn in the hand (not merely equipped and holstered).
    virtual bool IsWeaponInHand() const = 0;
};

}  // namespace platform::character
