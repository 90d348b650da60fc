/*
 * Assembles what the player needs to drive cars and fly the helicopter: cameras, the entry and
 * control objects, the HUDs, the helicopter and its pilot. VehicleEntry's enter and exit events
 * call GameControl, while the get-in and get-out buttons only ask the entry to interact; the
 * helicopter is boarded and shut down through UIGameController instead. BuildDrivingRig does the
 * wiring, and BuildCityDriving calls it with the city's helipad, then adds a sound manager if
 * needed and a parked car. The on-foot HUD has to exist first, because its widgets are looked up
 * once during the build.
 */
#include "scenes/gameplay/driving_rig.h"

#include "scenes/gameplay/people_prefabs.h"

#include <string>

#include "engine/audio/listener_point.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/controls/binding_hint.h"
#include "game/controls/touch_controls_visibility.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/sound_manager.h"
#include "game/vehicles/driving/driving_controls.h"
#include "game/vehicles/driving/driving_hud.h"
#include "game/vehicles/driving/fade_screen.h"
#include "game/vehicles/driving/game_control.h"
#include "game/vehicles/driving/helicopter_pilot.h"
#include "game/vehicles/driving/hellicopter_manager.h"
#include "game/vehicles/driving/ui_game_controller.h"
#include "platform/character/ai_controller_interface.h"
#include "platform/character/touch_button.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_entry.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

// Over the play HUD, under the pause and phone panels' shade (the gameplay HUD is 12); the fade
// covers everything.
constexpr int kDrivingHudOrder = 10;
constexpr int kFadeOrder = 40;
// How loud a pulled-out driver's fright is: everyone this near runs too.
constexpr float kCarjackNoiseRadius = 12.0f;

// Attaches a BindingHint that keeps the format with its {action} placeholders, and fills the text
// at once so the raw format is not left in the label. Null passes through, so the result of
// CaptionOf can be given directly.
engine::Text* Hinted(engine::Text* text, const std::string& format) {
    if (!text) return nullptr;
    auto* hint = text->gameObject().AddComponent<game::controls::BindingHint>();
    hint->text = text;
    hint->format = format;
    text->text = game::controls::FormatHint(format);
    return text;
}

