// What the player sees of the gates as she passes them: the one to pass next in the active
// colour, the one after it in the next colour, the passed ones dark, on the pipes' colour and glow
// and on every light; and the authoring helpers that set the lights' range and the chimes' volume.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/track/track_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

class TrackColours : public ::testing::Test {
protected:
    TrackColours() {
        runtime->BeginBatch();
        GameObject* root = GameObject::Create("Track");
        for (int i = 0; i < 4; ++i) {
            GameObject* gate = GameObject::Create("Gate" + std::to_string(i), &root->transform());
            GameObject::Create("Detector", &gate->transform());
            GameObject* pipes = GameObject::Create("NeonPipes", &gate->transform());
            pipes->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box();
            pipes->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::make_shared<engine::Material>());
            GameObject* lights = GameObject::Create("lights", &gate->transform());
            for (int k = 0; k < 2; ++k)
                GameObject::Create("Lamp" + std::to_string(k), &lights->transform())->AddComponent<engine::Light>();
            GameObject::Create("sound", &gate->transform())->AddComponent<engine::AudioSource>();
        }
        track = root->AddComponent<TrackManager>();
        track->inactiveWaypointColor = kOff;
        track->nextWaypointColor = kNext;
        track->activeWaypointColor = kActive;
        runtime->EndBatch();
        runtime->Tick();
    }
    ~TrackColours() override {
        runtime.reset();
        engine::Time::Reset();
    }

    engine::Transform& Gate(int i) const { return *track->transform().GetChild(i); }
    static bool Same(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
    }
    // Whether gate I shows COLOR on its pipes (colour and glow) and on both lights.
    ::testing::AssertionResult Shows(int i, const Color& color) const {
        engine::Transform& gate = Gate(i);
        auto* pipes = gate.Find("NeonPipes")->gameObject().GetComponent<engine::MeshRenderer>();
        if (!Same(pipes->material()->GetColor("_Color"), color) ||
            !Same(pipes->material()->GetColor("_EmissionColor"), color))
            return ::testing::AssertionFailure() << "gate " << i << "'s pipes";
        for (engine::Light* light : gate.Find("lights")->gameObject().GetComponentsInChildren<engine::Light>())
            if (!Same(light->color, color)) return ::testing::AssertionFailure() << "gate " << i << "'s light";
        return ::testing::AssertionSuccess();
    }
    bool Armed(int i) const { return Gate(i).Find("Detector")->gameObject().activeSelf(); }

    static constexpr Color kOff{0.1f, 0.1f, 0.1f, 1}, kNext{1, 0.5f, 0, 1}, kActive{0, 1, 1, 1};
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    TrackManager* track = nullptr;
};

TEST_F(TrackColours, TheGateToPassAndTheOneAfterItAreLitAndOnlyTheFirstIsArmed) {
    EXPECT_TRUE(Shows(0, kActive));
    EXPECT_TRUE(Shows(1, kNext));
    EXPECT_TRUE(Armed(0));
    EXPECT_FALSE(Armed(1) || Armed(2) || Armed(3));
    for (int pass = 0; pass < 5; ++pass) {
        SCOPED_TRACE("after pass " + std::to_string(pass + 1));
        track->PassedThroughThisPoint(&Gate(pass % 4));
        const int active = (pass + 1) % 4, next = (pass + 2) % 4, passed = pass % 4;
        EXPECT_TRUE(Shows(active, kActive));
        EXPECT_TRUE(Shows(next, kNext));
        EXPECT_TRUE(Shows(passed, kOff));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Armed(i), i == active) << "gate " << i;
    }
}

TEST_F(TrackColours, TheAuthoringHelpersSetEveryLightAndChime) {
    track->lightRange = 17;
    track->waypointSound = 0.45f;
    track->LightRangeUpdate();
    track->WaypointSoundLevel();
    for (engine::Light* light : track->gameObject().GetComponentsInChildren<engine::Light>())
        EXPECT_EQ(light->range, 17);
    for (engine::AudioSource* chime : track->gameObject().GetComponentsInChildren<engine::AudioSource>())
        EXPECT_FLOAT_EQ(chime->volume, 0.45f);
    // No template to make a gate from: nothing is made, and the track is untouched.
    EXPECT_EQ(track->CreateWaypoint(), nullptr);
    EXPECT_EQ(track->transform().childCount(), 4);
}

}  // namespace
}  // namespace game
