// stb_truetype behind the FontFace interface. Its implementation is compiled
// here only, with static linkage, so it cannot clash with another copy of the
// library linked into the same program. Must not be included elsewhere.
#include "engine/ui/FontFace.h"

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wcast-qual"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>

namespace engine {

// Keeps one font's bytes together with the stb_truetype state that reads them, and turns font
// units into pixels. load() must succeed before the metric and bitmap calls give anything; until
// then they answer zeros or an empty glyph. Those calls work out their scale from the pixel size
// they are given, so one loaded face serves many sizes. stb keeps a pointer into the bytes, so the
// two must live and die together.
struct FontFace::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    float scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&info, pixelSize); }
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

// Everything is built in a local Impl and moved into place at the end, so a failed load leaves the
// face as it was, even one loaded earlier.
bool FontFace::load(std::vector<std::uint8_t> bytes) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // stb is given no length, so input that is too short is turned away before it reads the
    // header.
    if (impl->bytes.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || std::size_t(offset) >= impl->bytes.size()) return false;
    if (stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) return false;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // scale() divides by this height, so a face where it is zero or negative is refused here.
    if (impl->ascent - impl->descent <= 0) return false;
    impl_ = std::move(impl);
    return true;
}

bool FontFace::loaded() const { return impl_ != nullptr; }

LineMetrics FontFace::lineMetrics(float pixelSize) const {
    if (!impl_) return {};
    const float s = impl_->scale(pixelSize);
    // stb gives the descent as a negative number; with ascent 1500, descent -500 and size 20 the
    // scale is 0.01, giving 15 and 5, which add up to 20.
    return LineMetrics{impl_->ascent * s, -impl_->descent * s, impl_->lineGap * s};
}

float FontFace::advance(char32_t codepoint, float pixelSize) const {
    if (!impl_) return 0.0f;
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, int(codepoint), &advanceWidth, &leftBearing);
    return float(advanceWidth) * impl_->scale(pixelSize);
}

float FontFace::kerning(char32_t left, char32_t right, float pixelSize) const {
    if (!impl_) return 0.0f;
    return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) * impl_->scale(pixelSize);
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    // Glyph index 0 is what stb answers for a character the font lacks.
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(codepoint)) != 0;
}

GlyphBitmap FontFace::rasterise(char32_t codepoint, float pixelSize) const {
    GlyphBitmap glyph;
    if (!impl_) return glyph;
    const float s = impl_->scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, int(codepoint), s, s, &x0, &y0, &x1, &y1);
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.left = x0;
    glyph.top = -y0;  // stb measures y downwards from the baseline
    if (glyph.width == 0 || glyph.height == 0) return glyph;
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.height), 0);
    // The rows are packed, so the stride equals the width; the atlas indexes them that way.
    stbtt_MakeCodepointBitmap(&impl_->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, s, s,
                              int(codepoint));
    return glyph;
}

}  // namespace engine
