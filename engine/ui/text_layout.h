#pragma once
// Text layout: where each glyph of a UTF-8 string goes inside a pixel rectangle. Lines break at
// '\n' and wrap at spaces when a word would pass the rectangle's width (a rectangle of width 0 or
// less does not wrap); a word wider than the rectangle breaks between characters, at least one
// character per line. The block of lines is placed by one of the nine alignments; lines taller
// than the rectangle overflow it. Pens and baselines are whole pixels so glyphs stay crisp.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/text.h"

namespace engine {

class Font;

struct TextLine {
    std::u32string text;  // as drawn: no break characters, no spaces at a wrap
    float x = 0;          // left end of the line, pixels
    float baseline = 0;   // pixels, bottom-left origin
    float width = 0;      // advance width, pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    // Glyph quads in reading order: on the font's atlas for PIXELSIZE, or flat boxes when the
    // font is the fallback face. uvs are for the atlas as it is when the layout returns.
    std::vector<UiQuad> quads;
};

TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, const UiRect& rect, TextAnchor alignment,
                      Color color);

}  // namespace engine
