/*
 * Builds the boot and main menu scenes in code and puts them, with the other game scenes and the
 * QA scenes, on the runtime's scene list. RegisterGame is the entry point: it registers the
 * component types and prefabs first, then adds each scene as a name with a function that creates
 * its objects. The scene functions make objects, add components, hand them widgets and settings
 * through public fields, and bind buttons to methods by name. Boot also starts the services that
 * outlive a scene change. Settings travel from GameConfig into component fields while a scene is
 * being built.
 */
#include "scenes/game_scenes.h"

#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "ads/config/ads_config_loader.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/native/native_ads_controller.h"
#include "ads/native/native_ads_manager.h"
#include "ads/test_ads_script.h"
#include "scenes/ads/ad_layer_builder.h"
#include "scenes/ads/ad_test_panel_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/listener_point.h"
#include "engine/core/assets.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/ai/ai_chains.h"
#include "game/combat/player/kr_animator_parameters.h"
#include "game/combat/util/audio_player.h"
#include "game/combat/util/eight_way_type.h"
#include "game/combat/util/gizmo.h"
#include "game/combat/util/kr_time.h"
#include "game/combat/util/parent_trigger.h"
#include "game/combat/util/particle_loop.h"
#include "game/combat/util/remove_parent.h"
#include "game/combat/util/scroll_rect_switch.h"
#include "game/flow/hud/ui_manager.h"
#include "game/economy/customization_manager.h"
#include "game/economy/keypad.h"
#include "game/economy/vehicle_spawn_points.h"
#include "game/flow/session/game_manager.h"
#include "game/flow/session/level.h"
#include "game/flow/session/levels_manager.h"
#include "game/flow/hud/hide_after_real_seconds.h"
#include "game/flow/hud/hud_curtain.h"
#include "game/controls/binding_hint.h"
#include "game/controls/controls_page.h"
#include "game/controls/key_presses_button.h"
#include "game/controls/opening_click_guard.h"
#include "game/controls/modal_panel.h"
#include "game/controls/pad_menu_navigation.h"
#include "game/controls/pause_key.h"
#include "game/controls/player_controls.h"
#include "game/controls/pointer_capture.h"
#include "game/controls/touch_controls_visibility.h"
#include "game/flow/sound_manager.h"
#include "game/flow/tutorial/camera_postions.h"
#include "game/flow/tutorial/destroy_this_object.h"
#include "game/flow/tutorial/enable_disable_events.h"
#include "game/flow/tutorial/on_enable_event.h"
#include "game/flow/tutorial/timeline_controller.h"
#include "game/flow/tutorial/timeline_events.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "game/flow/tutorial/trigger_event.h"
#include "game/flow/tutorial/tutorial_manager.h"
#include "game/world/ai_death.h"
#include "game/world/ai_manager.h"
#include "game/world/ai_spawner.h"
#include "game/world/damage_indicator.h"
#include "game/world/destroy_object.h"
#include "game/world/enable_distance_base_ai.h"
#include "game/world/gang_crew.h"
#include "game/world/gangstergroup.h"
#include "game/world/hit_detection.h"
#include "game/world/indoor_check.h"
#include "game/world/move_toward_ai.h"
#include "game/world/on_become_visible.h"
#include "game/world/player_fov.h"
#include "game/world/pursuit_car_look.h"
#include "game/world/traffic_trigger.h"
#include "game/vehicles/track/checkpoint.h"
#include "game/vehicles/track/line_renderer_shader.h"
#include "game/vehicles/track/track_manager.h"
#include "platform/ads_sdk/overlay/ad_overlay.h"
#include "platform/track/waypoint_trigger.h"
#include "game/sound/action_sound_bank.h"
#include "game/sound/action_sound_emitter.h"
#include "game/sound/interface_sounds.h"
#include "game/sound/world_sound.h"
#include "game/flow/splash_screen.h"
#include "game/flow/system_manager.h"
#include "game/combat/player/kr_equip_area_control.h"
#include "game/combat/player/kr_simple_follow_top_down.h"
#include "game/combat/player/player_chains.h"
#include "game/menu/main_menu_manager.h"
#include "keys/save_keys.h"
#include "platform/character/equip_area.h"
#include "platform/character/item_slot.h"
#include "platform/character/melee_manager.h"
#include "platform/character/parachute.h"
#include "platform/character/shooter_manager.h"
#include "platform/dialogs/dialog_canvas.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"
// Driving: cars and bikes.
#include "engine/physics/raycast_vehicle.h"
#include "game/vehicles/impact/vehicle_impact.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/engine_sound.h"
#include "scenes/character_selection/character_selection_scene.h"
#include "scenes/character_selection/drag_turner.h"
#include "game/economy/character_selection_manager.h"
#include "game/economy/item_purchase_script.h"
#include "game/economy/item_purchase_script_gpt.h"
#include "game/economy/shop_handler.h"
#include "scenes/city_backdrop.h"
#include "scenes/city/city_builder.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/garage_buttons.h"
#include "scenes/gameplay/mission_briefing.h"
#include "scenes/player/hit_feedback.h"
#include "scenes/pad_menus_builder.h"
#include "scenes/play_scenes.h"
#include "scenes/player/female_model_component.h"
#include "scenes/player/player_probe.h"
#include "scenes/player/player_status_bars.h"
#include "scenes/player/target_dummy.h"
#include "scenes/player/wardrobe_pair.h"
#include "scenes/qa_combat.h"
#include "scenes/game_audio.h"
#include "scenes/ui_builder.h"
#include "scenes/qa_pursuit.h"
#include "scenes/qa_ads_sdk_probe.h"
#include "scenes/qa_reward_probe.h"
#include "scenes/qa_track.h"
#include "scenes/qa_singleton.h"
#include "services/app_notification.h"
#include "game/vehicles/driving/driving_controls.h"
#include "game/vehicles/driving/driving_hud.h"
#include "game/vehicles/driving/fade_screen.h"
#include "game/vehicles/driving/game_control.h"
#include "game/vehicles/driving/gyro.h"
#include "game/vehicles/driving/helicopter_pilot.h"
#include "game/vehicles/driving/hellicopter_manager.h"
#include "game/vehicles/driving/rotate_object.h"
#include "game/vehicles/driving/ui_game_controller.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_entry.h"
#include "scenes/qa_driving.h"
#include "services/app_notifications.h"
#include "services/lab_analytics.h"
#include "services/native_rate_us.h"
#include "services/notification_controller.h"
#include "services/popup_view.h"
#include "game/vehicles/jetpack/drone_camera.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "game/vehicles/jetpack/exhaust_flicker.h"
#include "game/vehicles/jetpack/jet_manager.h"
#include "game/vehicles/jetpack/jet_pack_keys.h"

