#include "scenes/gameplay/gameplay_scene.h"

#include <string>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/camera.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/hud/hud_curtain.h"
#include "game/controls/binding_hint.h"
#include "game/controls/key_presses_button.h"
#include "game/controls/modal_panel.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/game_manager.h"
#include "game/flow/session/level.h"
#include "game/flow/session/levels_manager.h"
#include "game/flow/tutorial/enable_disable_events.h"
#include "game/flow/tutorial/timeline_controller.h"
#include "game/flow/tutorial/tutorial_cutscene.h"
#include "game/flow/tutorial/tutorial_manager.h"
#include "game/world/ai_manager.h"
#include "game/world/damage_indicator.h"
#include "game/world/player_fov.h"
#include "game/world/ai_spawner.h"
#include "platform/vehicles/traffic_controller.h"
#include "scenes/city/city_builder.h"
#include "scenes/game_config.h"
#include "scenes/gameplay/driving_rig.h"
#include "scenes/gameplay/customization_wiring.h"
#include "scenes/gameplay/garage_buttons.h"
#include "scenes/gameplay/hud_builder.h"
#include "scenes/gameplay/mission_briefing.h"
#include "scenes/gameplay/mission_builder.h"
#include "scenes/gameplay/mission_data.h"
#include "scenes/gameplay/pause_settings.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/gameplay/pursuit_world_builder.h"
#include "scenes/gameplay/race_track_builder.h"
#include "scenes/gameplay/traffic_builder.h"
#include "scenes/gameplay/vehicle_templates.h"
#include "scenes/people/ai_character_builder.h"
#include "scenes/player/player_builder.h"
#include "scenes/gameplay/jet_pack_controls.h"
#include "scenes/solid_block.h"
#include "scenes/vehicle_codes_file.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;

constexpr int kAmbientPedestrians = 16;  // walkers kept around the player
constexpr const char* kGamePlaySceneName = "GamePlay";
// How near the ground a mission's gangsters hold she must come before they are switched on: four
// times as far as a gangster sees and more than a city block and a half, so they stand ready well
// before a street corner shows them, and a mission on the far side of the city costs nothing.
constexpr float kEnemyGroupDetectionRadius = 80.0f;

engine::Ref<GameObject> Child(GameObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    // The HUD comes from our own builder: a missing path is a wiring mistake, not content.
    NS_ASSERT(t, std::string("GamePlay: the HUD has no '") + path + "'");
    return t ? &t->gameObject() : nullptr;
}

// The tutorial's hints, one panel at a time: each panel's button shows the next, the last one
// closes the frame.
void BuildTutorialHints(TutorialManager& tutorial, const std::vector<std::string>& hints) {
    GameObject* canvas = MakeCanvas("TutorialHints", hud::kTutorialHintsOrder);
    // At the bottom edge, just above the HUD's hint bar, where it hides no part of the street ahead.
    GameObject* frame = Widget(*canvas, "TutorialFrame", {0.5f, 0}, {820, 72}, {0, 52});
    Panel(*frame, palette::kPanel);
    // The hints teach the fight going on round them, so they leave the mouse to the camera: their
    // button takes its key (Enter, D-pad Right on a pad) as well as a click (with Alt held for the
    // pointer), and names that key.
    tutorial.tutpanel = frame;
    std::vector<GameObject*> panels;
    for (std::size_t i = 0; i < hints.size(); ++i) {
        GameObject* panel = Fill(*frame, "Hint" + std::to_string(i), 8);
        // Left of the button (its right edge 8 units in from the panel's, so it spans the last 218),
        // so a long hint wraps clear of it.
        engine::Text* text = Label(*panel, "Text", game::controls::FormatHint(hints[i]), {570, 56}, {-111, 0}, 18);
        // The hint names the player's keys, or her pad's buttons once she plays with it.
        auto* names = panel->AddComponent<game::controls::BindingHint>();
        names->text = text;
        names->format = hints[i];
        panels.push_back(panel);
        tutorial.tutpanels.emplace_back(panel);
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const char* caption = i + 1 < panels.size() ? "Next ({HintNext})" : "OK ({HintNext})";
        engine::Button* ok = MakeButton(*panels[i], "OkButton", game::controls::FormatHint(caption), {1, 0.5f},
                                        {210, 44}, {-8, 0}, palette::kCyan);
        panels[i]->AddComponent<game::controls::KeyPressesButton>()->button = ok;
        if (engine::Transform* label = ok->transform().Find("Label")) {
            auto* names = label->gameObject().AddComponent<game::controls::BindingHint>();
            names->text = label->gameObject().GetComponent<engine::Text>();
            names->format = caption;
        }
        engine::Ref<GameObject> self = panels[i];
        engine::Ref<GameObject> next = i + 1 < panels.size() ? panels[i + 1] : nullptr;
        engine::Ref<GameObject> whole = frame;
        ok->AddListener([self, next, whole] {
            if (self) self->SetActive(false);
            if (next) next->SetActive(true);
            else if (whole) whole->SetActive(false);
        });
    }
}

