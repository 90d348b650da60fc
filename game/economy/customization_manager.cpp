#include "game/economy/customization_manager.h"

namespace game {

void CustomizationManager::Start() {}

void CustomizationManager::ShirtButton(int) {}
void CustomizationManager::PantButton(int) {}
void CustomizationManager::CapButton(int) {}
void CustomizationManager::GlassesButton(int) {}
void CustomizationManager::HairButtons(int) {}
void CustomizationManager::ShoesButtons(int) {}
void CustomizationManager::BagButtons(int) {}
void CustomizationManager::HelmetButtons(int) {}
void CustomizationManager::GlovesButtons(int) {}
void CustomizationManager::WatchesButtons(int) {}
void CustomizationManager::MasksButtons(int) {}
void CustomizationManager::CarButton(int) {}
void CustomizationManager::JetButton() {}
void CustomizationManager::RifelAdButton(int) {}
void CustomizationManager::RPG_AdButton(int) {}
void CustomizationManager::SniperGunAdButton(int) {}
void CustomizationManager::PistolAdButton(int) {}
void CustomizationManager::MeleeWeaponAdButton(int) {}
void CustomizationManager::FemaleShirtStatus() {}
void CustomizationManager::FemalePantStatus() {}
void CustomizationManager::FemaleCapStatus() {}
void CustomizationManager::FemaleGlassesStatus() {}
void CustomizationManager::FemaleHairsStatus() {}
void CustomizationManager::FemaleShoesStats() {}
void CustomizationManager::FemaleBagStatus() {}
void CustomizationManager::FemaleHelmetStaus() {}
void CustomizationManager::FemaleGloveStaus() {}
void CustomizationManager::FemaleMaskStatus() {}
void CustomizationManager::FemaleWatchesStatus() {}
void CustomizationManager::WeaponPacks() {}
void CustomizationManager::Pcks_Rewarded() {}

void CustomizationManager::Reflect(engine::TypeBuilder<CustomizationManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("legsMesh", &CustomizationManager::legsMesh)
        .Field("shirts", &CustomizationManager::shirts)
        .Field("pants", &CustomizationManager::pants)
        .Field("caps", &CustomizationManager::caps)
        .Field("glasses", &CustomizationManager::glasses)
        .Field("hairs", &CustomizationManager::hairs)
        .Field("shoes", &CustomizationManager::shoes)
        .Field("bags", &CustomizationManager::bags)
        .Field("gloves", &CustomizationManager::gloves)
        .Field("watches", &CustomizationManager::watches)
        .Field("helmets", &CustomizationManager::helmets)
        .Field("masks", &CustomizationManager::masks)
        .Field("shirtButton", &CustomizationManager::shirtButton)
        .Field("pantButton", &CustomizationManager::pantButton)
        .Field("capButton", &CustomizationManager::capButton)
        .Field("glassesButton", &CustomizationManager::glassesButton)
        .Field("hairButton", &CustomizationManager::hairButton)
        .Field("shoeButton", &CustomizationManager::shoeButton)
        .Field("bagButton", &CustomizationManager::bagButton)
        .Field("gloveButton", &CustomizationManager::gloveButton)
        .Field("watcheButton", &CustomizationManager::watcheButton)
        .Field("helmetButton", &CustomizationManager::helmetButton)
        .Field("maskButton", &CustomizationManager::maskButton)
        .Field("carButton", &CustomizationManager::carButton)
        .Field("jetButton", &CustomizationManager::jetButton)
        .Field("rifelButton", &CustomizationManager::rifelButton)
        .Field("rpgButton", &CustomizationManager::rpgButton)
        .Field("sniperGunButton", &CustomizationManager::sniperGunButton)
        .Field("pistolButton", &CustomizationManager::pistolButton)
        .Field("meleeButton", &CustomizationManager::meleeButton)
        .Operation("ShirtButton", &CustomizationManager::ShirtButton)
        .Operation("PantButton", &CustomizationManager::PantButton)
        .Operation("CapButton", &CustomizationManager::CapButton)
        .Operation("GlassesButton", &CustomizationManager::GlassesButton)
        .Operation("HairButtons", &CustomizationManager::HairButtons)
        .Operation("ShoesButtons", &CustomizationManager::ShoesButtons)
        .Operation("BagButtons", &CustomizationManager::BagButtons)
        .Operation("HelmetButtons", &CustomizationManager::HelmetButtons)
        .Operation("GlovesButtons", &CustomizationManager::GlovesButtons)
        .Operation("WatchesButtons", &CustomizationManager::WatchesButtons)
        .Operation("MasksButtons", &CustomizationManager::MasksButtons)
        .Operation("CarButton", &CustomizationManager::CarButton)
        .Operation("JetButton", &CustomizationManager::JetButton)
        .Operation("RifelAdButton", &CustomizationManager::RifelAdButton)
        .Operation("RPG_AdButton", &CustomizationManager::RPG_AdButton)
        .Operation("SniperGunAdButton", &CustomizationManager::SniperGunAdButton)
        .Operation("PistolAdButton", &CustomizationManager::PistolAdButton)
        .Operation("MeleeWeaponAdButton", &CustomizationManager::MeleeWeaponAdButton)
        .Operation("FemaleShirtStatus", &CustomizationManager::FemaleShirtStatus)
        .Operation("FemalePantStatus", &CustomizationManager::FemalePantStatus)
        .Operation("FemaleCapStatus", &CustomizationManager::FemaleCapStatus)
        .Operation("FemaleGlassesStatus", &CustomizationManager::FemaleGlassesStatus)
        .Operation("FemaleHairsStatus", &CustomizationManager::FemaleHairsStatus)
        .Operation("FemaleShoesStats", &CustomizationManager::FemaleShoesStats)
        .Operation("FemaleBagStatus", &CustomizationManager::FemaleBagStatus)
        .Operation("FemaleHelmetStaus", &CustomizationManager::FemaleHelmetStaus)
        .Operation("FemaleGloveStaus", &CustomizationManager::FemaleGloveStaus)
        .Operation("FemaleMaskStatus", &CustomizationManager::FemaleMaskStatus)
        .Operation("FemaleWatchesStatus", &CustomizationManager::FemaleWatchesStatus)
        .Operation("WeaponPacks", &CustomizationManager::WeaponPacks)
        .Operation("Pcks_Rewarded", &CustomizationManager::Pcks_Rewarded);
}

}  // namespace game
