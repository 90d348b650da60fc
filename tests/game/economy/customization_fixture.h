#pragma once
// A gameplay scene as the in-play unlocks see it, in the build list as "GamePlay" beside an empty
// "Menu": the session's GameManager dressing a model of eleven five-item slots (item 0 of caps and
// helmets is the empty "none"), with the short cap hair and the bare legs; the CustomizationManager
// on the same items, with a phone button per item (a "Label" first, then the "Lock" overlay), twelve
// garage buttons, the jet-pack button and five weapon rows whose buttons carry item slots, index 0
// of each free and the others switched off until unlocked. Rewarded ads are asked of the test: each
// request waits in `ads` until the test grants it (or never does, as for a skipped ad).

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/economy/customization_manager.h"
#include "game/flow/session/game_manager.h"
#include "platform/character/item_slot.h"
#include "services/lab_analytics.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

class CustomizationTest : public GameTest {
protected:
    using Objects = CustomizationManager::Objects;
    static constexpr int kItems = 5;
    static constexpr int kCars = 12;

    CustomizationTest() {
        runtime->AddScene("GamePlay", [this](engine::Scene&) { Build(); });
        runtime->AddScene("Menu", [](engine::Scene&) {});
    }

    void Build() {
        ads.clear();
        engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>()->set_enabled(false);
        game = engine::GameObject::Create("Session")->AddComponent<GameManager>();
        unlocks = engine::GameObject::Create("Customization")->AddComponent<CustomizationManager>();
        unlocks->UseRewardedAdsFrom([this](RewardAction reward) { ads.push_back(std::move(reward)); });

        struct Slot {
            const char* name;
            Objects GameManager::*worn;
            Objects CustomizationManager::*items;
            Objects CustomizationManager::*buttons;
        };
        const Slot slots[] = {
            {"Shirt", &GameManager::shirts, &CustomizationManager::shirts, &CustomizationManager::shirtButton},
            {"Pants", &GameManager::pents, &CustomizationManager::pants, &CustomizationManager::pantButton},
            {"Cap", &GameManager::caps, &CustomizationManager::caps, &CustomizationManager::capButton},
            {"Glasses", &GameManager::glasses, &CustomizationManager::glasses, &CustomizationManager::glassesButton},
            {"Hair", &GameManager::hairs, &CustomizationManager::hairs, &CustomizationManager::hairButton},
            {"Shoes", &GameManager::shoes, &CustomizationManager::shoes, &CustomizationManager::shoeButton},
            {"Bag", &GameManager::bags, &CustomizationManager::bags, &CustomizationManager::bagButton},
            {"Gloves", &GameManager::gloves, &CustomizationManager::gloves, &CustomizationManager::gloveButton},
            {"Watch", &GameManager::watches, &CustomizationManager::watches, &CustomizationManager::watcheButton},
            {"Helmet", &GameManager::helmets, &CustomizationManager::helmets, &CustomizationManager::helmetButton},
            {"Mask", &GameManager::masks, &CustomizationManager::masks, &CustomizationManager::maskButton},
        };
        for (const Slot& slot : slots) {
            for (int i = 0; i < kItems; ++i) {
                engine::GameObject* item = engine::GameObject::Create(slot.name + std::to_string(i));
                item->SetActive(i == 0);
                (game->*slot.worn).push_back(item);
                (unlocks->*slot.items).push_back(item);
                (unlocks->*slot.buttons).push_back(Button(std::string(slot.name) + "Button" + std::to_string(i)));
            }
        }
        game->capHairs = engine::GameObject::Create("CapHair");
        game->capHairs->SetActive(false);
        legs = engine::GameObject::Create("Legs");
        game->femaleLegsMesh = legs;
        unlocks->legsMesh = legs;
        for (int i = 0; i < kCars; ++i) unlocks->carButton.push_back(Button("Car" + std::to_string(i), true));
        unlocks->jetButton = Button("JetPack", true);
        for (Objects CustomizationManager::*row : kWeaponRows)
            for (int i = 0; i < kItems; ++i) (unlocks->*row).push_back(WeaponButton(i == 0));
    }

    static engine::GameObject* Button(const std::string& name, bool locked = false) {
        engine::GameObject* button = engine::GameObject::Create(name);
        engine::GameObject::Create("Label", &button->transform());
        engine::GameObject::Create("Lock", &button->transform())->SetActive(locked);
        return button;
    }
    static engine::GameObject* WeaponButton(bool free) {
        engine::GameObject* button = Button("Weapon", !free);
        auto* slot = button->AddComponent<platform::character::ItemSlot>();
        slot->AddItem({1, "Gun", platform::character::ItemType::Shooter, "Pistol"});
        slot->isValid = free;
        slot->set_enabled(free);
        return button;
    }

    void Play() {
        engine::SceneManager::LoadScene("GamePlay");
        runtime->RunFrames(3);
    }
    // Grants the waiting reward I (the network reported it earned).
    void Grant(std::size_t i = 0) { ads.at(i)(); }

    static bool Locked(const Objects& buttons, int i) {
        return buttons[static_cast<std::size_t>(i)]->transform().GetChild(1)->gameObject().activeSelf();
    }
    // "1" per locked button, in order.
    static std::string Locks(const Objects& buttons) {
        std::string s;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) s += Locked(buttons, i) ? '1' : '0';
        return s;
    }
    // "1" per shown item, in order.
    static std::string Shown(const Objects& items) {
        std::string s;
        for (const auto& item : items) s += item->activeSelf() ? '1' : '0';
        return s;
    }
    static bool SlotOn(const Objects& buttons, int i) {
        auto* slot = buttons[static_cast<std::size_t>(i)]->GetComponent<platform::character::ItemSlot>();
        return slot->isValid && slot->enabled();
    }
    // "1" per usable weapon button (slot valid and enabled, overlay hidden), in order.
    static std::string Usable(const Objects& buttons) {
        std::string s;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            s += SlotOn(buttons, i) && !Locked(buttons, i) ? '1' : '0';
        return s;
    }

    static constexpr Objects CustomizationManager::*kWeaponRows[] = {
        &CustomizationManager::rifelButton, &CustomizationManager::rpgButton, &CustomizationManager::sniperGunButton,
        &CustomizationManager::pistolButton, &CustomizationManager::meleeButton};

    GameManager* game = nullptr;
    CustomizationManager* unlocks = nullptr;
    engine::GameObject* legs = nullptr;
    std::vector<RewardAction> ads;
};

}  // namespace game::testing
