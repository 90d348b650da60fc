/*
 * Keeps the fill amount in range and cuts a filled image's rectangle and texture by the same
 * share, from the chosen origin; the other types show whole.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN needs its own test, since std::clamp would pass it through.
void Image::set_fillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

bool Image::VisiblePart(const UiRect& rect, UiRect& outRect, UiRect& outUv) const {
    outRect = rect;
    outUv = {0, 0, 1, 1};
    if (type != Type::Filled) return true;
    const float f = fillAmount_;
    if (f <= 0) return false;
    const bool fromFar = fillOrigin == 1;  // Right or Top
    if (fillMethod == FillMethod::Horizontal) {
        outRect.width = rect.width * f;
        outUv.width = f;
        if (fromFar) {
            // A width of 200 at x = 100, filled 0.25 from the right, shows 50 pixels at x = 250
            // with u from 0.75 to 1.
            outRect.x = rect.x + rect.width - outRect.width;
            outUv.x = 1 - f;
        }
    } else {
        outRect.height = rect.height * f;
        outUv.height = f;
        if (fromFar) outRect.y = rect.y + rect.height - outRect.height;
        else outUv.y = 1 - f;  // the bottom of the picture is the end of its rows
    }
    return true;
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Property("fillAmount", [](Image& i) { return i.fillAmount(); })
        .Operation("set_fillAmount", &Image::set_fillAmount)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("sprite", &Image::sprite);
}

}  // namespace engine
