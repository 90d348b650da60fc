#pragma once
// The two building blocks every screen built in code starts from: a rectangle under a parent, and
// a centred white label in one. Kept here so the packages that draw their own screens (dialogs,
// the test ads) and the game's scenes place widgets the same way.

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A child of PARENT named NAME with a RectTransform anchored at ANCHOR, SIZE big, OFFSET from it.
GameObject* AddWidget(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 offset = {0, 0});

// A widget centred in PARENT (moved by OFFSET) holding TEXT in white.
Text* AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 size, Vector2 offset,
               int fontSize, bool bold);

}  // namespace engine::ui
