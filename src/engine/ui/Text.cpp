// Text labels as glyph quads from the font atlas. Must not keep atlas
// pointers between frames beyond what the atlas guarantees (it never moves
// a glyph).
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

TextStyle Text::baseStyle() const { return TextStyle{fontSize > 0 ? fontSize : 1, bold, color}; }

std::vector<TextRun> Text::runs() const {
    return supportRichText ? parseRichText(text, baseStyle()) : plainText(text, baseStyle());
}

TextBlock Text::layout(FontLibrary& fonts, const Rect& rect) const {
    TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    return layoutText(fonts, runs(), rect, options);
}

Vec2 Text::preferredSize(FontLibrary& fonts) const { return measureText(fonts, runs()); }

void Text::appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) {
    if (text.empty() || !fonts.available()) return;
    const TextBlock block = layout(fonts, rect);
    for (const PlacedGlyph& placed : block.glyphs) {
        const int size = placed.style.size;
        const AtlasGlyph& glyph =
            fonts.atlas().glyph(fonts.face(placed.style.bold), fonts.faceId(placed.style.bold), placed.codepoint, size);
        if (glyph.texture == nullptr) continue;
        // Whole pixels keep the glyph images sharp.
        const float left = std::round(placed.pen.x) + float(glyph.left);
        const float top = std::round(placed.pen.y) + float(glyph.top);
        UiQuad quad;
        quad.rect = Rect{left, top - float(glyph.height), float(glyph.width), float(glyph.height)};
        quad.uvRect = glyph.uvRect;
        quad.texture = glyph.texture;
        // A colour tag sets the colour; the label's own alpha still fades it.
        const bool tagged = placed.style.color != color;
        quad.color = tagged ? Vec4(Vec3(placed.style.color), placed.style.color.a * color.a) : color;
        out.push_back(quad);
    }
}

}  // namespace engine
