#pragma once
// TimelineManager: the scene's one place that starts cutscenes, remembering the director that
// played last. The first manager created while no live one is registered becomes Instance; the
// handle reads empty once that manager is gone, and the next one created takes over.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "platform/timeline/playable_director.h"

namespace game {

class TimelineManager : public engine::Behaviour {
public:
    engine::Ref<platform::timeline::PlayableDirector> playableDirector;

    static inline engine::Ref<TimelineManager> Instance;

    // Remembers M_DIRECTOR, makes its object active and plays it from its current time. An empty
    // handle writes a warning and plays nothing.
    void PlayFromTimelines(engine::Ref<platform::timeline::PlayableDirector> m_Director);
    // The same for the director on the object named DIRECTOROBJECT (active or not), for wiring by
    // name.
    void PlayFromTimelinesNamed(const std::string& directorObject);

    void Awake() override;
    static void Reflect(engine::TypeBuilder<TimelineManager>& t);
};

}  // namespace game