// Relies on the caption being a child called "Label"; without one the result is null and Hinted
// does nothing.
engine::Text* CaptionOf(engine::Button& button) {
    engine::Transform* label = button.transform().Find("Label");
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

// An on-screen button that holds the virtual button NAME while a finger is on it.
void HoldButton(GameObject& parent, const char* objectName, const char* control, const char* caption,
                engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size = {110, 110}) {
    // The face is mostly transparent so the street shows through it. TouchButton sits on this
    // object, and the caption ignores pointer hits so that a finger on the letters still reaches
    // the button.
    GameObject* go = Widget(parent, objectName, anchor, size, offset);
    Panel(*go, {1, 1, 1, 0.35f});
    go->AddComponent<platform::character::TouchButton>()->controlName = control;
    engine::Text* label = Label(*go, "Label", caption, {size.x - 8, 30}, {0, 0}, 18, {0, 0, 0, 0.85f});
    label->raycastTarget = false;
}

// Slips a new parent between the camera and its old one, placed at the camera's position, and
// keeps the camera's world pose. GameControl and HellicopterManager are given this rig as the
// on-foot camera, so they handle the camera together with whatever else hangs under the rig.
GameObject* CameraRig(GameObject& camera) {
    engine::Transform* parent = camera.transform().parent();
    GameObject* rig = GameObject::Create("PlayerCameraRig", parent);
    rig->transform().set_position(camera.transform().position());
    camera.transform().SetParent(&rig->transform(), true);
    camera.transform().SetAsFirstSibling();
    return rig;
}

// Lens and listener both start disabled, so building this camera takes neither the picture nor the
// hearing from the on-foot one.
GameObject* VehicleCameraObject() {
    GameObject* view = GameObject::Create("VehicleCamera");
    view->set_tag("MainCamera");
    auto* lens = view->AddComponent<engine::Camera>();
    lens->fieldOfView = platform::vehicles::VehicleCamera::kDefaultFieldOfView;
    lens->set_enabled(false);                                         // GameControl switches it on when she gets in
    view->AddComponent<engine::ListenerPoint>()->set_enabled(false);  // on with the lens
    view->AddComponent<platform::vehicles::VehicleCamera>();
    return view;
}

// Reuses the first TrafficController found and creates one only when there is none, so a scene
// that already has traffic does not get a second controller.
platform::vehicles::TrafficController* Traffic() {
    for (auto* traffic : engine::FindObjectsOfType<platform::vehicles::TrafficController>(true)) return traffic;
    return GameObject::Create("TrafficController")->AddComponent<platform::vehicles::TrafficController>();
}

// A driver pulled out of their car runs from her.
void Frighten(GameObject& person, GameObject& player) {
    // The noise is centred on the player, not on the driver, and names her as its source. A person
    // without an AI controller is left as they are.
    if (auto* ai = person.GetComponent<platform::character::IAIController>())
        ai->HearNoise(player.transform().position(), kCarjackNoiseRadius, &player);
}

// The driving HUD: on foot the get-in hint and button; at the wheel the speedometer, the view
// and get-out buttons, the on-screen pedals and wheel, and the refused get-out's reason.
void BuildDrivingHud(GameObject& canvas, platform::vehicles::VehicleEntry& entry, GameControl& control) {
    // The component goes on the canvas rather than on DrivingPanel, which it is given as one of
    // the parts to manage.
    auto* hud = canvas.AddComponent<DrivingHud>();
    hud->entry = &entry;

    GameObject* hint = Widget(canvas, "EnterHint", {0.5f, 0}, {420, 34}, {0, 120});
    Panel(*hint, palette::kPanel);
    // The label starts empty because Hinted writes the text, with the key currently bound to
    // EnterVehicle in place of the braces.
    Hinted(Label(*hint, "EnterHintText", "", {410, 30}, {0, 0}, 20), "{EnterVehicle} Get in");
    hud->enterHint = hint;
    engine::Button* getIn = MakeButton(canvas, "EnterButton", "Get in", {1, 0.5f}, {180, 56}, {-16, -40},
                                       palette::kCyan);
    // Captures a checked reference, so a press after the entry is gone does nothing.
    getIn->AddListener([door = engine::Ref<platform::vehicles::VehicleEntry>(&entry)] {
        if (door) door->Interact();
    });
    hud->enterButton = &getIn->gameObject();

    GameObject* panel = Fill(canvas, "DrivingPanel");
    hud->drivingPanel = panel;
    GameObject* meter = Widget(*panel, "Speedometer", {1, 0}, {220, 86}, {-16, 60});
    Panel(*meter, palette::kPanel);
    hud->speedText = Label(*meter, "Speed", "0 km/h", {210, 40}, {0, 16}, 30, palette::kCyan, true);
    hud->gearText = Label(*meter, "Gear", "Gear 1", {210, 30}, {0, -22}, 20);
    engine::Button* view = MakeButton(*panel, "CameraButton", "View", {1, 0.5f}, {200, 48}, {-16, 40},
                                      palette::kViolet);
    Bind(*view, control, "CameraSwitch");
    Hinted(CaptionOf(*view), "{CameraView} View");
    engine::Button* out = MakeButton(*panel, "ExitButton", "Get out", {1, 0.5f}, {200, 48}, {-16, -20});
    out->AddListener([door = engine::Ref<platform::vehicles::VehicleEntry>(&entry)] {
        // Interact is the same call the get-in button makes, so the inVehicle test keeps this
        // button from acting as a second way in.
        if (door && door->inVehicle()) door->Interact();
    });
    Hinted(CaptionOf(*out), "{ExitVehicle} Get out");
    GameObject* refusal = Widget(*panel, "Refusal", {0.5f, 0.5f}, {420, 40}, {0, 140});
    hud->refusalText = Label(*refusal, "Text", "", {420, 40}, {0, 0}, 26, palette::kPink, true);
    // Only the text object is switched off; its parent stays on, ready for a refused get-out.
    hud->refusalText->gameObject().SetActive(false);

    // The pedals and wheel for a touch screen: steering on the left thumb, pedals on the right.
    GameObject* touch = Fill(*panel, "VehicleTouchControls");
    // The control names are DrivingControls' own constants, so the buttons and the code that reads
    // them cannot drift apart. Buttons are 110 units wide and placed 125 apart (40 and 165), which
    // leaves 15 between neighbours.
    HoldButton(*touch, "SteerLeft", DrivingControls::kTouchLeft, "<", {0, 0}, {40, 40});
    HoldButton(*touch, "SteerRight", DrivingControls::kTouchRight, ">", {0, 0}, {165, 40});
    HoldButton(*touch, "Accelerate", DrivingControls::kTouchAccelerate, "Gas", {1, 0}, {-260, 40});
    HoldButton(*touch, "Brake", DrivingControls::kTouchBrake, "Brake", {1, 0}, {-385, 40});
    HoldButton(*touch, "HandBrake", DrivingControls::kTouchHandBrake, "Hand", {1, 0}, {-385, 165});
    // Sits on the canvas, outside the touch object it controls, so hiding that object does not
    // switch this component off with it.
    canvas.AddComponent<game::controls::TouchControlsVisibility>()->controls = touch;

    // The on-foot widgets that make no sense at the wheel.
    if (GameObject* foot = GameObject::Find("PlayerHud")) {
        // Widgets are matched by name directly under PlayerHud; one that is missing is skipped.
        // Renaming one there without changing it here would leave it on screen at the wheel.
        for (const char* name : {"NextWeapon", "HolsterButton", "Ammo"})
            if (engine::Transform* t = foot->transform().Find(name))
                hud->hideWhileDriving.emplace_back(&t->gameObject());
        // Null if the on-foot HUD has no such component.
        hud->footTouch = foot->GetComponent<game::controls::TouchControlsVisibility>();
    }
    // The weapon inventory button belongs to a UIManager, not to PlayerHud, so it is collected
    // separately.
    for (UIManager* ui : engine::FindObjectsOfType<UIManager>(true))
        if (ui->gunsInventoryBtn) hud->hideWhileDriving.push_back(ui->gunsInventoryBtn);
}

// The helicopter: on its pad, with its manager, the engine buttons, its control panel, the pilot
// that flies it and boards it, and the fade behind which she gets in and out.
GameObject* BuildHelicopterRig(GameObject& canvas, GameObject& player, GameObject& cameraRig, const Vector3& pad,
                               float yaw) {
    // Positioned and turned before BuildHelicopter adds its parts, so they are built on an object
    // already standing on its pad.
    GameObject* helicopter = GameObject::Create("Helicopter");
    helicopter->transform().set_position(pad);
    helicopter->transform().set_eulerAngles({0, yaw, 0});
    platform::vehicles::BuildHelicopter(*helicopter);

    GameObject* fadeCanvas = MakeCanvas("FadeScreen", kFadeOrder);
    GameObject* fade = Fill(*fadeCanvas, "Fade");
    // Starts fully transparent as well as inactive, so switching the fade on does not flash black
    // before FadeScreen changes the image.
    auto* black = Panel(*fade, {0, 0, 0, 0});
    fade->AddComponent<FadeScreen>()->image = black;
    fade->SetActive(false);

    // The panel comes and goes; its canvas stays, so its touch controls' visibility keeps track.
    GameObject* controlsCanvas = MakeCanvas("HelicopterControls", kDrivingHudOrder);
    GameObject* controls = Fill(*controlsCanvas, "Panel");
    // Low in the middle, clear of the top row of buttons and of the thumbs' corners.
    GameObject* title = Widget(*controls, "Title", {0.5f, 0}, {600, 34}, {0, 200});
    Panel(*title, palette::kPanel);
    Hinted(Label(*title, "Text", "", {590, 30}, {0, 0}, 18),
           "HELICOPTER  {HeliUp}/{HeliDown} climb  {Accelerate}/{BrakeReverse} nose");

    GameObject* managerObject = GameObject::Create("HellicopterManager");
    auto* manager = managerObject->AddComponent<HellicopterManager>();
    manager->playerBody = &player;
    // Null if PlayerHud has not been built yet; it is not looked up again here.
    manager->playerUI = GameObject::Find("PlayerHud");
    // The rig made by CameraRig, not the camera itself, and the same object GameControl holds.
    manager->tpsPlayerCamera = &cameraRig;
    manager->helicopterController_UI = controls;
    manager->fadeInScreen = fade;
    auto* engineButtons = managerObject->AddComponent<UIGameController>();
    // Given the helicopter's root object; this component handles both the Engine off button here
    // and the Board button further down.
    engineButtons->helicopterParent = helicopter;
    engine::Button* off = MakeButton(*controls, "EngineOffButton", "Engine off", {1, 0.5f}, {220, 52}, {-16, 0});
    Bind(*off, *engineButtons, "TurnOffHelicopterEngine");
    Hinted(CaptionOf(*off), "{ExitVehicle} Engine off");
    GameObject* touch = Fill(*controls, "HelicopterTouchControls");
    // Climb and turn lie under the left thumb, forward, back and slide under the right. Again the
    // names are the constants of the class that reads them, here HelicopterPilot.
    HoldButton(*touch, "Up", HelicopterPilot::kTouchUp, "Up", {0, 0}, {40, 165});
    HoldButton(*touch, "Down", HelicopterPilot::kTouchDown, "Down", {0, 0}, {40, 40});
    HoldButton(*touch, "TurnLeft", HelicopterPilot::kTouchLeft, "Turn<", {0, 0}, {165, 40});
    HoldButton(*touch, "TurnRight", HelicopterPilot::kTouchRight, "Turn>", {0, 0}, {290, 40});
    HoldButton(*touch, "Forward", HelicopterPilot::kTouchForward, "Fwd", {1, 0}, {-165, 165});
    HoldButton(*touch, "Back", HelicopterPilot::kTouchBack, "Back", {1, 0}, {-165, 40});
    HoldButton(*touch, "SlideLeft", HelicopterPilot::kTouchSlideLeft, "<<", {1, 0}, {-290, 40});
    HoldButton(*touch, "SlideRight", HelicopterPilot::kTouchSlideRight, ">>", {1, 0}, {-40, 40});
    controlsCanvas->AddComponent<game::controls::TouchControlsVisibility>()->controls = touch;
    // Switched off only after its children are made; the TouchControlsVisibility is on the canvas
    // above it and stays active.
    controls->SetActive(false);

    // Its carEntry is still unset when this function ends; BuildDrivingRig fills it in afterwards.
    auto* pilot = managerObject->AddComponent<HelicopterPilot>();
    pilot->player = &player;
    // Placed on the driving HUD canvas because the helicopter's own panel is off while she is on
    // foot. It sits 40 units above the car's get-in hint, and both are 34 high, so the two can
    // show together with 6 units between them.
    GameObject* hint = Widget(canvas, "BoardHint", {0.5f, 0}, {460, 34}, {0, 160});
    Panel(*hint, palette::kPanel);
    Hinted(Label(*hint, "BoardHintText", "", {450, 30}, {0, 0}, 20), "{EnterVehicle} Board the helicopter");
    hint->SetActive(false);
    pilot->boardHint = hint;
    // Stands 70 units above the Get in button at a height of 56, so 14 units separate them when
    // both are visible.
    engine::Button* board = MakeButton(canvas, "BoardButton", "Board", {1, 0.5f}, {180, 56}, {-16, 30}, palette::kCyan);
    Bind(*board, *engineButtons, "TurnOnHelicopterEngine");
    board->gameObject().SetActive(false);
    pilot->boardButton = &board->gameObject();
    return helicopter;
}

}  // namespace

