#pragma once
// What the UI hands the renderer each frame: screen-space quads in draw order (later ones on top),
// in pixels with the origin at the bottom left of the screen, as the game's screen positions are.
// A quad with no texture is a flat colour; a text glyph is a quad on the font atlas. The renderer
// draws the list after the 3D scene; headless runs build it too (it is also what hit-testing
// reads), they just never draw it.

#include <vector>

#include "engine/math/color.h"

namespace engine {

class Texture2D;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct UiQuad {
    UiRect rect;
    Color color = Color::white();
    const Texture2D* texture = nullptr;  // null: flat colour
    UiRect uv{0, 0, 1, 1};               // in texture space, 0..1, v = 0 at the texture's top row
    UiRect clip{0, 0, 0, 0};             // scissor in pixels; width 0 = none
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
