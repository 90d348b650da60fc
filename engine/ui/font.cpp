/*
 * Loads TrueType faces through stb_truetype and bakes their glyphs into atlas textures as they are
 * asked for. Size clamps the pixel size and creates that size's cache on first use. GetGlyph looks
 * in this cache and on a miss measures the glyph, finds room with Place and writes its pixels. A
 * font without a face answers from fixed proportions instead, so callers need no check of their
 * own.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

struct Defaults {
    std::filesystem::path regular, bold;
    std::shared_ptr<Font> regularFont, boldFont;
};
Defaults& DefaultState() {
    static Defaults d;
    return d;
}

// The fallback face's proportions, close to DejaVu Sans so layouts keep their shape.
constexpr float kFallbackAscent = 0.76f, kFallbackDescent = 0.24f, kFallbackGap = 0.16f;
// Shares of the pixel size: at 20 pixels a character advances 12 and a blank 6.4.
constexpr float kFallbackAdvance = 0.6f, kFallbackSpace = 0.32f;
}  // namespace

// The metrics are in font units and become pixels through SizeCache::scale. The header only
// declares this type, so the constructor and destructor are defined below it, where unique_ptr can
// see it whole.
struct Font::Face {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    auto font = std::make_shared<Font>();
    font->file_ = file.string();
    // With an error code, a missing file becomes a logged problem instead of an exception.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::string problem;
    if (ec) problem = "cannot open it (" + ec.message() + ")";
    else if (size == 0 || size > kMaxFontBytes) problem = "its size is not that of a font";
    std::vector<unsigned char> bytes;
    if (problem.empty()) {
        std::ifstream in(file, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
            problem = "cannot read it";
    }
    auto face = std::make_unique<Face>();
    if (problem.empty()) {
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, bytes.data(), offset)) problem = "it is not a TrueType font";
    }
    if (!problem.empty()) {
        Debug::LogError("Font: '" + font->file_ + "': " + problem + "; text draws as plain boxes");
        return font;
    }
    font->data_ = std::move(bytes);
    // stbtt keeps a pointer into the bytes, so it must point at the buffer the font now owns.
    stbtt_InitFont(&face->info, font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0));
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    font->face_ = std::move(face);
    return font;
}

Font& Font::Default(bool bold) {
    Defaults& d = DefaultState();
    std::shared_ptr<Font>& slot = bold ? d.boldFont : d.regularFont;
    // A failed load fills the slot too, so its error is logged once and not at every call.
    if (!slot) {
        std::filesystem::path file = bold ? d.bold : d.regular;
        if (file.empty()) file = std::filesystem::path(kFontFolder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        slot = Load(file);
    }
    return *slot;
}

void Font::SetDefaultFiles(std::filesystem::path regular, std::filesystem::path bold) {
    Defaults& d = DefaultState();
    d.regular = std::move(regular);
    d.bold = std::move(bold);
    // The next Default call loads anew. References it returned earlier must not be used after
    // this, as the slot may have held the last owner.
    d.regularFont.reset();
    d.boldFont.reset();
}

Font::SizeCache& Font::Size(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto [it, inserted] = sizes_.try_emplace(pixelSize);
    SizeCache& cache = it->second;
    if (inserted && face_) {
        cache.scale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
        cache.atlas = std::make_shared<Texture2D>(256, 256);
        cache.atlas->set_name("FontAtlas " + std::to_string(pixelSize));
    } else if (inserted) {
        cache.scale = static_cast<float>(pixelSize);
    }
    return cache;
}

// Packs bitmaps left to right on shelves, one pixel apart. In an atlas 256 wide with shelfX at
// 240, a width of 20 needs 261, so it opens a new shelf below the tallest bitmap of the current
// one.
bool Font::Place(SizeCache& cache, int width, int height, int& x, int& y) {
    Texture2D& atlas = *cache.atlas;
    if (width + 2 > atlas.width()) return false;
    if (cache.shelfX + width + 1 > atlas.width()) {  // next shelf
        cache.shelfY += cache.shelfHeight + 1;
        cache.shelfX = 1;
        cache.shelfHeight = 0;
    }
    while (cache.shelfY + height + 1 > atlas.height()) {
        if (atlas.height() * 2 > kMaxAtlasSize) return false;
        // Growing downwards keeps every baked glyph at its pixel position (uvs are computed from
        // pixel positions when quads are made, so they stay right).
        std::vector<std::uint8_t> old = atlas.pixels();
        atlas.Resize(atlas.width(), atlas.height() * 2);
        // The width is unchanged, so the old rows are exactly the start of the new buffer.
        std::memcpy(atlas.mutablePixels(), old.data(), old.size());
        atlas.Apply();
    }
    x = cache.shelfX;
    y = cache.shelfY;
    cache.shelfX += width + 1;
    cache.shelfHeight = std::max(cache.shelfHeight, height);
    return true;
}

// The returned reference survives later insertions, as unordered_map does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    SizeCache& cache = Size(pixelSize);
    if (auto it = cache.glyphs.find(codepoint); it != cache.glyphs.end()) return it->second;
    Glyph g;
    const bool blank = codepoint == U' ' || codepoint == U'\t' || codepoint == 0xA0;
    if (!face_) {
        const float px = cache.scale;
        g.advance = px * (blank ? kFallbackSpace : kFallbackAdvance);
        if (!blank) {
            g.box = true;
            // At 20 pixels the box runs from 1 to 10 across and from -14 to 0 down to the
            // baseline; max keeps it at least one pixel each way at tiny sizes.
            g.x0 = static_cast<int>(px * 0.08f);
            g.x1 = std::max(g.x0 + 1, static_cast<int>(px * 0.52f));
            g.y0 = -std::max(1, static_cast<int>(px * 0.7f));
            g.y1 = 0;
        }
        return cache.glyphs.emplace(codepoint, g).first->second;
    }
    const stbtt_fontinfo& info = face_->info;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // Index 0 means the face lacks the character. If it lacks '?' too, index stays 0 and the
    // face's own missing-glyph shape is used.
    if (index == 0) index = stbtt_FindGlyphIndex(&info, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * cache.scale;
    stbtt_GetGlyphBitmapBox(&info, index, cache.scale, cache.scale, &g.x0, &g.y0, &g.x1, &g.y1);
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    // A blank has an empty box and keeps only its advance.
    if (w > 0 && h > 0 && !cache.full) {
        int ax = 0, ay = 0;
        if (Place(cache, w, h, ax, ay)) {
            std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, cache.scale, cache.scale, index);
            Texture2D& atlas = *cache.atlas;
            std::uint8_t* px = atlas.mutablePixels();
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    std::uint8_t* p = px + (static_cast<std::size_t>(ay + row) * atlas.width() + ax + col) * 4;
                    // White with the coverage as alpha, so a text colour can be applied by
                    // multiplying.
                    p[0] = p[1] = p[2] = 255;
                    p[3] = coverage[static_cast<std::size_t>(row) * w + col];
                }
            atlas.Apply();
            g.atlasX = ax;
            g.atlasY = ay;
            g.inAtlas = true;
        } else {
            // Ends all further placing at this size, so the warning comes once; later glyphs are
            // still cached with their advance, which keeps the layout right.
            cache.full = true;
            Debug::LogWarning("Font: the atlas for size " + std::to_string(pixelSize) +
                              " is full; further new characters at that size are not drawn");
        }
    }
    return cache.glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!face_) return 0;
    const SizeCache& cache = Size(pixelSize);
    const int a = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(left));
    const int b = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(right));
    // Unlike in GetGlyph, no '?' stands in here: a missing character gets no kerning.
    if (a == 0 || b == 0) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, a, b)) * cache.scale;
}

float Font::Ascent(int pixelSize) {
    const SizeCache& cache = Size(pixelSize);
    return face_ ? static_cast<float>(face_->ascent) * cache.scale : kFallbackAscent * cache.scale;
}

float Font::Descent(int pixelSize) {
    const SizeCache& cache = Size(pixelSize);
    return face_ ? static_cast<float>(-face_->descent) * cache.scale : kFallbackDescent * cache.scale;
}

float Font::LineHeight(int pixelSize) {
    const SizeCache& cache = Size(pixelSize);
    if (!face_) return (kFallbackAscent + kFallbackDescent + kFallbackGap) * cache.scale;
    // The descent is negative below the baseline, so subtracting adds it: 1900, -500 and a gap of
    // 100 give 2500 units, or 25 pixels at a scale of 0.01.
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * cache.scale;
}

const std::shared_ptr<Texture2D>& Font::Atlas(int pixelSize) { return Size(pixelSize).atlas; }

}  // namespace engine