// The order matters: the camera rig comes first because GameControl and the helicopter's manager
// both need it, and the entry and control must exist before the HUD that binds buttons to them.
// PlayerHud and the UIManager should already be in the scene, or the HUD has nothing of theirs to
// hide.
DrivingRig BuildDrivingRig(GameObject& player, GameObject& camera, const Vector3& helipad, float helicopterYaw) {
    // Stays ahead of everything else, so it has run before BuildHelicopter and before
    // BuildCityDriving instantiates the sedan.
    platform::vehicles::RegisterVehicleModels();
    DrivingRig rig;
    GameObject* cameraRig = CameraRig(camera);
    GameObject* vehicleCamera = VehicleCameraObject();
    Traffic()->vehicleCamera = vehicleCamera->GetComponent<platform::vehicles::VehicleCamera>();

    rig.control = GameObject::Create("GameControl");
    auto* control = rig.control->AddComponent<GameControl>();
    control->playerTPSCamera = cameraRig;
    control->cameraVehicle = vehicleCamera;
    control->player = &player;
    control->vehicleCamera = vehicleCamera->GetComponent<platform::vehicles::VehicleCamera>();

    rig.entry = GameObject::Create("VehicleEntry");
    auto* entry = rig.entry->AddComponent<platform::vehicles::VehicleEntry>();
    entry->player = &player;
    // Without a registered pedestrian prefab the entry keeps its default.
    if (engine::Prefabs::Has(kPedestrianPrefab)) entry->pulledOutDriverPrefab = kPedestrianPrefab;
    // The parts of her that belong to the world go on while she drives: the wanted level's
    // officers still come (and stay), and the mission's gangsters still wake as she nears them.
    entry->keepWhileRiding = {"AISpawner", "PlayerFOV"};
    // The events live on VehicleEntry and GameControl on another object, so the handlers check a
    // reference in case the control is destroyed first.
    engine::Ref<GameControl> hub = control;
    entry->onEnter.Add([hub] {
        if (hub) hub->GetInVehicle();
    });
    entry->onExit.Add([hub] {
        if (hub) hub->GetOutVehicle();
    });
    // Checked for the same reason: the player may be gone when the event fires.
    engine::Ref<GameObject> she = &player;
    entry->onDriverPulledOut.Add([she](GameObject& person) {
        if (she) Frighten(person, *she);
    });
    // Shares GameControl's object and reaches the car through the entry, so keyboard, pad and
    // on-screen buttons act on the same two components.
    auto* keys = rig.control->AddComponent<DrivingControls>();
    keys->entry = entry;
    keys->control = control;

    GameObject* canvas = MakeCanvas("DrivingHud", kDrivingHudOrder);
    BuildDrivingHud(*canvas, *entry, *control);
    rig.helicopter = BuildHelicopterRig(*canvas, player, *cameraRig, helipad, helicopterYaw);
    // Found by type because BuildHelicopterRig returns only the helicopter, not the pilot on the
    // manager's object. This gives the pilot the car entry, so it can tell what she is doing with
    // cars.
    for (auto* pilot : engine::FindObjectsOfType<HelicopterPilot>(true)) pilot->carEntry = entry;
    return rig;
}

