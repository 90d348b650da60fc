#pragma once
// Font: a TrueType face whose glyphs are rasterised on demand, one atlas texture per pixel size.
// A glyph is baked the first time any text asks for it at that size and kept for the run; the
// atlas grows (keeping every baked glyph where it is) until it reaches its size limit. Characters
// the face lacks are drawn as '?'.
//
// A font file that is missing or unreadable writes one error line; the font then still answers
// every query with fixed metrics and plain boxes of a sensible advance, so text lays out, hit-tests
// and draws (as blocks) and nothing depends on the file being there.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Font {
public:
    struct Glyph {
        float advance = 0;                   // pen advance, pixels
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // drawn box from the pen on the baseline, pixels, y down
        int atlasX = 0, atlasY = 0;          // top-left of the bitmap in the atlas, pixels
        bool inAtlas = false;                // a bitmap to draw from the atlas
        bool box = false;                    // the fallback face: draw the box as a flat block
    };

    // Never null; a font whose file could not be used is the fallback face (loaded() false).
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The game's UI faces: DejaVu Sans and DejaVu Sans Bold from the system's font folder.
    static Font& Default(bool bold);
    // Uses other files for Default from now on (tests, mods); empty paths restore the usual ones.
    static void SetDefaultFiles(std::filesystem::path regular, std::filesystem::path bold);

    bool loaded() const { return !data_.empty(); }

    // Glyph of CODEPOINT at PIXELSIZE (em size in pixels, clamped to 1..kMaxPixelSize).
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    float Ascent(int pixelSize);      // above the baseline, positive
    float Descent(int pixelSize);     // below the baseline, positive
    float LineHeight(int pixelSize);  // baseline to baseline
    // The atlas glyphs at PIXELSIZE are baked into; null for the fallback face.
    const std::shared_ptr<Texture2D>& Atlas(int pixelSize);

    static constexpr int kMaxPixelSize = 256;
    static constexpr int kMaxAtlasSize = 2048;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    struct Face;
    struct SizeCache {
        float scale = 1;
        std::unordered_map<char32_t, Glyph> glyphs;
        std::shared_ptr<Texture2D> atlas;
        int shelfX = 1, shelfY = 1, shelfHeight = 0;
        bool full = false;
    };
    SizeCache& Size(int pixelSize);
    bool Place(SizeCache& cache, int width, int height, int& x, int& y);

    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    std::map<int, SizeCache> sizes_;
    std::string file_;
};

}  // namespace engine