// A bus shelter on the sidewalk by the first start: room to crouch under, none to stand.
void BuildShelter(const engine::Vector3& at) {
    const float underside = 1.3f, base = city::kCurbHeight;
    SolidBlock("ShelterRoof", {at.x, base + underside + 0.15f, at.z}, {2.6f, 0.3f, 4}, {0.55f, 0.2f, 0.65f, 1});
    for (float dx : {-1.2f, 1.2f})
        for (float dz : {-1.85f, 1.85f})
            SolidBlock("ShelterPost", {at.x + dx, base + underside / 2, at.z + dz}, {0.1f, underside, 0.1f},
                       {0.3f, 0.3f, 0.35f, 1});
}

// The people of the city: the wanted level with its officers, police and gangster cars, the foot
// police spawner on the player, and walkers kept around her.
void BuildPopulation(GameObject& player) {
    RegisterPeoplePrefabs();
    GameObject* world = GameObject::Create("AIManager");
    auto* wanted = world->AddComponent<AIManager>();
    wanted->player = &player;
    wanted->carPoliceAI = {kPolicePrefab};
    wanted->GangsterAi_Character = {kGangsterPrefab};
    wanted->policeCar = kPoliceCarPrefab;
    wanted->gangsterCar = kGangsterCarPrefab;

    auto* spawner = player.AddComponent<AISpawner>();
    spawner->aiTemplates = {kPolicePrefab};

    GameObject* traffic = GameObject::Create("TrafficController");
    auto* walkers = traffic->AddComponent<platform::vehicles::TrafficController>();
    walkers->player = &player.transform();
    walkers->pedestrianPrefab = kPedestrianPrefab;
    walkers->maxPedestrians = kAmbientPedestrians;
    walkers->pedestrianContainer = &GameObject::Create("Pedestrians")->transform();
    BuildTraffic(*walkers);
}

// The mission panels' part in the level's progress: a story level's completion is reported as the
// complete panel appears (so its unlock is counted before Next can reload the scene), a failure as
// the fail panel appears; Next after the tutorial starts the first story level (the tutorial is
// no numbered level to advance from).
void WireMissionPanels(GameObject& hud, const BuiltMissions& built) {
    engine::Ref<LevelsManager> levels = built.manager;
    engine::Ref<GameObject> tutorial = built.tutorial;
    auto tutorialRunning = [tutorial] { return tutorial && tutorial->activeSelf(); };
    if (engine::Ref<GameObject> complete = Child(hud, "MissionCompletePanel")) {
        complete->AddComponent<EnableDisableEvents>()->onEnable.Add([levels, tutorialRunning] {
            if (levels && !tutorialRunning()) levels->levelFail_CompleteStatusEvent(1);
        });
        if (engine::Transform* next = complete->transform().Find("NextButton"))
            if (auto* button = next->gameObject().GetComponent<engine::Button>()) {
                button->onClick.Clear();
                button->AddListener([levels, tutorialRunning] {
                    if (!tutorialRunning()) {
                        if (levels) levels->next();
                        return;
                    }
                    engine::Time::timeScale = 1;
                    engine::SceneManager::LoadScene(kGamePlaySceneName);
                });
            }
    }
    if (engine::Ref<GameObject> fail = Child(hud, "FailPanel"))
        fail->AddComponent<EnableDisableEvents>()->onEnable.Add([levels] {
            if (levels) levels->levelFail_CompleteStatusEvent(0);
        });
}