DrivingRig BuildCityDriving(GameObject& player, GameObject& camera, const Vector3& street) {
    // Used only when the city has no Helipad: for a street at (10, 0, 20) the helicopter stands at
    // (70, 0.17, 80). A found helipad replaces the position alone; the yaw passed on is 0 in both
    // cases.
    Vector3 pad{street.x + 60, 0.17f, street.z + 60};
    if (GameObject* helipad = GameObject::Find("Helipad")) pad = helipad->transform().position();
    else engine::Debug::LogWarning("GamePlay: the city has no \"Helipad\"; the helicopter stands in the open");
    DrivingRig rig = BuildDrivingRig(player, camera, pad, 0);
    // The car radio is the sound manager's: the play scene gets one of its own.
    if (engine::FindObjectsOfType<SoundManager>(true).empty() && engine::Prefabs::Has("SoundManager"))
        if (GameObject* sound = engine::Instantiate("SoundManager")) sound->set_name("SoundManager");
    // Parked at the kerb on the left of the start, facing back down the street, behind her.
    GameObject* car = engine::Instantiate(platform::vehicles::kSedanCar, {street.x - 4.6f, 0.05f, street.z - 12},
                                          engine::Quaternion::Euler(0, 180, 0));
    // The rig is complete by now, so a missing car costs only the parked car and its door spot.
    if (!car) return rig;
    car->set_name("ParkedCar");
    if (engine::Transform* door = car->transform().Find("Doors/DriverDoor")) {
        GameObject* spots = GameObject::Create("DrivingSpots");
        GameObject* spot = GameObject::Create("CarDoorSpot", &spots->transform());
        // Points from the car's origin to the door. Height is dropped before normalizing, so the
        // spot keeps the door's height and lies 0.4 further out: an offset of (-0.8, 1, 0.6) moves
        // it by (-0.32, 0, 0.24).
        const Vector3 out = door->position() - car->transform().position();
        spot->transform().set_position(door->position() + Vector3{out.x, 0, out.z}.normalized() * 0.4f);
        // Faces the opposite way, back towards the car, and stays level because y is zero.
        spot->transform().set_rotation(engine::Quaternion::LookRotation(Vector3{-out.x, 0, -out.z}));
    }
    return rig;
}

}  // namespace game::scenes