namespace game::scenes {
namespace {

using engine::GameObject;

// The new object hangs under the parent's transform, so everything BuildSoundManager adds belongs
// to the one tree whose root Instantiate hands back.
GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

// The sound manager with its three sources and the two menu pop-up effects.
void BuildSoundManager(GameObject& root) {
    // This is the builder behind the prefab name SoundManager, which both the boot scene and the
    // main menu pass to Instantiate. The clips come from the shared GameAudio, held here by
    // reference, so the managers of both scenes are wired to the same sounds.
    const GameAudio& audio = GameAudio::Get();
    auto* manager = root.AddComponent<SoundManager>();
    manager->mainMenuSound = audio.menuMusic;
    manager->gamePlaySound = audio.radioTracks;
    manager->buttonClick = audio.buttonClick;
    manager->levelFailed = audio.levelFailed;
    manager->levelComplete = audio.levelComplete;
    // Music, effects and the level jingle each get a source on an object of their own, so a
    // setting made on one, such as the ducking flag below, leaves the other two alone.
    manager->musicSource = Child(root, "MusicSource")->AddComponent<engine::AudioSource>();
    // Of the three sources only the music is marked to give way to gunfire; the effects and jingle
    // sources keep their default.
    manager->musicSource->ducksUnderGunfire = true;
    manager->sfxSource = Child(root, "SfxSource")->AddComponent<engine::AudioSource>();
    manager->levelFail_CompleteSource = Child(root, "LevelJingleSource")->AddComponent<engine::AudioSource>();
    GameObject* popup = Child(root, "UiPopup");
    // Both pop-up effects start switched off. The manager gets direct pointers to them below, so
    // it can reach them without searching the scene for objects that are inactive.
    popup->SetActive(false);
    GameObject* popInverse = Child(root, "UIPopInverse");
    popInverse->SetActive(false);
    manager->UiPopup = popup;
    manager->UIPopInverse = popInverse;
    root.AddComponent<InterfaceSounds>();  // every button's click, the phone's keys, the blasts
    ActionSoundBank::Get();                // synthesised here, at boot, rather than as the first character walks in
}

// Copies the four link settings out of the config for the ad layer, the pop-ups and the main menu,
// so all three show the same store and policy addresses. Each caller gets its own copy by value.
// The product name is not part of the links and is passed separately to the notification
// components. A new link setting has to be copied here to reach any of them.
StoreLinks LinksFrom(const GameConfig& config) {
    StoreLinks links;
    links.storeHost = config.storeHost;
    links.packageName = config.packageName;
    links.developerName = config.developerName;
    links.privacyPolicyUrl = config.privacyPolicyUrl;
    return links;
}

// The title art: a neon skyline of bars under the game's name.
void BuildTitleArt(GameObject& canvas, engine::Vector2 offset) {
    // The offset moves the whole piece, because the towers, the horizon and the name are children
    // of this one widget and are placed relative to it. The boot scene passes {0, 150} to lift it
    // above the loading and privacy panels.
    GameObject* art = Widget(canvas, "TitleArt", {0.5f, 0.5f}, {900, 260}, offset);
    const float heights[] = {90, 150, 70, 200, 120, 170, 60, 140, 210, 100, 160, 80};
    const engine::Color tints[] = {palette::kViolet, palette::kPink, palette::kCyan};
    float x = -440;
    int i = 0;
    for (float h : heights) {
        // x is a bar's left edge and x + 32 its centre, as a bar is 64 wide. Steps of 74 leave a
        // gap of 10. The first bar spans -440 to -376; the twelfth starts at -440 + 11 * 74 = 374
        // and ends at 438, still inside the art's 450 on either side. A thirteenth would end at
        // 512 and stick out, so a longer list of heights needs a smaller step or a wider widget.
        GameObject* bar = Widget(*art, "Tower" + std::to_string(i), {0.5f, 0.0f}, {64, h}, {x + 32, h / 2});
        // The remainder by 3 walks through the tints in turn, so neighbouring bars differ and the
        // twelve bars use each tint four times. The art is decoration, so it gives up raycasts and
        // cannot take a click meant for a control.
        Panel(*bar, tints[i % 3])->raycastTarget = false;
        x += 74;
        ++i;
    }
    // Added after the towers, so it is drawn across them; the name comes last and lies on top of
    // both.
    Panel(*Widget(*art, "Horizon", {0.5f, 0.0f}, {900, 6}, {0, 3}), palette::kCyan)->raycastTarget = false;
    Label(*art, "Title", "NEON SPRAWL", {900, 110}, {0, 40}, 84, palette::kText, true);
}

// The run-wide services the boot scene brings up once: ads, pop-ups, notifications.
void BuildRunServices(const GameConfig& config) {
    // The ad layer reads from the ads folder inside the data folder, so its files move together
    // with game.json.
    BuildAdLayer(LinksFrom(config), FindDataFolder() / "ads");
    // The search and DontDestroyOnLoad belong together. The object survives the change to the next
    // scene, so if the boot scene is built again it is found and no second one is made. Without
    // DontDestroyOnLoad the pop-ups would go away with the boot scene.
    if (!engine::FindObjectOfType<PopupView>(true)) {
        GameObject* popups = GameObject::Create("PopupView");
        popups->AddComponent<PopupView>()->links = LinksFrom(config);
        engine::DontDestroyOnLoad(popups);
    }
    // The same guard as for the pop-ups, looking for the controller. The reminder sits on the same
    // object, so finding the controller also stands for the reminder, and both are kept or skipped
    // together.
    if (!engine::FindObjectOfType<NotificationController>(true)) {
        GameObject* notifications = GameObject::Create("Notifications");
        notifications->AddComponent<NotificationController>()->productName = config.productName;
        auto* reminder = notifications->AddComponent<AppNotification>();
        reminder->productName = config.productName;
        // In minutes, straight from the config; the shipped default is 1.
        reminder->NotificationTime = config.notificationMinutes;
        // The reminder takes its texts from an AppNotifications asset rather than a plain list, so
        // one is created in memory here and filled from the config. With the default settings it
        // holds two texts.
        auto texts = engine::Assets::Create<AppNotifications>("AppNotifications");
        texts->Notifications = config.notifications;
        reminder->messeges = texts;
        engine::DontDestroyOnLoad(notifications);
    }
}

void BuildBoot(const GameConfig& config) {
    // A player who accepted the privacy prompt once is not asked again: the loading bar shows at once.
    bool accepted = engine::PlayerPrefs::GetInt(SaveKeys::Privacy) == 1;

    // Children added later to a canvas are drawn over earlier ones, so the background goes in
    // first, then the title art, then the panels.
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(*Fill(*canvas, "Background"), palette::kNight);
    BuildTitleArt(*canvas, {0, 150});

    // The loading panel and the privacy panel share the spot at {0, -170}. They can do so because
    // the scene starts with just one of them active, chosen by the saved answer.
    GameObject* loadingPanel = Widget(*canvas, "LoadingPanel", {0.5f, 0.5f}, {720, 120}, {0, -170});
    Panel(*Widget(*loadingPanel, "LoadingBarBack", {0.5f, 0.5f}, {700, 28}, {0, 10}), palette::kPanel);
    // The bar has the same size and place as its dark back and is added after it, so the pink
    // covers the back as it fills. The Filled type is what makes the fill amount visible: at 0
    // nothing of the bar shows, at 0.5 half of it does.
    auto* bar = Widget(*loadingPanel, "LoadingBar", {0.5f, 0.5f}, {700, 28}, {0, 10})->AddComponent<engine::Image>();
    bar->color = palette::kPink;
    bar->type = engine::Image::Type::Filled;
    bar->set_fillAmount(0.0f);
    engine::Text* percentage = Label(*loadingPanel, "LoadingPercentage", "Loading...", {700, 40}, {0, -35}, 24);
    // This and the privacy panel's SetActive below use opposite values of the same flag, so
    // exactly one panel is showing when the scene opens. Any stored value other than 1 counts as
    // not accepted and brings up the prompt.
    loadingPanel->SetActive(accepted);

    GameObject* privacyPanel = Widget(*canvas, "PrivacyPanel", {0.5f, 0.5f}, {760, 240}, {0, -170});
    Panel(*privacyPanel, palette::kPanel);
    Label(*privacyPanel, "Message", "We care about your privacy. Please read and accept our privacy policy to play.",
          {700, 100}, {0, 50}, 24);
    // The two buttons are 240 wide and centred at -140 and 140, so they span -260 to -20 and 20 to
    // 260, leaving 40 between them inside the 760-wide panel.
    engine::Button* accept = MakeButton(*privacyPanel, "AcceptButton", "Accept", {0.5f, 0.5f}, {240, 64}, {-140, -60});
    engine::Button* policy = MakeButton(*privacyPanel, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0.5f}, {240, 64},
                                        {140, -60}, palette::kViolet);
    privacyPanel->SetActive(!accepted);

