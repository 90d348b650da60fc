#pragma once
// TutorialManager: the tutorial's hint panels, frame and target marker, and the traffic it keeps
// off the streets meanwhile. On its first frame it sets the scene up for the saved state: while
// "tut" is 0 hint panel 0 alone, the frame and the marker are shown and `cars` hidden; once done,
// all of those are hidden and the cars shown. setTutComplete saves "tut" = 1 and hides the
// tutorial's UI; the cars come back with the next scene load.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class TutorialManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> tutpanels;
    engine::Ref<engine::GameObject> tutpanel;
    engine::Ref<engine::GameObject> targetObject;
    std::vector<engine::Ref<engine::GameObject>> cars;

    void setTutComplete();

    void Start() override;
    static void Reflect(engine::TypeBuilder<TutorialManager>& t);

private:
    void HideTutorialUi();
};

}  // namespace game
