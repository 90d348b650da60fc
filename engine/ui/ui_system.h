#pragma once
// UiSystem: turns the live UI into the frame's draw list. Install hooks it into a runtime's Render
// phase, so the list is rebuilt once per frame after LateUpdate, from every enabled canvas, in draw
// order (see ui_tree.h): images (flat or sprite, filled ones cut to their fill), raw images, and
// text as glyph quads on the font atlas, each with its canvas groups' alpha and its button's tint
// applied, and clipped to the scroll viewports above it. Fully transparent pieces are left out.
//
// A canvas installs the hook on the current runtime when it is enabled, so windowed and headless
// runs both get a fresh list every frame without the application doing anything; calling Install
// again for the same runtime does nothing. Build() rebuilds on demand (tests, screenshots).
//
// The list keeps the textures it points at alive until the next build, so the renderer may draw it
// after the frame destroyed the widgets.

#include <memory>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace engine {

class Runtime;
class Texture2D;

class UiSystem {
public:
    static void Install(Runtime& runtime);
    static const UiDrawList& Build();
    static const UiDrawList& CurrentDrawList();
};

}  // namespace engine
