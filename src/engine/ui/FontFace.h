// One TrueType face read from its file's bytes: vertical metrics, glyph
// advances, kerning and coverage bitmaps at a pixel size. The size is the
// face's full height (ascent to descent), so text of size N fits in N pixels.
// Wraps stb_truetype, which no other file may include. Must not cache glyphs
// or own textures: the font atlas does that.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct LineMetrics {
    float ascent = 0.0f;   // above the baseline, pixels
    float descent = 0.0f;  // below the baseline, pixels (positive)
    float lineGap = 0.0f;
    float lineHeight() const { return ascent + descent + lineGap; }
};

// Coverage of one glyph, rows top to bottom; (left, top) is where its upper-
// left corner lies relative to the pen on the baseline (top upwards).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False (and the face stays empty) when the bytes are not a font.
    bool load(std::vector<std::uint8_t> bytes);
    bool loaded() const;

    LineMetrics lineMetrics(float pixelSize) const;
    float advance(char32_t codepoint, float pixelSize) const;
    float kerning(char32_t left, char32_t right, float pixelSize) const;
    bool hasGlyph(char32_t codepoint) const;
    GlyphBitmap rasterise(char32_t codepoint, float pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