    // The splash component gets both panels and the bar, since it has to work with whichever panel
    // is showing. It is created after the widgets because its fields point at them, and before the
    // Bind calls because they need it as their target.
    auto* splash = GameObject::Create("SplashScreen")->AddComponent<SplashScreen>();
    splash->loadingPanel = loadingPanel;
    splash->privacyPanel = privacyPanel;
    splash->loadingBar = bar;
    splash->loadingPercantage = percentage;
    // This is a scene name from the config, so it has to match a name that RegisterGame puts on
    // the scene list. A scene renamed there needs the setting changed too.
    splash->sceneToLoad = config.bootNextScene;
    splash->loadDelay = config.bootLoadDelay;
    splash->privacyPolicyUrl = config.privacyPolicyUrl;
    // The methods are given as text, so the compiler does not check them: renaming AcceptPrivacy
    // or VisitPrivacy in SplashScreen means changing the strings here as well. The same holds for
    // the other Bind calls in the menu.
    Bind(*accept, *splash, "AcceptPrivacy");
    Bind(*policy, *splash, "VisitPrivacy");
    AddPadMenus(*canvas, {loadingPanel, privacyPanel});

    GameObject::Create("SystemManager")->AddComponent<SystemManager>();

    // Kept across scene loads, so the component goes on living after the boot scene has been
    // replaced.
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<LabAnalytics>();
    engine::DontDestroyOnLoad(analytics);

