#pragma once
// SaveKeys: the one place that names every entry the game keeps in the preferences store, with
// its kind and the value an absent key reads as, and the builders of the key families made at run
// time. Nothing else in the game spells a key; a key written here is a stored-file format, so
// names never change once shipped.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class WardrobeCategory { Shirt, Pant, Shoes, Glasses, Watches, Hairs, Caps, Mask, Bag, Helmet, Gloves };

// The category's enumeration name, as the key families spell it ("Shirt", "Pant", ...).
std::string_view ToString(WardrobeCategory category);
std::optional<WardrobeCategory> ParseWardrobeCategory(std::string_view name);

namespace SaveKeys {

enum class Kind { Int, Float };

struct Entry {
    std::string_view key;
    Kind kind;
    float absent;  // the value an absent key reads as
};

// Game flow
inline constexpr std::string_view Tutorial = "tut";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view TotalLevelsUnlocked = "TotalLevelsUnlocked";
inline constexpr std::string_view SelectedMode = "SelectedMode";
inline constexpr std::string_view SelectedHouseLevel = "SelectedHouseLevel";
inline constexpr std::string_view TotalHouseLevelsUnlocked = "TotalHouseLevelsUnlocked";
inline constexpr std::string_view Privacy = "privacy";
inline constexpr std::string_view GraphicsSettings = "GraphicsSettings";
inline constexpr std::string_view Volume = "Vol";
inline constexpr std::string_view SfxVolume = "SFXVol";
inline constexpr std::string_view InJet = "Injet";
// Economy
inline constexpr std::string_view TotalCash = "totalcash";
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view CurrencyCheck = "currencycheck";
inline constexpr std::string_view FemaleShirt = "female_shirt";
inline constexpr std::string_view FemalePant = "female_pant";
inline constexpr std::string_view FemaleShoes = "female_shoes";
inline constexpr std::string_view FemaleGlasses = "female_glasses";
inline constexpr std::string_view FemaleWatch = "female_watch";
inline constexpr std::string_view FemaleHair = "female_hair";
inline constexpr std::string_view FemaleCap = "female_cap";
inline constexpr std::string_view FemaleMask = "female_mask";
inline constexpr std::string_view FemaleBag = "female_bag";
inline constexpr std::string_view FemaleHelmet = "female_helmet";
inline constexpr std::string_view FemaleGloves = "female_gloves";
inline constexpr std::string_view PlayerHealth = "playerhealth";
inline constexpr std::string_view PacksUnlock = "pcks_unlock";
inline constexpr std::string_view UnlockWeapon = "unlock_weapon";
inline constexpr std::string_view CashPack1AdCount = "cashpack1_adcount";
inline constexpr std::string_view CashPack2AdCount = "cashpack2_adcount";
inline constexpr std::string_view HealthPack1AdCount = "healthpack1_adcount";
inline constexpr std::string_view HealthPack2AdCount = "healthpack2_adcount";
inline constexpr std::string_view WeaponPack1AdCount = "weaponpack1_adcount";
inline constexpr std::string_view WeaponPack2AdCount = "weaponpack2_adcount";
inline constexpr std::string_view PacksAdCount = "pcks_adcount";
// Services and presentation
inline constexpr std::string_view Session = "Session";
inline constexpr std::string_view EnableAds = "EnableAds";
inline constexpr std::string_view RemoveAds = "RemoveAds";
inline constexpr std::string_view RemoveCP = "RemoveCP";
inline constexpr std::string_view Gdpr = "GDPR";
inline constexpr std::string_view Npa = "NPA";
inline constexpr std::string_view GotOriginals = "GotOriginals";
inline constexpr std::string_view OriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr std::string_view OriginalResolutionHeight = "OriginalResolutionHeight";
inline constexpr std::string_view ScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr std::string_view ScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr std::string_view ScreenResolutionCounter = "ScreenResolutionCounter";
// Controls: mouse-look and stick-look speeds as factors of the normal ones, the vertical look
// inverted, the on-screen touch controls shown whatever device is in use.
inline constexpr std::string_view MouseSensitivity = "MouseSensitivity";
inline constexpr std::string_view StickSensitivity = "StickSensitivity";
inline constexpr std::string_view InvertY = "InvertY";
inline constexpr std::string_view TouchControlsAlways = "TouchControlsAlways";

// Every fixed key. Integers read 0 when absent; the two volumes and the two look speeds read 1.
inline constexpr std::array kCatalogue = {
    Entry{Tutorial, Kind::Int, 0},
    Entry{SelectedLevel, Kind::Int, 0},
    Entry{TotalLevelsUnlocked, Kind::Int, 0},
    Entry{SelectedMode, Kind::Int, 0},
    Entry{SelectedHouseLevel, Kind::Int, 0},
    Entry{TotalHouseLevelsUnlocked, Kind::Int, 0},
    Entry{Privacy, Kind::Int, 0},
    Entry{GraphicsSettings, Kind::Int, 0},
    Entry{Volume, Kind::Float, 1},
    Entry{SfxVolume, Kind::Float, 1},
    Entry{InJet, Kind::Int, 0},
    Entry{TotalCash, Kind::Int, 0},
    Entry{Coins, Kind::Int, 0},
    Entry{CurrencyCheck, Kind::Int, 0},
    Entry{FemaleShirt, Kind::Int, 0},
    Entry{FemalePant, Kind::Int, 0},
    Entry{FemaleShoes, Kind::Int, 0},
    Entry{FemaleGlasses, Kind::Int, 0},
    Entry{FemaleWatch, Kind::Int, 0},
    Entry{FemaleHair, Kind::Int, 0},
    Entry{FemaleCap, Kind::Int, 0},
    Entry{FemaleMask, Kind::Int, 0},
    Entry{FemaleBag, Kind::Int, 0},
    Entry{FemaleHelmet, Kind::Int, 0},
    Entry{FemaleGloves, Kind::Int, 0},
    Entry{PlayerHealth, Kind::Int, 0},
    Entry{PacksUnlock, Kind::Int, 0},
    Entry{UnlockWeapon, Kind::Int, 0},
    Entry{CashPack1AdCount, Kind::Int, 0},
    Entry{CashPack2AdCount, Kind::Int, 0},
    Entry{HealthPack1AdCount, Kind::Int, 0},
    Entry{HealthPack2AdCount, Kind::Int, 0},
    Entry{WeaponPack1AdCount, Kind::Int, 0},
    Entry{WeaponPack2AdCount, Kind::Int, 0},
    Entry{PacksAdCount, Kind::Int, 0},
    Entry{Session, Kind::Int, 0},
    Entry{EnableAds, Kind::Int, 0},
    Entry{RemoveAds, Kind::Int, 0},
    Entry{RemoveCP, Kind::Int, 0},
    Entry{Gdpr, Kind::Int, 0},
    Entry{Npa, Kind::Int, 0},
    Entry{GotOriginals, Kind::Int, 0},
    Entry{OriginalResolutionWidth, Kind::Int, 0},
    Entry{OriginalResolutionHeight, Kind::Int, 0},
    Entry{ScreenResolutionWidth, Kind::Int, 0},
    Entry{ScreenResolutionHeight, Kind::Int, 0},
    Entry{ScreenResolutionCounter, Kind::Int, 0},
    Entry{MouseSensitivity, Kind::Float, 1},
    Entry{StickSensitivity, Kind::Float, 1},
    Entry{InvertY, Kind::Int, 0},
    Entry{TouchControlsAlways, Kind::Int, 0},
};

const Entry* Find(std::string_view key);

// "isUnlock" + category name + item index: the unlock flag of a wardrobe item. Both item-button
// variants build this same text.
std::string IsUnlock(WardrobeCategory category, int item);
// The second item-button variant's spelling: the format "isUnlock{0}{1}" over category and index.
std::string IsUnlockFormat(std::string_view categoryName, int item);
// "adsitem" + category name + item index: ads watched towards an item (first variant).
std::string AdsItem(WardrobeCategory category, int item);
// "adsitem{0}" with the index alone: the second variant's counter, shared across categories.
std::string AdsItemByIndex(int item);
// "bind_key_" or "bind_pad_" + action id: the text entry holding a rebound action's key-or-button
// name on the keyboard or the game pad; absent while the action keeps its default.
std::string ControlBinding(bool gamepad, std::string_view action);

}  // namespace SaveKeys
}  // namespace game
