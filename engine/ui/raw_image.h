#pragma once
// RawImage: a UI rectangle showing any texture (a downloaded picture, a render), or part of it:
// uvRect is in texture space, 0..1, with v = 0 at the texture's top row, as UiQuad's uv is.

#include <memory>

#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;  // null: flat colour
    UiRect uvRect{0, 0, 1, 1};

    static void Reflect(TypeBuilder<RawImage>& t);
};

}  // namespace engine
