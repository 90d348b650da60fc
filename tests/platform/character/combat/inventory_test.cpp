/*
 * Exercises the path from an item to the weapon in the player's hands: an item put into an equip
 * area slot, or a pressed button slot, ends in the shooter or melee manager holding a matching
 * weapon. The fixture builds a player with both managers and an inventory, plus a separate equip
 * area with three slots, and the tests compare the area's bookkeeping with what the managers
 * report. Two further tests cover the holder that swaps a stowed object for a drawn one, and the
 * canvas that shows a crosshair or a scope overlay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "platform/character/aim_canvas.h"
#include "platform/character/equip_area.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"
#include "platform/character/simple_holder.h"
#include "tests/platform/character/combat/combat_fixture.h"

namespace platform::character::testing {
namespace {

class InventoryTest : public CombatTest {
protected:
    InventoryTest() {
        player = engine::GameObject::Create("Player");
        player->AddComponent<FakeController>();
        shooter = player->AddComponent<ShooterManager>();
        melee = player->AddComponent<MeleeManager>();
        inventory = player->AddComponent<Inventory>();
        engine::GameObject* hud = engine::GameObject::Create("EquipArea");
        area = hud->AddComponent<EquipArea>();
        // Three empty slots, indices 0 to 2, parented to the area's object; the tests rely on this
        // count for their in-range and out-of-range indices.
        for (int i = 0; i < 3; ++i)
            area->equipSlots.push_back(engine::GameObject::Create("Slot", &hud->transform())->AddComponent<ItemSlot>());
        Steps(1);
    }
    engine::GameObject* player;
    ShooterManager* shooter;
    MeleeManager* melee;
    Inventory* inventory;
    EquipArea* area;
    const Item pistol{1, "Pistol", ItemType::Shooter, "Pistol"};
};

TEST_F(InventoryTest, EquippingIntoASlotCallsThePickUpCallbackAndDrawsTheGun) {
    std::vector<ItemSlot*> picked;
    area->onPickUpItemCallBack = [&](EquipArea& a, ItemSlot& slot) {
        EXPECT_EQ(&a, area);
        picked.push_back(&slot);
    };
    EXPECT_EQ(EquipArea::current(), area);
    inventory->AddItem(pistol);
    ASSERT_TRUE(area->AddItemToEquipSlot(1, pistol));
    ASSERT_EQ(picked, std::vector<ItemSlot*>{area->equipSlots[1]});
    EXPECT_EQ(area->indexOfEquippedItem, 1);
    ASSERT_NE(area->currentEquippedItem, nullptr);
    EXPECT_EQ(area->currentEquippedItem->id, 1);
    ASSERT_NE(shooter->CurrentWeapon(), nullptr);
    EXPECT_EQ(shooter->CurrentWeapon()->Category(), "Pistol");

    // Index 7 lies past the three slots, so the call must return false, and the callback must not
    // run a second time.
    EXPECT_FALSE(area->AddItemToEquipSlot(7, pistol)) << "a slot that does not exist";
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(InventoryTest, RemoveCurrentItemHolstersAndEmptiesTheSlot) {
    int unequipped = 0;
    // Adds up item ids instead of counting calls. The pistol's id is 1, so a total of 1 means
    // exactly one unequip for the right item.
    area->onUnequipItem.Add([&](EquipArea&, const Item& item) { unequipped += item.id; });
    area->AddItemToEquipSlot(0, pistol);
    Steps(1);
    // Goes through the static accessor, so removal has to reach the same area the fixture built.
    EquipArea::current()->RemoveCurrentItem();
    Steps(1);
    EXPECT_EQ(shooter->rWeapon, nullptr);
    EXPECT_EQ(shooter->CurrentWeapon(), nullptr);
    EXPECT_EQ(area->currentEquippedItem, nullptr);
    EXPECT_EQ(area->indexOfEquippedItem, -1);
    EXPECT_FALSE(area->equipSlots[0]->HasItem());
    EXPECT_EQ(unequipped, 1);
    area->RemoveCurrentItem();  // nothing in use: nothing happens
    EXPECT_EQ(unequipped, 1);
}

TEST_F(InventoryTest, ButtonSlotEquipsItsItemAndSwitchingReplacesTheWeapon) {
    // This slot is not one of the area's equipSlots. Nothing here connects the button to it
    // either, so the click has to find the slot on its own object and pass the item on to the
    // area.
    engine::GameObject* go = engine::GameObject::Create("RifleButton");
    auto* button = go->AddComponent<engine::Button>();
    auto* slot = go->AddComponent<ItemSlot>();
    slot->AddItem({2, "Rifle", ItemType::Shooter, "Rifle"});
    Steps(1);
    // Occupies slot 0, which is why the rifle from the button lands at index 1.
    area->AddItemToEquipSlot(0, pistol);
    button->onClick.Invoke();
    ASSERT_NE(shooter->CurrentWeapon(), nullptr);
    EXPECT_EQ(shooter->CurrentWeapon()->Category(), "Rifle");
    EXPECT_EQ(area->indexOfEquippedItem, 1) << "the next empty slot";

    // An invalid slot refuses the press even though it holds an item; the same press succeeds once
    // the flag is back.
    slot->isValid = false;
    slot->AddItem({3, "Bat", ItemType::Melee, "Bat"});
    EXPECT_FALSE(slot->OnPressed());
    slot->isValid = true;
    EXPECT_TRUE(slot->OnPressed());
    EXPECT_EQ(shooter->CurrentWeapon(), nullptr) << "the rifle went away with the switch";
    ASSERT_NE(melee->rightWeapon, nullptr);

    // The item type is Shooter, as with the pistol, but no weapon answers to this category, so the
    // press reports failure.
    slot->AddItem({4, "Mystery", ItemType::Shooter, "Flamethrower"});
    EXPECT_FALSE(slot->OnPressed());
}

TEST_F(InventoryTest, SimpleHolderShowsOneOfItsTwoObjects) {
    auto* holder = player->AddComponent<SimpleHolder<engine::Behaviour>>();
    holder->holderObject = engine::GameObject::Create("OnBack");
    holder->weaponObject = engine::GameObject::Create("InHand");
    Steps(1);
    EXPECT_TRUE(holder->holderObject->activeSelf());
    EXPECT_FALSE(holder->weaponObject->activeSelf());
    // Equip only starts the draw. One step later the old state still stands, and the two objects
    // trade visibility within the next 0.4 seconds.
    holder->Equip();
    Steps(1);
    EXPECT_FALSE(holder->equipped) << "the animated draw swaps later";
    Seconds(0.4f);
    EXPECT_TRUE(holder->equipped);
    EXPECT_FALSE(holder->holderObject->activeSelf());
    EXPECT_TRUE(holder->weaponObject->activeSelf());
}

TEST_F(InventoryTest, AimCanvasHidesTheCrosshairBehindTheScope) {
    auto* canvas = engine::GameObject::Create("Hud")->AddComponent<AimCanvas>();
    // The test assigns neither object, so the canvas must have made both by the time AddComponent
    // returns.
    ASSERT_TRUE(canvas->aimCrosshair && canvas->scopeOverlay);
    EXPECT_FALSE(canvas->aimCrosshair->activeSelf());
    canvas->SetActiveAim(true);
    EXPECT_TRUE(canvas->aimCrosshair->activeSelf());
    // Aim is still active here, so the scope must override the crosshair and not merely coincide
    // with aiming being off.
    canvas->SetActiveScopeCamera(true);
    EXPECT_FALSE(canvas->aimCrosshair->activeSelf());
    EXPECT_TRUE(canvas->scopeOverlay->activeSelf());
}

}  // namespace
}  // namespace platform::character::testing
