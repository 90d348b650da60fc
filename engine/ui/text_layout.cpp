/*
 * Turns a UTF-8 string into positioned lines and glyph quads. The text is decoded, split into
 * paragraphs and wrapped greedily, then each line is aligned in the rectangle, and a last pass
 * walks a pen along each line to make the quads. Measuring asks the font for every glyph, so that
 * last pass has to stay behind it: uvs are divided by the atlas size, which may grow as glyphs are
 * baked.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Sums advances plus kerning between neighbours, with none after the last character. The pen in
// LayoutText must advance by the same rule, or aligned lines would be drawn off their measured
// width.
float Measure(Font& font, std::u32string_view s, int px) {
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        w += font.GetGlyph(s[i], px).advance;
        if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1], px);
    }
    return w;
}

// Width of A followed by B, given A's width, without measuring A again.
float Extend(Font& font, const std::u32string& a, float aWidth, std::u32string_view b, int px) {
    // Also protects b.front() below, which is undefined on an empty view.
    if (b.empty()) return aWidth;
    float w = aWidth + Measure(font, b, px);
    // The pair across the seam belongs to neither part's own width.
    if (!a.empty()) w += font.Kerning(a.back(), b.front(), px);
    return w;
}

// Greedy wrap of one paragraph (no '\n' inside) into LINES.
void WrapParagraph(Font& font, std::u32string_view para, int px, float maxWidth, std::vector<std::u32string>& lines) {
    while (!para.empty() && para.back() == U' ') para.remove_suffix(1);
    if (maxWidth <= 0) {
        lines.emplace_back(para);
        return;
    }
    std::u32string line;
    float lineWidth = 0;
    bool paragraphStart = true;
    std::size_t i = 0;
    // Each turn takes one word together with the spaces before it. With 10 pixel characters, no
    // kerning and a width of 50, "ab cd efghijk" fills "ab cd" exactly, then breaks the last word
    // into "efghi" and "jk"; a following word may still join "jk".
    while (i < para.size()) {
        std::size_t spaceEnd = i;
        while (spaceEnd < para.size() && para[spaceEnd] == U' ') ++spaceEnd;
        std::size_t wordEnd = spaceEnd;
        while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
        // Leading spaces of a paragraph are the author's indent; spaces at a wrap are dropped.
        const std::size_t from = line.empty() && !paragraphStart ? spaceEnd : i;
        std::u32string_view piece = para.substr(from, wordEnd - from);
        i = wordEnd;
        paragraphStart = false;

        float width = Extend(font, line, lineWidth, piece, px);
        if (width <= maxWidth) {
            line.append(piece);
            lineWidth = width;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            // Drops the spaces at the wrap. The min turns npos into the piece's size, since substr
            // throws for a start past the end.
            piece = piece.substr(std::min(piece.find_first_not_of(U' '), piece.size()));
            width = Measure(font, piece, px);
            if (width <= maxWidth) {
                line.assign(piece);
                lineWidth = width;
                continue;
            }
        }
        // Wider than a whole line on its own: break it between characters.
        lineWidth = 0;
        for (char32_t c : piece) {
            const std::u32string_view one(&c, 1);
            const float next = Extend(font, line, lineWidth, one, px);
            // The empty check puts at least one character on every line, even when a single glyph
            // is wider than maxWidth.
            if (!line.empty() && next > maxWidth) {
                lines.push_back(std::move(line));
                line.assign(1, c);
                lineWidth = Measure(font, line, px);
            } else {
                line.push_back(c);
                lineWidth = next;
            }
        }
    }
    // Also reached by an empty paragraph, which adds an empty line; this keeps blank lines in the
    // text and means LayoutText has at least one line to place.
    lines.push_back(std::move(line));
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, const UiRect& rect, TextAnchor alignment,
                      Color color) {
    TextLayout layout;
    const int px = pixelSize < 1 ? 1 : (pixelSize > Font::kMaxPixelSize ? Font::kMaxPixelSize : pixelSize);
    std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return layout;

    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // Runs one step past the end so the last paragraph is flushed without a closing break; "a\n"
    // therefore yields "a" and an empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') {
            // As a space, a tab becomes a place where the line can wrap.
            if (text[i] == U'\t') text[i] = U' ';
            continue;
        }
        std::u32string para = text.substr(start, i - start);
        // Lets "\r\n" count as a single break.
        std::erase(para, U'\r');
        WrapParagraph(font, para, px, rect.width, lines);
        start = i + 1;
    }

    // Relies on the declaration order of TextAnchor: LowerCenter is 7, so column 1 and row 2.
    // Reordering the enum would change every alignment.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float ascent = font.Ascent(px), descent = font.Descent(px), lineHeight = font.LineHeight(px);
    // The subtraction cannot wrap around, as lines is never empty here. With ascent 20, descent 5
    // and line height 30, three lines make 85.
    const float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
    // Y grows upwards, so the first line has the highest baseline. Centring that block of 85 in a
    // height of 100 puts its top at 92.5 and the first baseline at 72.5 above rect.y, leaving 7.5
    // free at both ends.
    float firstBaseline = 0;
    if (row == 0) firstBaseline = rect.y + rect.height - ascent;
    else if (row == 2) firstBaseline = rect.y + descent + lineHeight * static_cast<float>(lines.size() - 1);
    else firstBaseline = rect.y + (rect.height + blockHeight) / 2 - ascent;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        TextLine line;
        line.text = std::move(lines[n]);
        line.width = Measure(font, line.text, px);
        float x = rect.x;
        if (column == 1) x += (rect.width - line.width) / 2;
        else if (column == 2) x += rect.width - line.width;
        line.x = std::round(x);
        line.baseline = std::round(firstBaseline - lineHeight * static_cast<float>(n));
        layout.lines.push_back(std::move(line));
    }

    // Every glyph is baked by now, so the atlas has its final size for this layout.
    const std::shared_ptr<Texture2D>& atlas = font.Atlas(px);
    // A size of 1 stands in when there is no atlas, keeping the divisions below defined.
    const float aw = atlas ? static_cast<float>(atlas->width()) : 1,
                ah = atlas ? static_cast<float>(atlas->height()) : 1;
    for (const TextLine& line : layout.lines) {
        float pen = line.x;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph& g = font.GetGlyph(line.text[i], px);
            // A glyph with neither flag makes no quad and only moves the pen.
            if (g.inAtlas || g.box) {
                UiQuad q;
                // Only the drawn position is rounded; the pen keeps its fraction so errors do not
                // add up. From 10 with two advances of 7.4, the glyphs land at 17 and 25, where
                // rounding each advance would give 24.
                const float gx = std::round(pen) + static_cast<float>(g.x0);
                // y0 and y1 count downwards from the baseline: with -12 and 3 and a baseline of
                // 100, the quad spans 97 to 112.
                q.rect = {gx, line.baseline - static_cast<float>(g.y1), static_cast<float>(g.x1 - g.x0),
                          static_cast<float>(g.y1 - g.y0)};
                q.color = color;
                if (g.inAtlas) {
                    q.texture = atlas.get();
                    q.uv = {static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                            static_cast<float>(g.x1 - g.x0) / aw, static_cast<float>(g.y1 - g.y0) / ah};
                }
                layout.quads.push_back(q);
            }
            pen += g.advance;
            if (i + 1 < line.text.size()) pen += font.Kerning(line.text[i], line.text[i + 1], px);
        }
    }
    return layout;
}

}  // namespace engine
