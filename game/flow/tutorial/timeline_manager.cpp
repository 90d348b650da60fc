/*
 * Starts directors on request, by handle or by object name; both routes end in PlayFromTimelines,
 * which records the director before activating its object and playing it.
 */
#include "game/flow/tutorial/timeline_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

void TimelineManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

void TimelineManager::PlayFromTimelines(engine::Ref<platform::timeline::PlayableDirector> m_Director) {
    if (m_Director == nullptr) {
        engine::Debug::LogWarning("TimelineManager: asked to play a timeline that does not exist; nothing plays.");
        return;
    }
    playableDirector = m_Director;
    m_Director->gameObject().SetActive(true);
    m_Director->Play();
}

// The search covers inactive objects too, since a director may be switched off until it plays. If
// several share the name, the first one found plays.
void TimelineManager::PlayFromTimelinesNamed(const std::string& directorObject) {
    for (auto* director : engine::FindObjectsOfType<platform::timeline::PlayableDirector>(true))
        if (director->gameObject().name() == directorObject) return PlayFromTimelines(director);
    engine::Debug::LogWarning("TimelineManager: no timeline director on an object named '" + directorObject + "'.");
}

// The operation called "PlayFromTimelines" is bound to the by-name variant, so its argument is an
// object name and not a handle.
void TimelineManager::Reflect(engine::TypeBuilder<TimelineManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("playableDirector", &TimelineManager::playableDirector)
        .Static("Instance", [] { return Instance; })
        .Operation("PlayFromTimelines", &TimelineManager::PlayFromTimelinesNamed);
}

}  // namespace game
