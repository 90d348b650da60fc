#pragma once
// Text: a UI label drawn with the game's TrueType font (DejaVu Sans, or its bold face). The UI
// system lays it out each frame inside the widget's rectangle — word wrap at the rectangle's width,
// explicit line breaks, one of nine alignments — at fontSize canvas units scaled to pixels; lines
// that do not fit vertically overflow rather than vanish; an optional drop shadow.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    Text() { color = Color::black(); }

    std::string text;   // UTF-8
    int fontSize = 24;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A dark copy under the glyphs, a little down and right, so a label with no panel behind it
    // (the HUD's weapon read-out over the street) reads against a bright sign as well as the night.
    bool shadow = false;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace engine
