#pragma once
// krEquipAreaControl: keeps an item in at most one slot of an inventory equip area — picking a
// weapon into a slot empties any other slot of the same area that held the same item.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace platform::character {
class EquipArea;
class ItemSlot;
}  // namespace platform::character

namespace game {

class krEquipAreaControl : public engine::Behaviour {
public:
    engine::Ref<platform::character::EquipArea> area;

    void Start() override;
    void OnDestroy() override;
    void OnOpen(bool value);
    void OnPickUpItemCallBack(platform::character::EquipArea& area, platform::character::ItemSlot& slot);

    static void Reflect(engine::TypeBuilder<krEquipAreaControl>& t);

private:
    engine::SubscriptionId openSubscription_ = 0;
};

}  // namespace game
