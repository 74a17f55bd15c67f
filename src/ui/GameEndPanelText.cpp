// The fitted caption (see the header). The fit is searched once per text,
// size and rectangle, not every frame.
#include "ui/GameEndPanelText.h"

#include <algorithm>
#include <cmath>

namespace game {

// Draws a label at the largest font scale found to fit its rectangle. Drawing starts in
// appendQuads, which asks fittedScale for the factor; that one tries candidates with fits and
// remembers the answer. Measuring and drawing both go through scaledRuns, so the sizes measured
// are the sizes drawn. Sizes set by tags are scaled too: 18 at 0.5 becomes 9, and no run falls
// below 1.
std::vector<engine::TextRun> FittedText::scaledRuns(float scale) const {
    std::vector<engine::TextRun> out = runs();
    for (engine::TextRun& run : out) run.style.size = std::max(1, int(std::lround(float(run.style.size) * scale)));
    return out;
}

bool FittedText::fits(engine::FontLibrary& fonts, const engine::Rect& rect, float scale) const {
    const std::vector<engine::TextRun> scaled = scaledRuns(scale);
    // No word may be wider than the rectangle (it would be broken).
    for (const engine::TextRun& run : scaled) {
        std::size_t begin = 0;
        // Walks the words between spaces and line breaks; the last word runs to the end of the
        // text, after which begin passes the size and the loop ends.
        while (begin <= run.text.size()) {
            std::size_t end = run.text.find_first_of(" \n", begin);
            if (end == std::string::npos) end = run.text.size();
            if (end > begin) {
                const engine::TextRun word{run.text.substr(begin, end - begin), run.style};
                if (engine::measureText(fonts, {word}).x > rect.width) return false;
            }
            begin = end + 1;
        }
    }
    engine::TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    const engine::TextBlock block = engine::layoutText(fonts, scaled, rect, options);
    return block.size.x <= rect.width && block.size.y <= rect.height;
}

float FittedText::fittedScale(engine::FontLibrary& fonts, const engine::Rect& rect) {
    // Returns before anything is stored, so the search still runs once fonts are available.
    if (!fonts.available()) return 1.0f;
    // Only the width and height are compared, as moving the rectangle does not change what fits.
    if (fitted_ && fittedText_ == text && fittedRect_.width == rect.width && fittedRect_.height == rect.height &&
        fittedFontSize_ == fontSize)
        return fittedScale_;
    // Bisection: the largest factor that fits, or the smallest allowed.
    float low = minScale;
    float high = std::max(minScale, maxScale);
    if (fits(fonts, rect, high)) {
        low = high;
    } else {
        // low holds the largest factor found to fit, or minScale, which is accepted untested; 16
        // halvings narrow the gap to 1/65536 of its first width.
        for (int step = 0; step < 16; ++step) {
            const float middle = 0.5f * (low + high);
            if (fits(fonts, rect, middle)) low = middle;
            else high = middle;
        }
    }
    fittedText_ = text;
    fittedRect_ = rect;
    fittedFontSize_ = fontSize;
    fittedScale_ = low;
    fitted_ = true;
    return low;
}

void FittedText::appendQuads(const engine::Rect& rect, engine::FontLibrary& fonts, std::vector<engine::UiQuad>& out) {
    if (text.empty() || !fonts.available()) return;
    engine::TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    const engine::TextBlock block = engine::layoutText(fonts, scaledRuns(fittedScale(fonts, rect)), rect, options);
    for (const engine::PlacedGlyph& placed : block.glyphs) {
        const bool bold = placed.style.bold;
        const engine::AtlasGlyph& glyph =
            fonts.atlas().glyph(fonts.face(bold), fonts.faceId(bold), placed.codepoint, placed.style.size);
        if (glyph.texture == nullptr) continue;
        // Whole pixels keep the glyphs sharp, as plain labels draw them.
        const float left = std::round(placed.pen.x) + float(glyph.left);
        const float top = std::round(placed.pen.y) + float(glyph.top);
        engine::UiQuad quad;
        // y grows upward and top is the upper edge, so the rectangle starts one glyph height
        // lower.
        quad.rect = engine::Rect{left, top - float(glyph.height), float(glyph.width), float(glyph.height)};
        quad.uvRect = glyph.uvRect;
        quad.texture = glyph.texture;
        const bool tagged = placed.style.color != color;
        // A tag keeps its own color, but its alpha is multiplied by the label's, so fading the
        // label fades tagged text too: 1.0 under a label at 0.5 gives 0.5.
        quad.color = tagged ? engine::Vec4(engine::Vec3(placed.style.color), placed.style.color.a * color.a) : color;
        out.push_back(quad);
    }
}

}  // namespace game
