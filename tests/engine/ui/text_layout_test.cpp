/*
 * Checks how text becomes placed lines and textured quads, from UTF-8 decoding through wrapping
 * and alignment to glyph bitmaps, and what happens when a font cannot be loaded. Layout tests pass
 * a string, a pixel size and a rectangle to LayoutText and inspect the lines and quads it returns.
 * The default font files are static state, so the test that replaces them has to restore them
 * before it ends.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class TextLayoutTest : public UiTest {
protected:
    // Bound before the test body runs, so the test that swaps the default files asks for the
    // default font again instead of using this reference.
    Font& font = Font::Default(false);
    // Flattens a layout into one string, with '|' between lines and '#' for a non-ASCII character.
    // The separator is written only once there is output, so a blank line shows up after some text
    // but not at the very start.
    static std::string Join(const TextLayout& layout) {
        std::string out;
        for (const TextLine& line : layout.lines) {
            if (!out.empty()) out += '|';
            for (char32_t c : line.text) out += static_cast<char>(c < 128 ? c : '#');
        }
        return out;
    }
};

TEST_F(TextLayoutTest, DecodesUtf8AndTurnsMalformedBytesIntoQuestionMarks) {
    // Malformed input gives one question mark per bad byte, and decoding resumes at the next byte:
    // 0xC3 followed by '(' yields '?' and keeps the '('. The literal holding 0xFF is split because
    // 'b' is a hex digit and would otherwise become part of the escape.
    const std::pair<std::string, std::u32string> cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a?b"},
        {"\xE2\x82", U"??"},            // truncated
        {"\xC0\xAF", U"??"},            // overlong '/'
        {"\xED\xA0\x80", U"???"},       // a surrogate
        {"\xF4\x90\x80\x80", U"????"},  // beyond U+10FFFF
        {"\xC3(", U"?("},               // a lead byte without its continuation
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(DecodeUtf8(in), expected) << in;
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheWidth) {
    ASSERT_TRUE(font.loaded()) << "the DejaVu font is part of the game's packages";
    const UiRect rect{0, 0, 120, 400};
    TextLayout layout = LayoutText(font, "the quick brown fox jumps over the lazy dog", 20, rect, TextAnchor::UpperLeft,
                                   Color::black());
    ASSERT_GT(layout.lines.size(), 2u);
    std::string rejoined = Join(layout);
    // A wrap swallows the single space it breaks at, so turning each separator back into a space
    // must restore the input exactly.
    std::replace(rejoined.begin(), rejoined.end(), '|', ' ');
    EXPECT_EQ(rejoined, "the quick brown fox jumps over the lazy dog");  // no character lost or doubled
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, rect.width);
        EXPECT_NE(line.text.front(), U' ');
        EXPECT_NE(line.text.back(), U' ');
    }
    // Lines go down the rectangle one line height apart.
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, font.LineHeight(20), 1.0f);
}

TEST_F(TextLayoutTest, BreaksLinesAtNewlinesAndSplitsWordsWiderThanTheRect) {
    // The blank line survives as an empty entry, and "\r\n" counts as one break; a carriage return
    // kept in the text would spoil the comparison.
    EXPECT_EQ(Join(LayoutText(font, "one\n\ntwo\r\nthree", 20, {0, 0, 1000, 100}, TextAnchor::UpperLeft, {})),
              "one||two|three");
    // There is no space to break at, so the word itself must be split to stay inside 45 pixels.
    TextLayout layout = LayoutText(font, "WWWWWWWWWW", 20, {0, 0, 45, 100}, TextAnchor::UpperLeft, {});
    ASSERT_GT(layout.lines.size(), 2u);
    std::size_t total = 0;
    for (const TextLine& line : layout.lines) {
        // An empty line would mean that a break was made without placing a character.
        EXPECT_FALSE(line.text.empty());
        EXPECT_LE(line.width, 45.0f);
        total += line.text.size();
    }
    EXPECT_EQ(total, 10u);
    // A rectangle narrower than one character still shows every character, one per line.
    EXPECT_EQ(LayoutText(font, "abc", 20, {0, 0, 1, 100}, TextAnchor::UpperLeft, {}).lines.size(), 3u);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlock) {
    const UiRect rect{100, 100, 400, 200};
    const float top = rect.y + rect.height, right = rect.x + rect.width;
    for (int a = 0; a < 9; ++a) {
        const auto anchor = static_cast<TextAnchor>(a);
        TextLayout layout = LayoutText(font, "Hi there\nsecond", 20, rect, anchor, {});
        ASSERT_EQ(layout.lines.size(), 2u);
        const TextLine& first = layout.lines[0];
        const TextLine& last = layout.lines[1];
        // The anchor values form a grid read row by row from the top left. For example, 5 gives
        // column 2 and row 1, which is right-aligned at middle height.
        const int column = a % 3, row = a / 3;
        const float expectedX = column == 0   ? rect.x
                                : column == 1 ? rect.x + (rect.width - first.width) / 2
                                              : right - first.width;
        EXPECT_NEAR(first.x, expectedX, 1.0f) << a;
        // The block runs from the first line's ascent to the last line's descent, with the descent
        // taken as a positive distance below the baseline.
        const float blockTop = first.baseline + font.Ascent(20), blockBottom = last.baseline - font.Descent(20);
        const float expectedCentre = row == 0   ? top - (blockTop - blockBottom) / 2
                                     : row == 2 ? rect.y + (blockTop - blockBottom) / 2
                                                : rect.y + rect.height / 2;
        EXPECT_NEAR((blockTop + blockBottom) / 2, expectedCentre, 1.0f) << a;
    }
}

TEST_F(TextLayoutTest, GlyphQuadsSitOnTheBakedAtlas) {
    TextLayout layout = LayoutText(font, "Ag", 32, {0, 0, 300, 100}, TextAnchor::LowerLeft, Color::red());
    ASSERT_EQ(layout.quads.size(), 2u);
    // The atlas must be the one for size 32, the size used in the layout, because the quads are
    // compared with it by pointer.
    const Texture2D* atlas = font.Atlas(32).get();
    ASSERT_NE(atlas, nullptr);
    for (const UiQuad& q : layout.quads) {
        EXPECT_EQ(q.texture, atlas);
        EXPECT_EQ(q.color, Color::red());
        EXPECT_GT(q.rect.width, 0);
        EXPECT_GE(q.uv.x, 0);
        EXPECT_LE(q.uv.x + q.uv.width, 1);
        EXPECT_LE(q.uv.y + q.uv.height, 1);
        // The baked bitmap covers part of its cell.
        int covered = 0;
        // Turns the quad's texture coordinates back into texels. The loops then use the quad's
        // screen size as their extent, which relies on one texel per pixel, and count texels by
        // their alpha, the fourth byte.
        const int x0 = static_cast<int>(q.uv.x * atlas->width()), y0 = static_cast<int>(q.uv.y * atlas->height());
        for (int y = y0; y < y0 + static_cast<int>(q.rect.height); ++y)
            for (int x = x0; x < x0 + static_cast<int>(q.rect.width); ++x)
                covered += atlas->pixels()[(static_cast<std::size_t>(y) * atlas->width() + x) * 4 + 3] > 128;
        EXPECT_GT(covered, 10);
    }
    // 'g' descends below the baseline that 'A' stands on.
    EXPECT_LT(layout.quads[1].rect.y, layout.quads[0].rect.y);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksDrawAsQuestionMarks) {
    // This code point lies in a private-use range, so it stands in for a character the font lacks.
    // The reference is still read after the next lookup, so fetching another glyph must not
    // invalidate it.
    const Font::Glyph& unknown = font.GetGlyph(0x10FFFD, 24);
    const Font::Glyph& question = font.GetGlyph(U'?', 24);
    EXPECT_EQ(unknown.advance, question.advance);
    EXPECT_EQ(unknown.x1 - unknown.x0, question.x1 - question.x0);
}

TEST_F(TextLayoutTest, AMissingFontWritesOneErrorAndStillLaysOut) {
    Font::SetDefaultFiles("no-such-folder/missing.ttf", "no-such-folder/missing-bold.ttf");
    Font& fallback = Font::Default(false);
    // Asks a second time, so that the single error counted below shows a failed load is not
    // reported again.
    Font::Default(false);
    EXPECT_FALSE(fallback.loaded());
    std::size_t errors = 0;
    for (const LogLine& line : Logger::Captured())
        errors += line.level == LogLevel::Error && line.text.find("missing.ttf") != std::string::npos;
    EXPECT_EQ(errors, 1u);

    TextLayout layout = LayoutText(fallback, "two words\nhere", 20, {0, 0, 80, 100}, TextAnchor::UpperLeft, {});
    EXPECT_EQ(Join(layout), "two|words|here");
    // The boxes are 3 + 5 + 4 = 12; the space and the newline draw nothing.
    ASSERT_EQ(layout.quads.size(), 12u);  // one box per visible character
    for (const UiQuad& q : layout.quads) {
        EXPECT_EQ(q.texture, nullptr);
        EXPECT_GT(q.rect.width, 0);
        EXPECT_GT(q.rect.height, 0);
    }
    EXPECT_EQ(fallback.Atlas(20), nullptr);
    // Puts the usual font back, as the next line confirms. The file choice is static and would
    // otherwise carry over into later tests.
    Font::SetDefaultFiles({}, {});
    EXPECT_TRUE(Font::Default(false).loaded());
}

TEST_F(TextLayoutTest, AFileThatIsNotAFontFallsBackToo) {
    // The temporary stream below is destroyed at the end of its own statement, so the text is
    // flushed and the file closed before Load opens it.
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "ns_ui_not_a_font.ttf";
    { std::ofstream(junk) << "this is not a font at all"; }
    auto font = Font::Load(junk);
    EXPECT_FALSE(font->loaded());
    EXPECT_TRUE(Logged("not a TrueType font"));
    // Even a rejected file has to give glyphs with a positive advance, or characters would pile up
    // in one place.
    EXPECT_GT(font->GetGlyph(U'x', 16).advance, 0);
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace engine::testing
