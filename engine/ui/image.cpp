#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::set_fillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Behaviour>().Property("fillAmount", [](Image& i) { return i.fillAmount(); });
}

}  // namespace engine