    BuildRunServices(config);

    // The prefab is found by its registered name, so RegisterGame must have run before this. The
    // copy is then given the plain name explicitly, which lets it be looked up as SoundManager.
    engine::Instantiate("SoundManager")->set_name("SoundManager");
}

// One quality choice in the settings panel: a button with its check mark; returns the mark.
GameObject* QualityButton(GameObject& panel, MainMenu_Manager& menu, const char* name, const char* text, int quality,
                          float x) {
    // The buttons are 180 wide and the three callers place them at -200, 0 and 200, which leaves
    // 20 between neighbours. The mark is a child of the button, in its top-right corner, so it
    // moves and hides with it.
    engine::Button* button = MakeButton(panel, name, text, {0.5f, 0.5f}, {180, 60}, {x, 40}, palette::kViolet);
    // The quality number is stored with the binding and handed to GraphicQualitySelection on each
    // click, so one method serves all three buttons.
    Bind(*button, menu, "GraphicQualitySelection", quality);
    GameObject* check = Widget(button->gameObject(), "Check", {1.0f, 1.0f}, {26, 26}, {-6, -6});
    // The mark lies on top of the button, so it must not take raycasts; otherwise a click on that
    // corner would hit the mark and not the button.
    Panel(*check, palette::kCyan)->raycastTarget = false;
    return check;
}

void BuildMainMenu(const GameConfig& config) {
    // The menu makes its own sound manager, so it has one even when it is opened without going
    // through the boot scene.
    engine::Instantiate("SoundManager")->set_name("SoundManager");

    // The manager is created before any widget, because the code below binds buttons to it and
    // stores the labels, check marks and panels in its fields as they are made.
    GameObject* managerObject = GameObject::Create("MainMenuManager");
    auto* menu = managerObject->AddComponent<MainMenu_Manager>();
    menu->initalCoins = config.menuInitialCoins;
    menu->loadDelay = config.menuLoadDelay;
    menu->links = LinksFrom(config);

    BuildCityBackdrop(0x5eed);
    GameObject* canvas = MakeCanvas("Canvas");
    // A veil, not a wall: the city shows through behind the menu.
    engine::Color veil = palette::kNight;
    // veil is a copy, so the shared palette colour keeps its own alpha. At 0.45 the dark layer
    // lets a little over half of the city's brightness through.
    veil.a = 0.45f;
    Panel(*Fill(*canvas, "Background"), veil)->raycastTarget = false;
    // The menu keeps a margin of at least 24 units to every edge of every window shape: the title
    // hangs from the top, the cash from the top-right corner, the buttons from the middle (they fit
    // the shortest canvas, 623 units high in a 21:9 window, with the title above them).
    GameObject* title = Widget(*canvas, "TitleBox", {0.5f, 1.0f}, {760, 90}, {0, -24});
    Label(*title, "Title", "NEON SPRAWL", {760, 90}, {0, 0}, 64, palette::kText, true);

    GameObject* cash = Widget(*canvas, "CashPanel", {1.0f, 1.0f}, {240, 56}, {-24, -24});
    Panel(*cash, palette::kPanel);
    Panel(*Widget(*cash, "CashIcon", {0.0f, 0.5f}, {36, 36}, {30, 0}), palette::kCyan)->raycastTarget = false;
    menu->coinAmountText = Label(*cash, "CashText", "0", {170, 50}, {25, 0}, 28, palette::kText, true);

    // One row for each menu button: the object's name, the caption the player sees, and the
    // MainMenu_Manager method it calls. Caption and method can differ: Customise calls Game and
    // Settings calls Setting, so look at the last column to find what a button does.
    struct Entry {
        const char* name;
        const char* text;
        const char* operation;
    };
    const Entry entries[] = {
        {"PlayButton", "Play", "Play"},
        {"CustomiseButton", "Customise", "Game"},
        {"SettingsButton", "Settings", "Setting"},
        {"RateUsButton", "Rate us", "RateUs"},
        {"MoreGamesButton", "More games", "MoreGames"},
        {"PrivacyPolicyButton", "Privacy policy", "PrivacyPolicy"},
        {"ExitButton", "Exit", "ExitGame"},
    };
    // In the shortest canvas, 623 high, the middle is 311.5 from each edge. The title ends 24 + 90
    // below the top, at 197.5 above the middle, while the Play button's top is at -50 + 180 + 32 =
    // 162, so 35.5 stays free between them.
    GameObject* buttons = Widget(*canvas, "MenuButtons", {0.5f, 0.5f}, {360, 430}, {0, -50});
    float y = 180;
    for (const Entry& e : entries) {
        // Wrapping the name in std::string compares the characters; == between two char pointers
        // would compare addresses.
        const bool primary = std::string(e.name) == "PlayButton";
        engine::Button* b = MakeButton(*buttons, e.name, e.text, {0.5f, 0.5f}, {320, primary ? 64.0f : 48.0f}, {0, y},
                                       primary ? palette::kPink : palette::kViolet);
        Bind(*b, *menu, e.operation);
        // Play is 64 high and the others 48, so the step after Play is larger to keep the gap at
        // 8. The centres run 180, 116, 60, 4, -52, -108, -164: Play ends at 148 and Customise
        // starts at 140. The last button ends at -188, inside the box's 215 below its middle; one
        // more would end at -244 and leave the box.
        y -= primary ? 64 : 56;
    }

    // Over a shade that covers the menu and takes its taps; then the panel's face.
    GameObject* settings = Widget(*canvas, "SettingPanel", {0.5f, 0.5f}, {720, 400});
    // Much larger than the 720 by 400 panel, so it reaches past the edges of the window while
    // being centred on the panel. As a child of the panel it appears and goes away with it.
    Panel(*Widget(*settings, "Shade", {0.5f, 0.5f}, {20000, 20000}), {0, 0, 0, 0.75f});
    engine::Color solid = palette::kPanel;
    solid.a = 1.0f;  // the menu buttons must not show through the settings
    Panel(*Fill(*settings, "Face"), solid);
    Label(*settings, "Title", "SETTINGS", {600, 60}, {0, 150}, 40, palette::kText, true);
    Label(*settings, "QualityLabel", "Graphics", {600, 40}, {0, 95}, 24);
    // The last two numbers are the quality level passed to GraphicQualitySelection, 0 to 2 from
    // low to high, and the button's x. Each returned mark goes into the manager field of the same
    // level; swapping two of them would tick the wrong button.
    menu->lowGraphicCheck = QualityButton(*settings, *menu, "LowButton", "Low", 0, -200);
    menu->medGraphicCheck = QualityButton(*settings, *menu, "MediumButton", "Medium", 1, 0);
    menu->highGraphicCheck = QualityButton(*settings, *menu, "HighButton", "High", 2, 200);
    engine::Button* sound = MakeButton(*settings, "SoundButton", "Sound", {0.5f, 0.5f}, {220, 60}, {0, -50},
                                       palette::kViolet);
    Bind(*sound, *menu, "SoundOnOff");
    // Built like the marks in QualityButton, but the button passes no value: SoundOnOff is a
    // single method for both directions, and this mark is what the manager has to show the state
    // with.
    GameObject* soundCheck = Widget(sound->gameObject(), "Check", {1.0f, 1.0f}, {26, 26}, {-6, -6});
    Panel(*soundCheck, palette::kCyan)->raycastTarget = false;
    menu->soundCheckImage = soundCheck;
    Bind(*MakeButton(*settings, "CloseButton", "Close", {0.5f, 0.5f}, {200, 56}, {0, -140}), *menu, "CloseSetting");
    // Hidden only after its contents are built and bound, so the menu opens with the panel closed
    // and ready to be shown.
    settings->SetActive(false);
    menu->settingPanel = settings;

    // Last in the canvas, so it covers the menu while a scene loads.
    GameObject* loading = Fill(*canvas, "LoadingPanel");
    Panel(*loading, palette::kNight);
    Label(*loading, "Label", "Loading...", {600, 60}, {0, 40}, 36, palette::kText, true);
    Panel(*Widget(*loading, "LoadingBarBack", {0.5f, 0.5f}, {700, 28}, {0, -30}), palette::kPanel);
    // Same arrangement as the boot scene's bar: the Filled image lies exactly over its back and
    // starts empty.
    auto* bar = Widget(*loading, "LoadingBar", {0.5f, 0.5f}, {700, 28}, {0, -30})->AddComponent<engine::Image>();
    bar->color = palette::kPink;
    bar->type = engine::Image::Type::Filled;
    bar->set_fillAmount(0.0f);
    loading->SetActive(false);
    menu->loadingPanel = loading;
    menu->loadingBar = bar;
    // The panels are listed from front to back: the loading screen covers the settings, which
    // cover the buttons. A new panel belongs at the place that matches its depth in the canvas.
    AddPadMenus(*canvas, {loading, settings, buttons});
}

// The three singleton scenes differ in how many probes exist when the caller looks for one: two
// here, one in the next, none in the last. The probes are created before the caller, so they are
// already there when it starts.
void BuildSingletonPair() {
    GameObject::Create("ProbeA")->AddComponent<SingletonProbe>();
    GameObject::Create("ProbeB")->AddComponent<SingletonProbe>();
    GameObject::Create("Caller")->AddComponent<SingletonCaller>();
}

// The ordinary case of the three, with a single probe for the caller to find.
void BuildSingletonOne() {
    GameObject::Create("Probe")->AddComponent<SingletonProbe>();
    GameObject::Create("Caller")->AddComponent<SingletonCaller>();
}

// The probe is the only object created here: this scene adds no canvas, camera or ad layer of its
// own.
void BuildRewardProbe() { GameObject::Create("RewardProbe")->AddComponent<RewardProbe>(); }

void BuildAdsSdkProbe() { GameObject::Create("AdsSdkProbe")->AddComponent<AdsSdkProbe>(); }

// With no probe in the scene, the caller meets the empty case.
void BuildSingletonNone() { GameObject::Create("Caller")->AddComponent<SingletonCaller>(); }

}  // namespace

