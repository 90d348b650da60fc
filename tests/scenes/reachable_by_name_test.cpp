// Every class and member the game's design names for the systems built so far is reachable by
// name: scripts, scene wiring and Invoke find them in the type registry once the game has listed
// its types (RegisterTypes), before any instance exists. The table is the design's, class by class;
// a name missing from the registry is a member no script or button can reach.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "scenes/game_scenes.h"

namespace game::scenes {
namespace {

// Compares a table of type and member names with the type registry, first for presence and then
// for whether the operations can be called with written arguments. Each row of kDesign is plain
// text that Words splits into single names, and both tests walk the rows in order after calling
// RegisterTypes. Presence accepts a field or an operation, while the argument test looks at
// operations alone and at each of their overloads. Failures are gathered in a list and asserted
// once at the end, so a single run shows all of them. Only type descriptions are read; the tests
// create no instance.
struct Named {
    // The registry is asked for exactly this text, so the spelling here has to be the registered
    // one, odd spellings included. Changing a letter in the table alone makes the tests look for a
    // different name; a rename has to be made in the registration and here together.
    const char* type;
    // Long lists are written as several adjacent literals, which the compiler joins with nothing
    // in between. Each piece but the last must therefore end in a blank. Without the one after
    // VisitPrivacy in the first row, the joined text would hold the single word
    // VisitPrivacyLoadSceneAsync, and the test would report that instead of checking the two real
    // names.
    const char* members;  // blank-separated: fields, properties, statics, events and operations
};

// The order of the rows, and of the names within a row, affects nothing but the order of the
// failure report. Case matters: some types list instance and others Instance, and each is looked
// up as it stands. A new class needs one row with its members; a name that is not listed here is
// not checked by either test.
const Named kDesign[] = {
    // Scene singletons and boot
    {"SplashScreen",
     "loadingPanel privacyPanel loadingBar loadingPercantage sceneToLoad loadDelay isLoad AcceptPrivacy VisitPrivacy "
     "LoadSceneAsync"},
    {"SystemManager", "UnloadUnusedAsset"},
    // Main menu and levels
    {"MainMenu_Manager",
     "initalCoins loadDelay loadingBar loadingPanel settingPanel coinAmountText lowGraphicCheck medGraphicCheck "
     "highGraphicCheck soundCheckImage isSound CoinsAmountText SetInitalCoin Play Game Loading Setting SoundOnOff "
     "GraphicQualitySelection PrivacyPolicy RateUs MoreGames ShowInterstitialAd ExitGame"},
    {"LevelsManager",
     "selectedLevel unlockedLevel Levels Levels_TUT cameraCall levelFail_CompleteStatusEvent levelCompleteDialoug "
     "levelFailedDialoug next"},
    {"Level",
     "PlayerInitPosition LevelReward OnInitDelayTimer OnCompleteDelayTimer OnInit OnComplete OnFailed totalEnemy "
     "killedEnemy Init OnLevelInit KilledEnemy"},
    // Gameplay session
    {"GameManager",
     "homeScene cheatCodeNumber cheatCodeList cars helicopter bikes tractors otherVehicles shirts pents caps hairs "
     "shoes watches masks glasses gloves helmets bags capHairs femaleLegsMesh Droneobject playerAnimator playerPhone "
     "environment player spawnPos pausePanel failPanel gunsPanel wastedPanel spawnCar lowGraphicCheck medGraphicCheck "
     "highGraphicCheck soundCheckImage timeLeft counter adsLoadindPanel isPanelOpen isAim mobileButtonClick_Counter "
     "weaponButtonClick_Counter isSound instance CheckPlayerHealth adsLoading showads MobileButtonAd_Condition "
     "WeaponButtonAd_Condition PauseGame ResumeGame RestartGame Home FailPanelEnable FailDelay EnableDisablePhone "
     "OpenClose_GunsPanel UnequipCurrentWeapon Aim DroneUiDisable DroneUiEnable SetPlayerPosition TimeScale "
     "GraphicQualitySelection SoundOnOff"},
    // HUD and phone
    {"UIManager",
     "skyBoxRotationSpeed callingText loadingPanel stars gunsInventoryBtn weaponPanel mobilePanel menuPanel "
     "garagePanel outfitPanel dialPanel shirtsPanel pentPanel capPanel hairPanel shoesPanel watchPanel maskPanel "
     "glassesPanel glovesPanel helmetPanel bagsPanel carsPanel bikesPanel jeepsPanel tractorPanel helicopterPanel "
     "othersPanel policelight missionCompletedPanel isEnable infoObjects playerControl instance infoIcon RotateSkybox "
     "CivilianKilled_Star StreetPoliceKilled_Star PoliceSquadKilling_Star SpecialSquadKilling PoliceLight "
     "Tut_MissionPanels EnablePhone EnableDisableGunsInventory EnableJetPack OpenPhoneMenu SetActiveCustomizationPanel "
     "SetActivePanel OpenGaragePanel OpenDiallerPanel OpenOutfitPanel CarsPanel BikesPanel JeepsPanel TractorsPanel "
     "OthersPanel HelicopterPanel OpenShirtsPanel OpenPentsPanel OpenCapsPanel OpenHairsPanel OpenShoesPanel "
     "OpenWatchPanel OpenMaskPanel OpenGlassesPanel OpenGlovesPanel OpenHelmetPanel OpenBagsPanel SetInactivePanels "
     "MenuBackButton CheckBackState GameplayUI"},
    // Cutscenes and tutorial
    {"TimelineManager", "playableDirector Instance PlayFromTimelines"},
    {"TimelineController",
     "playableDirector skipButton timeLineEvent timelineCmaera CinematicBars isSkipAble Play PlayOneTime skip "
     "SkipTimeline"},
    {"TimelineEvents", "OnTimelineStart OnTimelineEnd"},
    {"TutorialManager", "tutpanels tutpanel targetObject cars setTutComplete"},
    {"OnEnableEvent", "delay loadText adtimeLeft onEnableThis"},
    {"EnableDisableEvents", "onEnable onDisable"},
    {"TriggerEvent", "enterHelicoper_Controller"},
    {"DestroyThisObject", "delay onDestroy CustomDestroy"},
    {"CameraPostions", "target moveSpeed SetTarget"},
    // Music and sound effects
    {"SoundManager",
     "mainMenuSound gamePlaySound buttonClick levelFailed levelComplete UiPopup UIPopInverse musicSource sfxSource "
     "levelFail_CompleteSource count SoundManager_ verifyAudioSources sfxVolume changeVolume playMainMenuSounds "
     "PlayCarMusic OffCarMusic RadioMusic playButtonClickSound playLevelFailedSound playLevelCompleteSound onOpenMenu "
     "onCloseMenu"},
    // Player controller extensions
    {"krHealthController", "onChangeMaxHealth ChangeMaxHealth"},
    {"krCharacter", ""},
    {"krThirdPersonMotor",
     "hoxLockOn IsLockOnAvailable IsLockOnHasTarget JumpFwdCondition AirControl CheckGround ControlCapsuleHeight "
     "ResetStamina RotateToDirection CanExitCrouch HOXCheckFallDamage"},
    {"krThirdPersonMotorExtension", "DeepCopyMovementSpeed"},
    {"krThirdPersonAnimator", "ResetInputAnimatorParameters DeadAnimation"},
    {"krAnimatorParameters",
     "AnimationSpeed HorizontalInput VerticalInput MoveSet_ID HorizontalVelocity IgnoreFalling IgnoreGravity "
     "FlipAnimation"},
    {"krThirdPersonController", "ignoreFalling lockGravity IgnoreFalling LockGravity EnableGravity DisableGravity"},
    {"krGenericAction", "CheckForTriggerAction"},
    {"krLadderAction", "useOnlyOnGrounded EnterLadderInput TriggerEnterLadder"},
    {"krTriggerLadderAction", "isStaticEnterMatchTarget enterMatchTargetYOffset"},
    {"krSimpleHolder", "equipOnStart EquipWeaponImmediatly UnequipWeaponImmediatly SetActiveHolder SetActiveWeapon"},
    {"krEquipAreaControl", "area OnOpen OnPickUpItemCallBack"},
    {"krShooterWeapon",
     "useIkOnCrawlingIdle useIkOnCrawlingFree useIkOnCrawlingStrafe useIkOnFlyingIdle useIkOnFlyingFree "
     "useIkOnFlyingStrafe"},
    {"krThirdPersonCamera", "_instance Instance"},
    {"krSimpleFollowTopDown", "cameraZoomInput zoomSpeed height target CameraZoomInput"},
    // AI controller extensions
    {"krAIMotor", "onUpdate onAnimatorMove onLateUpdate UpdateAI"},
    {"krControlAI",
     "debugMode ragdoll SetUseNavMeshAgent GetDetectionLayerMask GetDetectionTags GetObstacleLayerMask IsRagdolled"},
    {"krControlAICombat", ""},
    {"krControlAIShooter",
     "oldMinTimeShooting oldMaxTimeShooting oldMinShotWaiting oldMaxShotWaiting UpdateShooterAnimator CheckCanAiming "
     "ChangeShootingFrequency RestoreShootingFrequency"},
    {"krControlAIMelee", ""},
    {"krAIShooterManager", "Init"},
    {"krAICompanion", ""},
    {"krAIHeadtrack", ""},
    // Small utilities
    {"krTime",
     "UseUnscaledTime IsUnscaledTime timeScale deltaTime smoothDeltaTime fixedDeltaTime time SetMotionTimeScale "
     "ResetMotionTimeScale GetNormalizedTime"},
    {"krAudioPlayer", "Source volume pitchRange loop IsPlaying Play StopAudio"},
    {"krAudioClipPlayer", "clip Play"},
    {"krAudioClipListPlayer", "audioClipList Play PlayRandom"},
    {"krParentTrigger", "trigger"},
    {"krScrollRect", "useDrag"},
    {"krRemoveParent", "OnRemoved RemoveParent"},
    {"krResetParticleLoop", "particleSystems particleCount ResetParticleLoop"},
    {"krGizmo", "gizmoType color radius"},
    {"EightWayTypeExtension", "Get8WayType Translate8WayType ClampInput"},
    // Player input extensions
    {"krThirdPersonInput", "JumpInput RollConditions"},
    {"krMeleeCombatInput", "LockMeleeInput InputHandle MeleeAttackConditions"},
    {"krShooterMeleeInput", "LockShooterInput InputHandle UpdateCameraStates"},
    {"krDrawHideShooterWeapons", "DrawShooterWeaponImmediateConditions"},
    // Spawning and population control
    {"AIManager",
     "countAIDeath countPoliceDeath player carPoliceAI GangsterAi_Character policeCar gangsterCar countPoliceCars "
     "instance CivillianAIKillCondition PoliceAIKillCondition SpawnSinglePoliceCar SpawnGangsterGroup"},
    {"AIDeath", "bodyMesh OnAiDeath OnPoliceDeath OnGangsterDeath DisableCurrentAIPlayer"},
    {"AISpawner",
     "instance aiTemplates spawnRadius player maxEnemies currentEnemies enemyContainer repeating minSpawnRadius "
     "canHideCursor policeSpawned SPawnEnemySelf SpawnEnemies SpawnAI FindValidSpawnPoint GetRandomAITemplate "
     "DestroyAllEnemies"},
    {"DestroyObject", "clearDistance myRoot myBody human vehicle DestroyThis"},
    {"EnableDistanceBaseAI", "targetTag activationDistance taggedObjects"},
    // Police and gang pursuit
    {"MoveTowardAi",
     "player spawnPos desiredStoppingDistance slowdownDistance maxSpeed enemyContainer agent destination "
     "countPoliceCars isStopped instance car vc av cc dg colliderBody rb StoppingDistance SpawnPolice "
     "EnableDisableCarComponents DestroyAllEnemies"},
    {"Gangstergroup",
     "player spawnPos desiredStoppingDistance slowdownDistance maxSpeed enemyContainer agent destination isStopped "
     "instance car vc av cc dg colliderBody rb StoppingDistance SpawnGangster EnableDisableCarComponents "
     "DestroyAllEnemies"},
    {"TrafficTrigger", "traffic"},
    {"IndoorCheck", "isIndoorCheck"},
    {"HitDetection", "detectionLayers"},
    // Damage direction indicator and field of view
    {"DamageIndicator",
     "indicator player useDirection aiObjects indicatorDistance GetClosestAI CalculateIndicatorAngle "
     "UpdateIndicatorPosition"},
    {"PlayerFOV", "targetTag detectionRadius aiGroupObjects"},
    // Race track and checkpoints
    {"TrackManager",
     "waypointCounter waypointArray inactiveWaypointColor nextWaypointColor activeWaypointColor lightRange "
     "waypointSound bestLapTime lapTime myMethod bestLapTime_UI lapTime_UI waypointTemplate onTrackManagerFinished "
     "FindWayPoints DisableTriggers PassedThroughThisPoint ActivateNextWayPoint ActivateSecondNextWayPoint "
     "DeactivateCurrentWayPoint LapTimerMethod LightRangeUpdate WaypointSoundLevel CreateWaypoint"},
    {"Checkpoint", "CheckpointActivated"},
    {"LineRendererShader", "description mainCamera render"},
    // Ad service interface
    {"AdsManager",
     "Instance Disable isRewardedON isBannerON isNativeBannerON isAppOpenON AdsRemoved CrossPromoRemoved Init ShowAds "
     "ShowRewardedAds ShowBanner ShowCollapsibleBanner ShowNativeAd ShowAppOpenAd RemoveAds RemoveCrossPromo RateUs "
     "MoreGames OpenPrivacyPolicy"},
    // Analytics
    {"LabAnalytics", "Instance LogEvent CrashlyticsEvent Filter InitCrashlytics OnTokenReceived OnMessageReceived"},
    // Pop-ups and notifications
    {"PopupView",
     "Instance internet OnMessagePopUp OnRatePopUp OnUpdatePopUp OnRateUSPopupComplete OnMessagePopupComplete "
     "OnDialogPopupComplete"},
    {"NativeRateUS", "title message yesButton noButton appLink SetUrlString init"},
    {"AppNotification", "messeges messege index_ NotificationTime"},
    {"AppNotifications", "Notifications"},
    {"NotificationController", "NotificationsTemplate DelayInRequest"},
    // The jet pack: flight model, its controls, camera and putting it on
    {"DroneMovement",
     "dash dashparticles _profileIndex profiles inputEditorSelection idle animatedObject mobile_turned_on "
     "joystick_turned_on mainCamera droneObject velocity maxForwardSpeed maxSidewaySpeed slowDownTime "
     "droneSoundAmplifier upForce forceUpHover forceDownHover sideMovementAmount movementForwardSpeed wantedSideTilt "
     "currentYRotation rotationAmount tiltMovementSpeed tiltNoMovementSpeed wantedForwardTilt ourDrone "
     "FlightRecorderOverride customFeed droneSound velocityToSmoothDampToZero mouseScrollWheelAmount wantedHeight "
     "currentHeight heightVelocity tiltAmountSideways tiltVelocitySideways wantedYRotation rotationYVelocity "
     "tiltAmountForward tiltVelocityForward W S A D I K J L Vertical_W Vertical_S Horizontal_A Horizontal_D Vertical_I "
     "Vertical_K Horizontal_J Horizontal_L left_analog_x left_analog_y right_analog_x right_analog_y downButton "
     "upButton analogUpDownMovement left_analog_y_movement left_analog_x_movement right_analog_y_movement "
     "right_analog_x_movement forward_button_texture backward_button_texture leftward_button_texture "
     "rightward_button_texture upwards_button_texture downwards_button_texture forward backward rightward leftward "
     "upward downward rotateRightward rotateLeftward barrelRollRight barrelRollLeft swingLeft swingRight "
     "joystick_barrelRollRight joystick_barrelRollLeft joystick_swingLeft joystick_swingRight customFeed_forward "
     "customFeed_backward customFeed_leftward customFeed_rightward customFeed_upward customFeed_downward "
     "customFeed_rotateLeft customFeed_rotateRight wRect sRect aRect dRect iRect jRect kRect lRect myTouchPosition "
     "GetVelocity ClampingSpeedValues MovementUpDown MovementLeftRight Rotation MovementForward "
     "BasicDroneHoverAndRotation RotationUpdateLoop_TrickRotation Animations DroneSound DashHandling dashwait "
     "Twirl_left_Method Twirl_right_Method Left_Passage Right_Passage ResetDroneObjectRotation SetStartingRotation "
     "FindDroneSoundComponent FindMainCamera SettingControllerToInputSettings "
     "CameraCorrectPickAndTranslatingInputToWSAD Left_Analog_Y_Translation Left_Analog_X_Translation "
     "Right_Analog_Y_Translation Right_Analog_X_Translation Joystick_Input_Sensitivity_Calculation "
     "Left_Analog_Y_Movement Left_Analog_X_Movement Right_Analog_Y_Movement Right_Analog_X_Movement "
     "Input_Mobile_Sensitvity_Calculation CustomInputFeed TouchCalculations CheckingIfInside"},
    {"DroneMovementScript", "idle upForce currentYRotation DashHandling"},
    {"DroneCamera", "pickedMyDrone ourDrone firstPersonView distance"},
    {"Profile",
     "maxForwardSpeed maxSidewaySpeed slowDownTime forceUpHover forceDownHover sideMovementSpeed movementForwardSpeed "
     "rotationAmount tiltMovementSpeed tiltNoMovementSpeed wantedForwardTilt wantedSideTilt droneSoundAmplifier"},
    {"JetManager",
     "inJet camera _player jetAnimator playerAnimator parachuteBtn tpInput btns particles instance "
     "jetEnable JetIn JetOut"},
    // Vehicle entry, exit and camera switching
    {"GameControl",
     "manager accelFwd accelBack steerAmount shift brake driving jump lensFlare reverselensFlare controlMode "
     "getInVehicle playerTPSCamera cameraVehicle player vehicleCamera drivingTimer VehicleAccelForward "
     "VehicleAccelBack VehicleSteer VehicleHandBrake VehicleShift Jumping GetInVehicle GetOutVehicle CameraSwitch"},
    {"HellicopterManager",
     "playerBody playerUI tpsPlayerCamera helicopterController_UI fadeInScreen instance EnterHelicopter "
     "ExitFromHelicopter SetPlayerObjectsActive SetHelicopterObjectsActive"},
    {"UIGameController", "helicopterParent runtime TurnOnHelicopterEngine TurnOffHelicopterEngine DestroyHelicopter"},
    {"RotateObject", "touchPosition rotationY rotationSpeed Rotate"},
    {"Gyro", "shiftModofier"},
    {"VehicleCamera", "switchViews switchIndex"},
    {"VehicleEntry", "onEnter onExit"},
    {"HelicopterController", "helicopterCamera dropPoint"},
};

// Extraction with >> skips whitespace of any length, so the blank at the end of a literal or a
// doubled one adds no empty name. The loop ends when no further word can be read. Text without
// words gives an empty vector, and for such a row only the registration of the type itself is
// checked.
std::vector<std::string> Words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Either lookup is enough, and the result does not tell which of them matched. That suits the
// presence test, where a row mixes fields and operations without marking them. The argument test
// needs the overloads themselves and so calls FindOperations directly.
bool Reachable(const engine::TypeInfo& type, const std::string& member) {
    return type.FindField(member) || type.FindOperations(member);
}

TEST(ReachableByName, EveryClassAndMemberOfTheDesignIsRegistered) {
    // The lookups below find only what has been listed, so this has to come first. Both tests call
    // it because either may be run alone or in another order. When they run in one process it is
    // called twice, so a second call must leave the registry usable.
    RegisterTypes();
    std::vector<std::string> missing;
    for (const Named& named : kDesign) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(named.type);
        // A type that is not registered is reported once, by its bare name, and its members are
        // skipped, since there is no TypeInfo to ask about them. Were SplashScreen unregistered,
        // the report would hold one entry for it and not its ten members as well.
        if (!type) {
            missing.push_back(named.type);
            continue;
        }
        // The vector returned by Words is a temporary, but the range-for binds it directly and
        // keeps it alive until the loop ends. A missing member is recorded with its type in front,
        // as in SystemManager.UnloadUnusedAsset, because names such as player and instance occur
        // in many rows.
        for (const std::string& member : Words(named.members))
            if (!Reachable(*type, member)) missing.push_back(std::string(named.type) + "." + member);
    }
    // Each name brings its own line break and indent, so the list starts on a fresh line after the
    // message's colon. The number printed with it counts entries, and an unregistered type is one
    // entry however many members its row has. It can therefore rise once the type is registered
    // and its members are looked up for the first time.
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " names cannot be reached:" << list;
}

// What a script can write for an argument: a basic value, an object path or asset name, a vector,
// or a comma-separated list of basic values or objects. An operation whose parameter is anything
// else is registered but cannot be called by name.
bool ScriptCanWrite(const engine::ParameterInfo& p) {
    using K = engine::ValueKind;
    // The answer depends on the kind first and, for references, vectors and lists, on one more
    // property of the parameter. The switch looks at the description only; no text is parsed here
    // and no argument is converted.
    switch (p.kind) {
        case K::Bool:
        case K::Int:
        case K::Float:
        case K::Text: return true;
        // The kind alone is not enough for a reference: accepts must be set as well, otherwise the
        // parameter counts as one that no script can fill. The same condition holds below for a
        // list whose elements are references.
        case K::Reference: return static_cast<bool>(p.accepts);
        // Vectors of two or three components pass; any other size, such as four, is refused.
        case K::Vector: return p.vectorSize == 2 || p.vectorSize == 3;
        // A list is judged by its element kind, and the set is narrower than for single values.
        // Text passes as a parameter of its own but not as an element, and lists of vectors or
        // lists of lists are refused too.
        case K::List:
            return p.element == K::Bool || p.element == K::Int || p.element == K::Float ||
                   (p.element == K::Reference && p.accepts);
        // A kind added to ValueKind later lands here and counts as unwritable until it is given a
        // case. The default also keeps the usual compiler warning about an unhandled enumerator
        // quiet, so the argument test is what would bring such a kind to notice, provided an
        // operation in the table uses it.
        default: return false;
    }
}

TEST(ReachableByName, EveryOperationOfTheDesignTakesArgumentsAScriptCanWrite) {
    RegisterTypes();
    std::vector<std::string> unwritable;
    for (const Named& named : kDesign) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(named.type);
        if (!type) continue;  // the test above names it
        for (const std::string& member : Words(named.members)) {
            // The result is null for a name that has no operations, which is the normal case for
            // fields and properties, so such names are passed over without a report. A name that
            // is missing altogether is passed over here too; the presence test is the one that
            // reports it.
            const std::vector<engine::OperationInfo>* overloads = type->FindOperations(member);
            if (!overloads) continue;
            // Each overload is judged by itself, and one that can be written does not excuse
            // another that cannot.
            for (const engine::OperationInfo& op : *overloads) {
                // parameterInfo and parameters describe the same arguments side by side. If their
                // lengths differ, some argument has no matching description, so the overload is
                // reported without looking further. An operation without parameters has two empty
                // lists: ok starts true, the loop does not run and the overload passes.
                bool ok = op.parameterInfo.size() == op.parameters.size();
                // Testing ok in the condition ends the loop at the first parameter that is
                // refused; one is enough to report the overload.
                for (std::size_t i = 0; ok && i < op.parameterInfo.size(); ++i)
                    ok = ScriptCanWrite(op.parameterInfo[i]);
                // The entry reads type, member and number of parameters: a refused VehicleSteer
                // overload with one parameter would appear as GameControl.VehicleSteer/1. The
                // number tells overloads of different lengths apart, while two refused overloads
                // of the same length give two equal entries. It is taken from parameters, so where
                // the two lists differ in length it is that list's length which is shown.
                if (!ok)
                    unwritable.push_back(std::string(named.type) + "." + member + "/" +
                                         std::to_string(op.parameters.size()));
            }
        }
    }
    // The text is put together whether or not anything failed, but the assertion prints it only
    // when the list is not empty.
    std::string list;
    for (const std::string& u : unwritable) list += "\n  " + u;
    EXPECT_TRUE(unwritable.empty()) << list;
}

}  // namespace
}  // namespace game::scenes
