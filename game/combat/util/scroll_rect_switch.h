#pragma once
// krScrollRect: a switch for dragging the engine's scroll view on the same object. While useDrag
// is off, pointer drags do not move the content (the view keeps clipping and can still be moved
// from code); switching it back on restores the axes the view had. The switch follows useDrag at
// the next frame update, or at once through SetUseDrag.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class krScrollRect : public engine::Behaviour {
public:
    bool useDrag = true;
    // The scroll view switched; taken from this object when the component wakes, if unset.
    engine::Ref<engine::ScrollRect> scrollRect;

    void SetUseDrag(bool value);
    // A drag from game code (a gamepad, a tutorial) passed on only while useDrag is set.
    void OnDrag(engine::Vector2 pixelDelta);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<krScrollRect>& t);

private:
    void Apply(bool allowDrag);
    bool applied_ = true;
    bool savedHorizontal_ = true;
    bool savedVertical_ = true;
};

}  // namespace game
