/*
 * Builds the cutscene as one object tree under a root: manager, camera, canvas with bars, title
 * and skip button, then the timeline asset that drives them and the director and controller that
 * run it. The camera, title and skip button start inactive; the asset's tracks switch the first
 * two, and the controller reveals the button. Tracks and controller are given pointers to objects
 * made earlier, so those have to be created first.
 */
#include "game/flow/tutorial/tutorial_cutscene.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/tutorial/cinematic_bars.h"

namespace game {
namespace {

using platform::timeline::Ease;

constexpr double kEnd = kTutorialCutsceneSeconds;
// 7.9 s with the 8 s length. It is derived from the controller's lead-out, so a skip lands exactly
// where the camera clips end, whatever the lead-out is set to.
constexpr double kHandBack = kEnd - TimelineController::kSkipLeadOut;
constexpr double kTitleIn = 1.5, kTitleOut = 4.5;
// Set back from the end by kCinematicBarsSeconds plus 0.1 s, so a closing move of that length is
// over by the hand-back at 7.9 s.
constexpr double kBarsOutAt = kEnd - kCinematicBarsSeconds - 0.1;
constexpr engine::Color kTitleColor{0.98f, 0.18f, 0.62f, 1};
constexpr engine::Color kSkipFace{0.09f, 0.07f, 0.18f, 0.85f};
constexpr engine::Color kSkipText{0.96f, 0.96f, 1.0f, 1};

engine::RectTransform* Rect(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 offset) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->Place(anchor, size, offset);
    return rect;
}

engine::Text* AddText(engine::GameObject& object, const char* text, int size, engine::Color color, bool bold) {
    auto* label = object.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    // The label must not take pointer hits: on the skip button it would lie over the face that
    // should receive the click.
    label->raycastTarget = false;
    return label;
}

}  // namespace

TutorialCutscene BuildTutorialCutscene(engine::Transform& player, engine::GameObject& gameplayCamera) {
    TutorialCutscene out;
    out.root = engine::GameObject::Create("TutorialCutscene");
    engine::Transform& root = out.root->transform();

    out.manager = engine::GameObject::Create("TimelineManager", &root)->AddComponent<TimelineManager>();

    // The flight: from high over the blocks behind the player down to a shoulder view of them.
    const engine::Vector3 feet = player.position();
    const engine::Vector3 forward = player.forward();
    const engine::Vector3 right = player.right();
    const engine::Vector3 lookAt = feet + engine::Vector3::up() * 1.5f;
    // For a player at the origin facing +z, with +x right and +y up, the flight starts at (45, 40,
    // -70) and ends at (1, 3, -6), aimed at (0, 1.5, 0) at both ends.
    const engine::Vector3 from = feet - forward * 70.0f + right * 45.0f + engine::Vector3::up() * 40.0f;
    const engine::Vector3 to = feet - forward * 6.0f + right * 1.0f + engine::Vector3::up() * 3.0f;
    const engine::Quaternion fromLook = engine::Quaternion::LookRotation(lookAt - from);
    const engine::Quaternion toLook = engine::Quaternion::LookRotation(lookAt - to);

    out.cutsceneCamera = engine::GameObject::Create("CutsceneCamera", &root);
    out.cutsceneCamera->AddComponent<engine::Camera>();
    out.cutsceneCamera->transform().set_position(from);
    out.cutsceneCamera->transform().set_rotation(fromLook);
    out.cutsceneCamera->SetActive(false);

    // The screen side: bars, title and the skip button above the HUD.
    engine::GameObject* canvas = engine::GameObject::Create("CutsceneCanvas", &root);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    out.bars = BuildCinematicBars(*canvas);

    engine::GameObject* title = engine::GameObject::Create("Title", &canvas->transform());
    Rect(*title, {0.5f, 0.5f}, {900, 140}, {0, 40});
    out.title = AddText(*title, "Neon Sprawl", 72, kTitleColor, true);
    title->SetActive(false);

    engine::GameObject* skip = engine::GameObject::Create("SkipButton", &canvas->transform());
    // In the lower cinematic bar, at its right end: over the letterbox, never over the picture.
    Rect(*skip, {1, 0}, {160, 56}, {-24, (kCinematicBarHeight - 56) / 2});
    skip->AddComponent<engine::Image>()->color = kSkipFace;
    out.skipButton = skip->AddComponent<engine::Button>();
    engine::GameObject* skipLabel = engine::GameObject::Create("Label", &skip->transform());
    skipLabel->AddComponent<engine::RectTransform>()->Stretch();
    AddText(*skipLabel, "Skip", 28, kSkipText, true);
    skip->SetActive(false);

    // The timeline.
    auto asset = std::make_shared<platform::timeline::TimelineAsset>();
    asset->set_name("TutorialIntro");
    asset->fixedDuration = kEnd;
    // The cut and the glide below share one span, 0 to 7.9 s, so the camera keeps moving for as
    // long as it holds the view.
    asset->AddCameraCutTrack(&gameplayCamera).AddClip(0, kHandBack, out.cutsceneCamera);
    asset->AddTransformTweenTrack(&out.cutsceneCamera->transform())
        .AddClip(0, kHandBack, from, to, fromLook, toLook, Ease::InOut);
    auto& bars = asset->AddAnimatorTrack(out.bars);
    bars.AddClip(0, kBarsOutAt, std::string(kCinematicBarsIn));
    // Begins where the first clip ends and fills the rest up to kEnd. AddClip takes a start and a
    // length, not an end, hence the subtraction; the title below likewise starts at 1.5 s and
    // lasts 3 s.
    bars.AddClip(kBarsOutAt, kEnd - kBarsOutAt, std::string(kCinematicBarsOut));
    asset->AddActivationTrack(title).AddClip(kTitleIn, kTitleOut - kTitleIn);

    engine::GameObject* directorObject = engine::GameObject::Create("CutsceneDirector", &root);
    out.director = directorObject->AddComponent<platform::timeline::PlayableDirector>();
    // Starting is left to the controller, whose PlayOneTime checks the saved flag first.
    out.director->playOnAwake = false;
    out.director->extrapolation = platform::timeline::Extrapolation::None;
    out.director->playableAsset = asset;

    engine::GameObject* controllerObject = engine::GameObject::Create("TimelineController", &root);
    out.controller = controllerObject->AddComponent<TimelineController>();
    out.controller->playableDirector = out.director;
    out.controller->skipButton = out.skipButton;
    out.controller->timelineCmaera = out.cutsceneCamera;
    out.controller->CinematicBars = out.bars;
    out.controller->isSkipAble = true;

    // Played through to the end, the cutscene tidies up as a skip would: no skip button left
    // over the gameplay, no controller waiting.
    out.director->onStopped.Add(
        [button = engine::Ref<engine::Button>(out.skipButton),
         controller = engine::Ref<engine::GameObject>(controllerObject)](platform::timeline::PlayableDirector&) {
            // Handles are captured, not pointers, because either object may be gone when the
            // director stops. After a skip the director still runs out its last 0.1 s, so this can
            // find both already inactive, and repeating the steps changes nothing.
            if (button) {
                button->onClick.Clear();
                button->gameObject().SetActive(false);
            }
            if (controller) controller->SetActive(false);
        });
    return out;
}

}  // namespace game
