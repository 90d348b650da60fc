// The game's equipment layers: one slot per item in an equip area, and the holster that shows
// either the holstered mesh or the drawn weapon.

#include <string>
#include <vector>

#include "game/combat/player/kr_equip_area_control.h"
#include "tests/game/combat/player/player_fixture.h"

namespace game::testing {
namespace {

// Bats share their name and type and differ only in the id, so the id is what marks two of them as
// the same item.
pc::Item Bat(int id) { return pc::Item{id, "Bat", pc::ItemType::Melee, "Bat"}; }

class EquipAreaControl : public PlayerScene {
protected:
    // Adds a fourth slot, index 3, before the control exists. The control gets its area by hand,
    // and one step lets it start; the tests below rely on it watching the area from then on.
    void SetUp() override {
        MakePlayer();
        engine::GameObject* slot = engine::GameObject::Create("Slot3", &hud->transform());
        area->equipSlots.push_back(slot->AddComponent<pc::ItemSlot>());
        control = hud->AddComponent<krEquipAreaControl>();
        control->area = area;
        Steps(1);  // started
    }
    // Writes an empty slot as 0, so the tests must give their items other ids.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const pc::ItemSlot* s : area->equipSlots) ids.push_back(s->HasItem() ? s->item->id : 0);
        return ids;
    }
    krEquipAreaControl* control = nullptr;
};

TEST_F(EquipAreaControl, PickingAnItemEmptiesTheOtherSlotsHoldingIt) {
    // AddItem puts the item straight into a slot without going through the area's own pick, which
    // is how the duplicates get set up. The slots read 7, 0, 7, 9 before the pick into slot 1.
    area->equipSlots[0]->AddItem(Bat(7));
    area->equipSlots[2]->AddItem(Bat(7));
    area->equipSlots[3]->AddItem(Bat(9));
    ASSERT_TRUE(area->AddItemToEquipSlot(1, Bat(7)));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 7, 0, 9})) << "other ids and empty slots are left alone";
    EXPECT_EQ(area->indexOfEquippedItem, 1);

    // Re-picking into the slot already in use leaves the rest as it is.
    area->equipSlots[3]->AddItem(Bat(9));
    ASSERT_TRUE(area->AddItemToEquipSlot(3, Bat(9)));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 7, 0, 9}));
}

TEST_F(EquipAreaControl, AnEquippedDuplicateIsUnequippedAsItsSlotEmpties) {
    ASSERT_TRUE(area->AddItemToEquipSlot(0, Bat(7)));
    ASSERT_NE(melee->rightWeapon, nullptr);
    ASSERT_EQ(area->indexOfEquippedItem, 0);
    // The duplicate in slot 0 is the one in use. Emptying that slot unequips it, yet the bat
    // picked into slot 2 must end up as the equipped one with a weapon in the hand, so clearing
    // the old slot may not undo the new pick.
    ASSERT_TRUE(area->AddItemToEquipSlot(2, Bat(7)));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 7, 0}));
    EXPECT_EQ(area->indexOfEquippedItem, 2);
    EXPECT_NE(melee->rightWeapon, nullptr);
}

TEST_F(EquipAreaControl, ARemovedControlStopsWatching) {
    // The control is destroyed and given a step before the pick. The duplicate then stays, which
    // shows that the clearing is the control's work and not the area's.
    engine::Destroy(control);
    Steps(1);
    area->equipSlots[0]->AddItem(Bat(7));
    ASSERT_TRUE(area->AddItemToEquipSlot(1, Bat(7)));
    EXPECT_EQ(Ids(), (std::vector<int>{7, 7, 0, 0}));
}

// ---- holster ---------------------------------------------------------------------------------

class Holster : public PlayerScene {
protected:
    Holster() {
        engine::GameObject* go = engine::GameObject::Create("Holster");
        holderMesh = engine::GameObject::Create("OnTheBack", &go->transform());
        weaponMesh = engine::GameObject::Create("InTheHand", &go->transform());
        // The holder gets both of its meshes before the batch ends. The listeners are added only
        // afterwards, so events holds nothing raised earlier.
        runtime->BeginBatch();
        holder = go->AddComponent<krSimpleHolder>();
        holder->holderObject = holderMesh;
        holder->weaponObject = weaponMesh;
        runtime->EndBatch();
        holder->onEnableHolder.Add([this] { events.push_back("holder on"); });
        holder->onDisableHolder.Add([this] { events.push_back("holder off"); });
        holder->onEnableWeapon.Add([this] { events.push_back("weapon on"); });
        holder->onDisableWeapon.Add([this] { events.push_back("weapon off"); });
    }
    engine::GameObject* holderMesh = nullptr;
    engine::GameObject* weaponMesh = nullptr;
    krSimpleHolder* holder = nullptr;
    // Kept in the order the events were raised. The tests compare the whole list, so a missing,
    // extra or swapped event fails.
    std::vector<std::string> events;
};

TEST_F(Holster, EquipShowsTheHolderAndHidesTheWeaponUnequipTheOpposite) {
    // Switched off before the first step; otherwise starting would set off the animated equip,
    // which would mix with the direct calls below.
    holder->equipOnStart = false;
    Steps(1);
    events.clear();

    holder->EquipWeaponImmediatly();
    EXPECT_TRUE(holder->equipped);
    EXPECT_TRUE(holderMesh->activeSelf());
    EXPECT_FALSE(weaponMesh->activeSelf());
    // The holder's event comes before the weapon's in both directions, whichever of the two is
    // being shown.
    EXPECT_EQ(events, (std::vector<std::string>{"holder on", "weapon off"}));

    events.clear();
    holder->UnequipWeaponImmediatly();
    EXPECT_FALSE(holder->equipped);
    EXPECT_FALSE(holderMesh->activeSelf());
    EXPECT_TRUE(weaponMesh->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"holder off", "weapon on"}));
}

TEST_F(Holster, EquipOnStartIsTheAnimatedEquip) {
    // equipOnStart is left as the component sets it, so this test also relies on it being on by
    // default.
    Steps(1);
    EXPECT_FALSE(holder->equipped) << "the swap waits for the hand";
    // Turns the delay into steps of 0.02 s and adds two, because the division is cut to a whole
    // number: a delay of 0.5 s gives 25 + 2 = 27 steps.
    Steps(static_cast<int>(holder->equipDelay / 0.02f) + 2);
    EXPECT_TRUE(holder->equipped);
    EXPECT_TRUE(holderMesh->activeSelf());
    EXPECT_FALSE(weaponMesh->activeSelf());
}

TEST_F(Holster, AnImmediateUnequipCancelsAnAnimatedEquipUnderWay) {
    Steps(1);  // Start asked for the animated equip
    // Makes sure that a swap is really waiting; without one, the test would pass with nothing to
    // cancel.
    ASSERT_GE(holder->pendingEquip, 0.0f);
    holder->UnequipWeaponImmediatly();
    // Runs past the moment the swap was due, so one that was still pending would have shown
    // itself.
    Steps(static_cast<int>(holder->equipDelay / 0.02f) + 5);
    EXPECT_FALSE(holder->equipped) << "the pending swap must not re-equip what was just put away";
    EXPECT_TRUE(weaponMesh->activeSelf());
}

}  // namespace
}  // namespace game::testing
