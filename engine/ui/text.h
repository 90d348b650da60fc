#pragma once
// Text: a UI label drawn with the game's TrueType font. Layout (wrapping inside the rectangle,
// alignment) and glyph quads come from the UI system; the text itself lives here.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Behaviour {
public:
    std::string text;
    int fontSize = 24;  // canvas units
    Color color = Color::black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Base<Behaviour>().Field("text", &Text::text).Field("fontSize", &Text::fontSize);
    }
};

}  // namespace engine