// Naming a class in TypeOf is enough to make it known; the results are not used. A new component
// that scripts look up by name needs a line here, or it stays unknown until something else first
// uses it. The list also contains one call that does more, InstallVehicleImpacts, which has to
// come before any vehicle is built from a model.
void RegisterTypes() {
    engine::TypeOf<BackdropOrbit>();
    engine::TypeOf<EightWayProbe>();
    engine::TypeOf<game::krHealthController>();
    engine::TypeOf<game::krThirdPersonController>();
    engine::TypeOf<game::krShooterMeleeInput>();
    engine::TypeOf<game::krLadderAction>();
    engine::TypeOf<game::krTriggerLadderAction>();
    engine::TypeOf<game::krThirdPersonCamera>();
    engine::TypeOf<game::krDrawHideShooterWeapons>();
    engine::TypeOf<game::krShooterWeapon>();
    engine::TypeOf<game::krSimpleHolder>();
    engine::TypeOf<game::krEquipAreaControl>();
    engine::TypeOf<game::krSimpleFollowTopDown>();
    engine::TypeOf<platform::character::ShooterManager>();
    engine::TypeOf<platform::character::MeleeManager>();
    engine::TypeOf<platform::character::EquipArea>();
    engine::TypeOf<platform::character::ItemSlot>();
    engine::TypeOf<platform::character::Parachute>();
    engine::TypeOf<FemaleModel>();
    engine::TypeOf<PlayerProbe>();
    engine::TypeOf<PlayerStatusBars>();
    engine::TypeOf<game::HudCurtain>();
    engine::TypeOf<game::HideAfterRealSeconds>();
    engine::TypeOf<MissionBriefing>();
    engine::TypeOf<GarageButtonsHandOver>();
    engine::TypeOf<HitFeedback>();
    engine::TypeOf<TargetDummy>();
    engine::TypeOf<WardrobePair>();
    // Engine classes are listed beside the game's own, so scripts can name both in the same way.
    engine::TypeOf<engine::Transform>();
    engine::TypeOf<engine::AudioSource>();
    engine::TypeOf<engine::Image>();
    engine::TypeOf<engine::Text>();
    engine::TypeOf<SoundManager>();
    engine::TypeOf<InterfaceSounds>();
    engine::TypeOf<ActionSoundEmitter>();
    engine::TypeOf<WorldSound>();
    engine::TypeOf<engine::ListenerPoint>();
    engine::TypeOf<SplashScreen>();
    engine::TypeOf<SystemManager>();
    engine::TypeOf<LabAnalytics>();
    engine::TypeOf<MainMenu_Manager>();
    // Character selection: the wardrobe, its item buttons and the reward shop.
    engine::TypeOf<CharacterSelectionManager>();
    engine::TypeOf<ItemPurchaseScript>();
    engine::TypeOf<ItemPurchaseScriptGPT>();
    engine::TypeOf<ShopHandler>();
    engine::TypeOf<DragTurner>();
    engine::TypeOf<AdsManager>();
    // The ad layer around the manager.
    engine::TypeOf<AdsConfigLoader>();
    // Both platform variants are registered without a platform switch, so either name can be
    // looked up in any build.
    engine::TypeOf<AdsConfigAndroid>();
    engine::TypeOf<AdsConfigIOS>();
    engine::TypeOf<NativeAdsManager>();
    engine::TypeOf<NativeAdsController>();
    engine::TypeOf<InHouseAdsController>();
    engine::TypeOf<InHouseManager>();
    engine::TypeOf<TestAdsScript>();
    engine::TypeOf<PopupView>();
    engine::TypeOf<AppNotification>();
    engine::TypeOf<NotificationController>();
    engine::TypeOf<engine::Button>();
    engine::TypeOf<engine::Canvas>();
    engine::TypeOf<engine::RectTransform>();
    // The probes of the QA scenes are registered in every build, just as RegisterGame adds those
    // scenes without a build switch.
    engine::TypeOf<SingletonProbe>();
    engine::TypeOf<SingletonCaller>();
    engine::TypeOf<RewardProbe>();
    engine::TypeOf<AdsSdkProbe>();
    // The ad networks' adapters.
    engine::TypeOf<GoogleAdsManager>();
    engine::TypeOf<MaxAdsManager>();
    engine::TypeOf<LevelPlayAdsManager>();
    // Driving: cars and bikes.
    engine::TypeOf<engine::RaycastVehicle>();
    engine::TypeOf<platform::vehicles::VehicleController>();
    engine::TypeOf<platform::vehicles::CarController>();
    engine::TypeOf<platform::vehicles::BikeController>();
    engine::TypeOf<platform::vehicles::CarComponents>();
    engine::TypeOf<platform::vehicles::EngineSound>();
    engine::TypeOf<game::VehicleImpact>();
    // Every vehicle built from a model from now on hurts the people it runs into.
    game::InstallVehicleImpacts();
    // Every class of the game's own layers, so a script may name one before any instance exists.
    engine::TypeOf<GameManager>();
    engine::TypeOf<game::CustomizationManager>();
    engine::TypeOf<game::Keypad>();
    engine::TypeOf<game::VehicleSpawnPoints>();
    engine::TypeOf<UIManager>();
    engine::TypeOf<LevelsManager>();
    engine::TypeOf<Level>();
    engine::TypeOf<TimelineManager>();
    engine::TypeOf<TimelineController>();
    engine::TypeOf<TimelineEvents>();
    engine::TypeOf<TutorialManager>();
    engine::TypeOf<OnEnableEvent>();
    engine::TypeOf<EnableDisableEvents>();
    engine::TypeOf<TriggerEvent>();
    engine::TypeOf<DestroyThisObject>();
    engine::TypeOf<CameraPostions>();
    engine::TypeOf<game::krCharacter>();
    engine::TypeOf<game::krThirdPersonMotor>();
    engine::TypeOf<game::krThirdPersonMotorExtension>();
    engine::TypeOf<game::krThirdPersonAnimator>();
    engine::TypeOf<game::krAnimatorParameters>();
    engine::TypeOf<game::krThirdPersonInput>();
    engine::TypeOf<game::krMeleeCombatInput>();
    engine::TypeOf<game::krGenericAction>();
    engine::TypeOf<game::krAIMotor>();
    engine::TypeOf<game::krControlAI>();
    engine::TypeOf<game::krControlAICombat>();
    engine::TypeOf<game::krControlAIShooter>();
    engine::TypeOf<game::krControlAIMelee>();
    engine::TypeOf<game::krAIShooterManager>();
    engine::TypeOf<game::krAICompanion>();
    engine::TypeOf<game::krAIHeadtrack>();
    engine::TypeOf<game::krTime>();
    engine::TypeOf<game::EightWayTypeExtension>();
    engine::TypeOf<game::krAudioPlayer>();
    engine::TypeOf<game::krAudioClipPlayer>();
    engine::TypeOf<game::krAudioClipListPlayer>();
    engine::TypeOf<game::krParentTrigger>();
    engine::TypeOf<game::krScrollRect>();
    engine::TypeOf<game::krRemoveParent>();
    engine::TypeOf<game::krResetParticleLoop>();
    engine::TypeOf<game::krGizmo>();
    engine::TypeOf<AIManager>();
    engine::TypeOf<AIDeath>();
    engine::TypeOf<AISpawner>();
    engine::TypeOf<DestroyObject>();
    engine::TypeOf<EnableDistanceBaseAI>();
    engine::TypeOf<DamageIndicator>();
    engine::TypeOf<PlayerFOV>();
    engine::TypeOf<GangCrew>();
    engine::TypeOf<MoveTowardAi>();
    engine::TypeOf<Gangstergroup>();
    engine::TypeOf<TrafficTrigger>();
    engine::TypeOf<IndoorCheck>();
    engine::TypeOf<OnBecomeVisible>();
    engine::TypeOf<HitDetection>();
    engine::TypeOf<TrackManager>();
    engine::TypeOf<Checkpoint>();
    engine::TypeOf<LineRendererShader>();
    engine::TypeOf<platform::track::WaypointTrigger>();
    engine::TypeOf<PursuitCarLook>();
    engine::TypeOf<PursuitProbe>();
    engine::TypeOf<RaceProbe>();
    engine::TypeOf<NativeRateUS>();
    // This one is a data asset, made with Assets::Create in BuildRunServices, and not a component
    // on an object.
    engine::TypeOf<AppNotifications>();
    engine::TypeOf<game::controls::PointerCapture>();
    engine::TypeOf<game::controls::PauseKey>();
    engine::TypeOf<game::controls::OpeningClickGuard>();
    engine::TypeOf<game::controls::ControlsPage>();
    engine::TypeOf<game::controls::PlayerControls>();
    engine::TypeOf<game::controls::TouchControlsVisibility>();
    engine::TypeOf<game::controls::ModalPanel>();
    engine::TypeOf<game::controls::KeyPressesButton>();
    engine::TypeOf<game::controls::BindingHint>();
    engine::TypeOf<game::controls::PadMenuNavigation>();
    // The jet pack.
    engine::TypeOf<game::DroneMovementScript>();
    engine::TypeOf<game::DroneMovement>();
    engine::TypeOf<game::DroneCamera>();
    engine::TypeOf<game::Profile>();
    engine::TypeOf<game::JetManager>();
    engine::TypeOf<game::JetPackKeys>();
    engine::TypeOf<game::ExhaustFlicker>();
    // Getting in and out, driving, the vehicle camera and the helicopter.
    engine::TypeOf<GameControl>();
    engine::TypeOf<HellicopterManager>();
    engine::TypeOf<UIGameController>();
    engine::TypeOf<RotateObject>();
    engine::TypeOf<Gyro>();
    engine::TypeOf<DrivingControls>();
    engine::TypeOf<DrivingHud>();
    engine::TypeOf<HelicopterPilot>();
    engine::TypeOf<FadeScreen>();
    engine::TypeOf<DrivingProbe>();
    engine::TypeOf<platform::vehicles::VehicleEntry>();
    engine::TypeOf<platform::vehicles::VehicleCamera>();
    engine::TypeOf<platform::vehicles::HelicopterController>();
    // The traffic: roads, drivers and the controller.
    engine::TypeOf<platform::vehicles::TrafficController>();
    engine::TypeOf<platform::vehicles::RoadNetwork>();
    engine::TypeOf<platform::vehicles::AiDriver>();
}

