// The action's sounds follow the events the characters raise, and the interface's buttons click.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/audio/music_ducking.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/sound_manager.h"
#include "game/sound/action_sound_bank.h"
#include "game/sound/action_sound_emitter.h"
#include "game/sound/interface_sounds.h"
#include "game/sound/world_sound.h"
#include "platform/character/projectile.h"
#include "platform/character/shooter_manager.h"
#include "tests/support/game_test_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class ActionSoundsTest : public testing::GameTest {
protected:
    ActionSoundsTest() {
        engine::MusicDucking::Reset();
        runtime->BeginBatch();
        character = runtime->CreateObject("Walker", nullptr);
        shooter = character->AddComponent<platform::character::ShooterManager>();
        health = character->AddComponent<krHealthController>();
        emitter = character->AddComponent<ActionSoundEmitter>();
        rifle = runtime->CreateObject("Rifle", &character->transform())->AddComponent<krShooterWeapon>();
        rifle->category = "Rifle";
        runtime->EndBatch();
        runtime->RunFrames(1);
    }
    ~ActionSoundsTest() override { engine::MusicDucking::Reset(); }

    // The clips the character's source named NAME plays right now.
    std::vector<const engine::AudioClip*> Playing(const char* name) const {
        std::vector<engine::AudioVoice> voices;
        if (auto* t = character->transform().Find(name))
            t->gameObject().GetComponent<engine::AudioSource>()->AppendVoices(voices);
        std::vector<const engine::AudioClip*> clips;
        for (const auto& v : voices) clips.push_back(v.clip.get());
        return clips;
    }
    static bool Has(const std::vector<const engine::AudioClip*>& clips, const ActionSoundBank::Takes& takes) {
        return std::any_of(clips.begin(), clips.end(), [&](const engine::AudioClip* c) {
            return std::any_of(takes.begin(), takes.end(), [c](const auto& t) { return t.get() == c; });
        });
    }
    static bool Has(const std::vector<const engine::AudioClip*>& clips, const ActionSoundBank::Clip& clip) {
        return std::find(clips.begin(), clips.end(), clip.get()) != clips.end();
    }

    const ActionSoundBank& bank = ActionSoundBank::Get();
    GameObject* character = nullptr;
    platform::character::ShooterManager* shooter = nullptr;
    krHealthController* health = nullptr;
    ActionSoundEmitter* emitter = nullptr;
    krShooterWeapon* rifle = nullptr;
};

TEST_F(ActionSoundsTest, GunEventsPlayTheWeaponsSoundsAndShotsDuckTheMusic) {
    shooter->onShot.Invoke(*rifle);
    EXPECT_TRUE(Has(Playing("GunSound"), bank.rifleShots));
    EXPECT_FALSE(Has(Playing("GunSound"), bank.pistolShots));
    runtime->RunFrames(3);
    EXPECT_LT(engine::MusicDucking::Gain(engine::Time::unscaledTime), 1.0f) << "music dips under the shot";

    shooter->onEmptyClip.Invoke(*rifle);
    EXPECT_TRUE(Has(Playing("GunSound"), bank.emptyClick));
    rifle->category = "Sniper";
    shooter->onReloadStart.Invoke(*rifle);
    EXPECT_TRUE(Has(Playing("GunSound"), bank.sniperReload));
    EXPECT_TRUE(Playing("VoiceSound").empty()) << "gun sounds stay on the gun's source";
}

TEST_F(ActionSoundsTest, HitsAreHeardAndADeathLeavesTheFallInTheWorld) {
    platform::character::Damage bullet;
    health->onReceiveDamage.Invoke(bullet);
    EXPECT_TRUE(Has(Playing("VoiceSound"), bank.bodyHits));

    health->onDead.Invoke(character);
    engine::Destroy(character);  // the body is cleared away at once: the fall is still heard
    runtime->RunFrames(1);
    auto sounds = engine::FindObjectsOfType<WorldSound>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->clip, bank.bodyFall);
    auto* source = sounds[0]->gameObject().GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->activeOneShots(), 0) << "not yet: the body is still dropping";
    runtime->RunFrames(40);  // 0.67 s
    EXPECT_EQ(source->activeOneShots(), 1);
    runtime->RunFrames(60);
    EXPECT_TRUE(engine::FindObjectsOfType<WorldSound>().empty()) << "removed once played";
}

TEST_F(ActionSoundsTest, StepsFollowTheDistanceCoveredNotTheFrames) {
    struct Case {
        float speed;        // m/s along x, for 3 s
        bool physicsPaced;  // moved on five frames of six, as 50 Hz physics under 60 Hz frames does
        int minSteps, maxSteps;
    };
    for (Case c : {Case{0.0f, false, 0, 0}, Case{0.3f, false, 0, 0} /* shuffling */, Case{1.5f, false, 5, 8},
                   Case{6.0f, false, 12, 16}, Case{4.0f, true, 9, 12}}) {
        const int before = emitter->stepsPlayed();
        for (int f = 0; f < 180; ++f) {
            const float share = !c.physicsPaced ? 1.0f : (f % 6 == 5 ? 0.0f : 1.2f);
            character->transform().set_position(character->transform().position() +
                                                engine::Vector3{share * c.speed * engine::Time::deltaTime, 0, 0});
            runtime->RunFrames(1);
        }
        runtime->RunFrames(30);  // stand still: the next case starts a fresh walk
        const int steps = emitter->stepsPlayed() - before;
        EXPECT_GE(steps, c.minSteps) << c.speed;
        EXPECT_LE(steps, c.maxSteps) << c.speed;
    }
    const int before = emitter->stepsPlayed();
    character->transform().set_position(character->transform().position() + engine::Vector3{50, 0, 0});
    runtime->RunFrames(2);
    EXPECT_EQ(emitter->stepsPlayed(), before) << "a teleport is not a step";
}

