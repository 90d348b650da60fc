#pragma once
// Canvas: the root of a screen-space UI. Its rectangle is the whole screen; canvas units scale to
// pixels by the reference resolution (matching width and height in the given blend), so a layout
// made for 1280x720 fills any window the same way. Canvases draw in sortingOrder, higher on top.
// CanvasGroup fades and blocks a whole subtree.
//
// Every enabled canvas is listed (in no particular order) while it is enabled, so drawing and
// hit-testing never search the scenes for them; the list holds handles, so a canvas destroyed
// with its runtime simply drops out.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class GameObject;

class Canvas final : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
    int sortingOrder = 0;

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;

    // Every canvas that is enabled and active now, live ones only.
    static std::vector<Canvas*> Enabled();
    // The same into OUT (cleared first), for the passes that ask every frame.
    static void Enabled(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);
};

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups on OBJECT and its ancestors allow, for the widgets on OBJECT.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
