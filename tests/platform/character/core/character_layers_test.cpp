// The character layers: AI characters pass through trigger zones unheard (ladders, action zones and
// mission areas are the player's), while the player sets them off.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/character_layers.h"
#include "tests/support/character_scene.h"

namespace platform::character::testing {
namespace {

class ZoneLog : public engine::Behaviour {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name()); }
};

class CharacterLayersTest : public CharacterSceneTest {};

TEST_F(CharacterLayersTest, AICharactersPassThroughTriggerZonesThePlayerSetsThemOff) {
    engine::GameObject* zone = Box("Zone", {0, 1, 0}, {6, 2, 6});
    zone->set_layer(kTriggersLayer);
    zone->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
    auto* log = zone->AddComponent<ZoneLog>();
    for (auto [name, layer] : {std::pair{"Walker", kEnemyLayer}, std::pair{"Player", kPlayerLayer}}) {
        engine::GameObject* character = CapsuleObject(name, "Untagged", layer,
                                                      {layer == kEnemyLayer ? -1.0f : 1.0f, 0, 0}, true);
        character->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
    }
    Steps(3);
    EXPECT_EQ(log->entered, std::vector<std::string>{"Player"});
}

}  // namespace
}  // namespace platform::character::testing
