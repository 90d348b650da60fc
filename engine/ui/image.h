#pragma once
// Image: a coloured (later textured) UI rectangle. A filled image shows only FILL AMOUNT of itself,
// which is how the game draws loading and progress bars. Layout and drawing arrive with the
// renderer; the state lives here so game logic and scenarios see the same values either way.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Image final : public Behaviour {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    Color color = Color::white();
    Type type = Type::Simple;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value);  // clamped to 0..1, NaN reads as 0

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