// Everything a scene function relies on is set up before the first scene is added: types, prefabs,
// the dialog canvas and the ad overlay. No scene is built here; the functions on the list do that
// when their scene loads.
void RegisterGame(engine::Runtime& runtime, const GameConfig& config) {
    RegisterTypes();
    // The scene functions ask for this prefab by name, so the string must stay the same as the one
    // they pass to Instantiate.
    engine::Prefabs::Register("SoundManager", BuildSoundManager);
    // The notification package's settings object; its defaults are all the desktop needs.
    engine::Prefabs::Register("NotificationsTemplate", [](GameObject&) {});
    platform::dialogs::InstallDialogCanvas();
    // The simulated ad networks' test ads and banners, drawn over the game.
    platform::ads_sdk::InstallAdOverlay(runtime);
    // A runtime that already has scenes keeps its list, so a second call does not add every scene
    // twice. The steps above still run on each call. The test is for any scene at all, so a caller
    // that adds one of its own first gets none of the scenes below.
    if (runtime.buildListSize() > 0) return;
    // The config is captured by value because the function runs later, when the caller's object
    // may be gone; capturing the reference would leave it dangling. Boot and the main menu each
    // hold their own copy, so changes the caller makes afterwards do not reach them.
    runtime.AddScene(kBootScene, [config](engine::Scene&) { BuildBoot(config); });
    runtime.AddScene(kMainMenuScene, [config](engine::Scene&) { BuildMainMenu(config); });
    // These scene functions take no config, so the lambda captures nothing.
    runtime.AddScene(kCharacterSelectionScene, [](engine::Scene&) { BuildCharacterSelection(); });
    runtime.AddScene(kGamePlayScene, [](engine::Scene&) { BuildGamePlay(); });
    // The QA scenes go on the same list as the player's scenes, after them, and are named by plain
    // strings rather than constants. Anything that loads one by name must use the exact string.
    runtime.AddScene("QA_SingletonPair", [](engine::Scene&) { BuildSingletonPair(); });
    runtime.AddScene("QA_SingletonOne", [](engine::Scene&) { BuildSingletonOne(); });
    runtime.AddScene("QA_SingletonNone", [](engine::Scene&) { BuildSingletonNone(); });
    runtime.AddScene("QA_Rewarded", [](engine::Scene&) { BuildRewardProbe(); });
    runtime.AddScene("QA_AdsSdk", [](engine::Scene&) { BuildAdsSdkProbe(); });
    // The ad test panel, over the ad layer the boot scene started.
    runtime.AddScene("QA_AdsTest", [](engine::Scene&) { BuildAdTestPanel(); });
    runtime.AddScene("QA_Combat", [](engine::Scene&) {
        GameObject::Create("EightWay")->AddComponent<EightWayProbe>();
        // A combat sound player, for scripts that hand it the game's clips by name.
        GameAudio::Get();
        GameObject* audio = GameObject::Create("CombatAudio");
        // From C++17 on, the right side of an assignment runs first, so the audio source is
        // already on the object when the player is added and then pointed at it.
        audio->AddComponent<game::krAudioClipListPlayer>()->Source = audio->AddComponent<engine::AudioSource>();
    });
    // The seed is fixed, so every load asks the builder for the same city and a check can rely on
    // finding it unchanged.
    runtime.AddScene("QA_City", [](engine::Scene&) { BuildCity(/*seed*/ 7); });
    runtime.AddScene("QA_Player", [](engine::Scene&) { BuildPlayerYard(); });
    runtime.AddScene("QA_Pursuit", [](engine::Scene&) { BuildPursuitYard(); });
    runtime.AddScene("QA_Track", [](engine::Scene&) { BuildTrackYard(); });
    runtime.AddScene("QA_Driving", [](engine::Scene&) { BuildDrivingYard(); });
}

}  // namespace game::scenes
