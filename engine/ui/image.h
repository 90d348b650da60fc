#pragma once
// Image: a coloured or sprite-textured UI rectangle. A filled image shows only FILL AMOUNT of
// itself, cut from the fill origin along the fill method, which is how the game draws loading and
// progress bars; the texture is cut with it, so the picture does not squash. Sliced and tiled
// images draw as simple ones. fillAmount is always within 0..1.

#include <memory>

#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills grow from Left (0) or Right (1); vertical ones from Bottom (0) or Top (1).
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };

    Type type = Type::Simple;
    std::shared_ptr<Texture2D> sprite;  // null: flat colour
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value);  // clamped to 0..1, NaN reads as 0

    // The part of RECT (pixels) and of the texture (uv, v = 0 at the top row) this image shows.
    // Returns false when nothing shows (an empty fill).
    bool VisiblePart(const UiRect& rect, UiRect& outRect, UiRect& outUv) const;

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
