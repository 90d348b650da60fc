// Putting the jet pack on and taking it off: what comes back, and the exhaust and mass when the
// pack comes off before it has lit or is put on twice.

#include "engine/prefs/player_prefs.h"
#include "game/vehicles/jetpack/jet_manager.h"
#include "keys/save_keys.h"
#include "tests/game/vehicles/jetpack/jetpack_fixture.h"

namespace game::testing {
namespace {

// Puts the jet pack on and off a 65 kg flier on the fixture's 50 Hz clock and checks what JetIn
// changes and JetOut gives back. The constructor wires the manager by hand to the flier, one
// button and one flame. The flight component and the flame start switched off, so finding them on
// later shows the manager at work.
class JetManagerTest : public JetPackTest {
protected:
    JetManagerTest() {
        flight = Flier(65);
        flight->set_enabled(false);
        body = flight->ourDrone.Get();
        jet = engine::GameObject::Create("JetManager")->AddComponent<JetManager>();
        jet->_player = &flight->gameObject();
        button = engine::GameObject::Create("GunsButton");
        flame = engine::GameObject::Create("Flame");
        flame->SetActive(false);
        jet->btns.push_back(button);
        jet->particles.push_back(flame);
    }
    DroneMovement* flight = nullptr;
    engine::Rigidbody* body = nullptr;
    JetManager* jet = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* flame = nullptr;
};

TEST_F(JetManagerTest, OnThenOffGivesEverythingBack) {
    jet->JetIn();
    EXPECT_TRUE(flight->enabled());
    EXPECT_EQ(body->drag(), 50);
    EXPECT_EQ(body->mass(), jet->flyingMass);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::InJet), 1);
    // 0.4 s is 20 ticks and the flame is still dark; 10 ticks more and it burns, so the delay is
    // held between 0.4 and 0.6 s.
    Seconds(0.4f);
    EXPECT_FALSE(flame->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(flame->activeSelf());

    jet->JetOut();
    EXPECT_FALSE(flight->enabled());
    EXPECT_EQ(body->drag(), 0);
    EXPECT_EQ(body->mass(), 65);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::InJet), 0);
    EXPECT_FALSE(jet->inJet);
    EXPECT_FALSE(jet->jetEnable);
}

TEST_F(JetManagerTest, OffBeforeTheExhaustLightsLeavesItDarkAndOnTwiceKeepsHerMass) {
    jet->JetIn();
    Seconds(0.2f);
    jet->JetOut();
    // Waits past the 0.6 s by which the flame would have lit, so a lighting still pending after
    // JetOut would show.
    Seconds(1);
    EXPECT_FALSE(flame->activeSelf());

    jet->JetIn();
    // The body already weighs flyingMass here; saving its mass again would lose the 65 that JetOut
    // must restore.
    jet->JetIn();
    jet->JetOut();
    EXPECT_EQ(body->mass(), 65);
}

}  // namespace
}  // namespace game::testing