// The HUD's objective and the mission-complete texts follow whichever mission starts.
void WireBriefing(GameObject& hud, const BuiltMissions& built, const MissionData& missions) {
    engine::Ref<MissionBriefing> briefing = hud.GetComponent<MissionBriefing>();
    if (!briefing) return;
    const auto follow = [&briefing](GameObject* mission, const std::string& name) {
        Level* level = mission ? mission->GetComponent<Level>() : nullptr;
        if (!level) return;
        engine::Ref<Level> self = level;
        level->OnInit.Add([briefing, self, name] {
            if (briefing && self) briefing->Begin(self.Get(), name);
        });
    };
    follow(built.tutorial, missions.tutorial.name);
    for (std::size_t i = 0; i < built.manager->Levels.size() && i < missions.levels.size(); ++i)
        follow(built.manager->Levels[i].Get(), missions.levels[i].name);
    if (engine::Ref<GameObject> complete = Child(hud, "MissionCompletePanel"))
        if (auto* events = complete->GetComponent<EnableDisableEvents>())
            events->onEnable.Add([briefing] {
                if (briefing) briefing->Complete();
            });
}

// The arrow round the screen's centre that points at the nearest of the mission's gangsters.
DamageIndicator* BuildDamageIndicator(GameObject& hud, GameObject& player) {
    GameObject* pivot = Widget(hud, "DamageIndicator", {0.5f, 0.5f}, {0, 0});
    pivot->transform().SetAsFirstSibling();  // under the phone and the panels that stop the play
    GameObject* arrow = Widget(*pivot, "Arrow", {0.5f, 0.5f}, {18, 18});
    Panel(*arrow, palette::kPink);
    auto* indicator = pivot->AddComponent<DamageIndicator>();
    indicator->indicator = arrow->GetComponent<engine::RectTransform>();
    indicator->player = &player.transform();
    indicator->indicatorDistance = 120;
    indicator->set_enabled(false);  // nothing to point at until a level's gangsters stand
    pivot->SetActive(false);
    return indicator;
}

// The indicator follows the gangsters still standing and goes away with the last of them.
GangstersPlaced PointIndicatorAt(DamageIndicator* indicator) {
    engine::Ref<DamageIndicator> arrow = indicator;
    return [arrow](const std::vector<GameObject*>& gangsters) {
        if (!arrow) return;
        for (GameObject* g : gangsters) {
            arrow->aiObjects.emplace_back(&g->transform());
            if (auto* health = g->GetComponent<krHealthController>()) {
                engine::Ref<engine::Transform> self = &g->transform();
                health->onDead.Add([arrow, self](GameObject*) {
                    if (!arrow) return;
                    std::erase_if(arrow->aiObjects,
                                  [&](const engine::Ref<engine::Transform>& t) { return !t || t == self; });
                    if (arrow->aiObjects.empty()) {
                        arrow->set_enabled(false);
                        arrow->gameObject().SetActive(false);
                    }
                });
            }
        }
        arrow->gameObject().SetActive(true);
        arrow->set_enabled(true);
    };
}

// The vehicles the phone delivers: the code table, the templates, the spawn points beside her and
// the garage's buttons, which the in-play unlocks hold as carButton.
void BuildPhoneVehicles(GameObject& hud, GameManager& manager, GameObject& player) {
    manager.vehicleCodes = LoadVehicleCodes(FindDataFolder() / "vehicle_codes.json");
    manager.cheatCodeList = manager.vehicleCodes.GarageCodes();
    BuildVehicleTemplates(manager);
    BuildVehicleSpawnPoints(manager, player);
    UIManager* ui = hud.GetComponent<UIManager>();
    if (!ui) return;
    GameObject::Create("GarageButtons")->AddComponent<GarageButtonsHandOver>()->buttons = BuildGarageButtons(
        *ui, manager.vehicleCodes);
}

}  // namespace

