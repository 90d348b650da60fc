#pragma once
// TimelineEvents: scene events around a cutscene object — OnTimelineStart when it is enabled,
// OnTimelineEnd when it is disabled. An event with no handlers does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class TimelineEvents : public engine::Behaviour {
public:
    engine::Event<> OnTimelineStart;
    engine::Event<> OnTimelineEnd;

    void OnEnable() override { OnTimelineStart.Invoke(); }
    void OnDisable() override { OnTimelineEnd.Invoke(); }

    static void Reflect(engine::TypeBuilder<TimelineEvents>& t) {
        t.Base<engine::Behaviour>()
            .Listeners("OnTimelineStart", &TimelineEvents::OnTimelineStart)
            .Listeners("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
    }
};

}  // namespace game