TEST_F(ActionSoundsTest, TheEmitterUnbindsWhenEitherSideGoesFirst) {
    EXPECT_EQ(shooter->onShot.Count(), 1u);
    EXPECT_EQ(health->onDead.Count(), 1u);
    engine::Destroy(emitter);
    runtime->RunFrames(1);
    EXPECT_EQ(shooter->onShot.Count(), 0u) << "a removed emitter leaves no handler behind";
    EXPECT_EQ(health->onDead.Count(), 0u);
    shooter->onShot.Invoke(*rifle);  // and nothing it held is reached

    // The other order: the shooter goes first, then the character with a fresh emitter on it.
    runtime->BeginBatch();
    character->AddComponent<ActionSoundEmitter>();
    runtime->EndBatch();
    runtime->RunFrames(1);
    EXPECT_EQ(shooter->onShot.Count(), 1u);
    engine::Destroy(shooter);
    runtime->RunFrames(1);
    engine::Destroy(character);
    runtime->RunFrames(1);  // the emitter's unbinding skips the shooter that is gone (ASan checks)
}

TEST(GroundSurface, ComesFromTheGroundsTagAndName) {
    engine::Runtime runtime;
    struct Case {
        const char* name;
        const char* tag;
        GroundSurface surface;
    };
    for (Case c :
         {Case{"Road12", "Road", GroundSurface::Asphalt}, Case{"Sidewalk3", "Untagged", GroundSurface::Concrete},
          Case{"ParkLawn", "Untagged", GroundSurface::Grass}, Case{"RoofTop", "Untagged", GroundSurface::Metal},
          Case{"Plaza", "Untagged", GroundSurface::Concrete}}) {
        GameObject* go = runtime.CreateObject(c.name, nullptr);
        go->set_tag(c.tag);
        EXPECT_EQ(SurfaceOf(go), c.surface) << c.name;
    }
    EXPECT_EQ(SurfaceOf(nullptr), GroundSurface::Concrete);
}

class InterfaceSoundsTest : public testing::GameTest {
protected:
    InterfaceSoundsTest() {
        runtime->BeginBatch();
        GameObject* root = runtime->CreateObject("SoundManager", nullptr);
        manager = root->AddComponent<SoundManager>();
        manager->buttonClick = bank.uiClick;
        manager->sfxSource = runtime->CreateObject("Sfx", &root->transform())->AddComponent<engine::AudioSource>();
        root->AddComponent<InterfaceSounds>();
        GameObject* phone = runtime->CreateObject("Phone", nullptr);
        GameObject* panel = runtime->CreateObject("DialPanel", &phone->transform());
        key = runtime->CreateObject("Key7", &panel->transform())->AddComponent<engine::Button>();
        pause = runtime->CreateObject("PauseButton", nullptr)->AddComponent<engine::Button>();
        runtime->EndBatch();
        keys = root->transform().Find("PhoneKeySource")->gameObject().GetComponent<engine::AudioSource>();
    }
    const ActionSoundBank& bank = ActionSoundBank::Get();
    SoundManager* manager = nullptr;
    engine::Button* key = nullptr;
    engine::Button* pause = nullptr;
    engine::AudioSource* keys = nullptr;
};

TEST_F(InterfaceSoundsTest, PhoneButtonsBeepTheirKeyAndOtherButtonsClick) {
    ASSERT_TRUE(pause->Press());
    EXPECT_TRUE(manager->sfxSource->isPlaying());
    EXPECT_EQ(manager->sfxSource->clip, bank.uiClick);
    EXPECT_EQ(keys->activeOneShots(), 0);

    manager->sfxSource->Stop();
    ASSERT_TRUE(key->Press());
    std::vector<engine::AudioVoice> voices;
    keys->AppendVoices(voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, bank.phoneKeys[7]);
    EXPECT_FALSE(manager->sfxSource->isPlaying()) << "a key beeps instead of clicking";

    EXPECT_EQ(InterfaceSounds::PhoneKeyFor("HomeButton"), InterfaceSounds::PhoneKeyFor("HomeButton"));
    for (const char* name : {"", "Back", "#", "*", "Key0"}) {
        const int k = InterfaceSounds::PhoneKeyFor(name);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 12);
    }
}

TEST_F(InterfaceSoundsTest, ABlastIsHeardWhereItWentOff) {
    platform::character::ExplosionEvents().Invoke({4, 0, 9});
    auto sounds = engine::FindObjectsOfType<WorldSound>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->clip, bank.explosion);
    EXPECT_EQ(sounds[0]->transform().position(), (engine::Vector3{4, 0, 9}));
    engine::MusicDucking::Reset();
}

}  // namespace
}  // namespace game