void BuildGamePlay() {
    // A level starts with the player not wanted, however the last one ended.
    SetPoliceHostile(false);
    const MissionData missions = LoadMissions(FindDataFolder() / "missions.json");
    BuildCity(/*seed*/ 7);
    GameObject* camera = GameObject::Find("City/Main Camera");

    const MissionPlan& first = missions.tutorial;
    BuildShelter({first.startX + city::kStreetWidth / 2 + 1.4f, 0, first.startZ + 4});
    GameObject* player = BuildPlayer({first.startX, 0.3f, first.startZ}, first.startYaw);
    BuildPlayerCamera(*camera, *player);
    // She wakes before the missions, so this FOV gathers its groups before any level is shown;
    // ManageEnemyGroups below hands it the one that is.
    auto* fov = player->AddComponent<PlayerFOV>();
    fov->targetTag = kEnemyGroupTag;
    fov->detectionRadius = kEnemyGroupDetectionRadius;
    GameObject* hud = BuildGameplayHud(*player);
    BuildJetPackControls(*hud, *player, *camera);

    GameObject* session = GameObject::Create("GameManager");
    auto* manager = session->AddComponent<GameManager>();
    manager->homeScene = "MainMenu";
    manager->player = player;
    manager->playerAnimator = player->GetComponent<engine::Animator>();
    manager->Droneobject = player;  // she carries the jet pack's flight
    manager->pausePanel = Child(*hud, "PausePanel");
    if (manager->pausePanel) BuildPauseSettings(*manager->pausePanel, *manager);
    manager->failPanel = Child(*hud, "FailPanel");
    manager->wastedPanel = Child(*hud, "WastedPanel");
    manager->adsLoadindPanel = Child(*hud, "AdsLoadingPanel");
    manager->gunsPanel = Child(*hud, "WeaponPanel");
    BuildCustomization(*hud, *player, *manager);
    // The failure sequence starts once per death.
    if (auto* health = player->GetComponent<krHealthController>()) {
        engine::Ref<GameManager> owner = manager;
        health->onDead.Add([owner](GameObject*) {
            if (owner) owner->FailPanelEnable();
        });
    }

    BuildPopulation(*player);
    BuildPursuitWorld();
    BuildRaceTrack();
    // Cars to take, the helicopter on the plaza, the vehicle camera and the driving HUD.
    BuildCityDriving(*player, *camera, {first.startX, 0, first.startZ});
    BuildPhoneVehicles(*hud, *manager, *player);
    const BuiltMissions built = BuildMissions(missions, PointIndicatorAt(BuildDamageIndicator(*hud, *player)));
    WireMissionPanels(*hud, built);
    WireBriefing(*hud, built, missions);
    ManageEnemyGroups(built, *fov);
    // A saved level the game does not have (an older or damaged save) starts no mission: the
    // pause panel offers the way home (and a restart) instead of an empty city with no way out.
    engine::Ref<GameManager> sessionManager = manager;
    built.manager->onNoLevelActive.Add([sessionManager] {
        if (sessionManager && sessionManager->pausePanel) sessionManager->pausePanel->SetActive(true);
    });
    if (built.tutorialManager) BuildTutorialHints(*built.tutorialManager, missions.tutorialHints);
    // The opening cutscene plays when the tutorial mission starts (and never once it is done). The
    // HUD goes while it plays, so its title and skip button have the screen to themselves.
    TutorialCutscene cutscene = BuildTutorialCutscene(player->transform(), *camera);
    auto* curtain = GameObject::Create("HudCurtain")->AddComponent<HudCurtain>();
    for (const char* root : {"GameplayHud", "PlayerHud", "TutorialHints", "RaceHud"})
        if (GameObject* canvas = GameObject::Find(root)) curtain->hudRoots.emplace_back(canvas);
    // While the Skip button is up the mouse pointer is free to press it.
    if (cutscene.skipButton) cutscene.skipButton->gameObject().AddComponent<game::controls::ModalPanel>();
    if (auto* level = built.tutorial->GetComponent<Level>(); level && cutscene.controller) {
        engine::Ref<TimelineController> controller = cutscene.controller;
        engine::Ref<HudCurtain> hud = curtain;
        level->OnInit.Add([controller, hud] {
            if (!controller) return;
            controller->PlayOneTime();
            // A finished tutorial switches the controller off instead of playing.
            if (hud && controller->gameObject().activeInHierarchy()) hud->HideHud();
        });
        cutscene.director->onStopped.Add([hud](platform::timeline::PlayableDirector&) {
            if (hud) hud->ShowHud();
        });
    }
    engine::Debug::Log("GamePlay built: " + std::to_string(missions.levels.size()) + " story levels and the tutorial");
}

}  // namespace game::scenes
