// Text labels as glyph quads from the font atlas, kept while the label
// stays. Must not keep atlas pointers beyond what the atlas guarantees (it
// never moves a glyph, and the key holds which fonts the quads came from).
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

TextStyle Text::baseStyle() const { return TextStyle{fontSize > 0 ? fontSize : 1, bold, color}; }

std::vector<TextRun> Text::runs() const {
    return supportRichText ? parseRichText(text, baseStyle()) : plainText(text, baseStyle());
}

bool Text::keyMatches(const FontLibrary& fonts, const Rect& rect) const {
    const LayoutKey& k = *key_;
    return k.fonts == fonts.id() && k.rect == rect && k.fontSize == fontSize && k.bold == bold && k.color == color &&
           k.alignment == alignment && k.supportRichText == supportRichText && k.wrap == wrap && k.text == text;
}

const TextBlock& Text::layout(FontLibrary& fonts, const Rect& rect) const {
    if (key_ && keyMatches(fonts, rect)) return block_;
    key_ = LayoutKey{text, fontSize, bold, color, alignment, supportRichText, wrap, rect, fonts.id()};
    TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    block_ = layoutText(fonts, runs(), rect, options);
    quadsMade_ = false;
    ++layoutsMade_;
    return block_;
}

Vec2 Text::preferredSize(FontLibrary& fonts) const { return measureText(fonts, runs()); }

void Text::appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) {
    if (text.empty() || !fonts.available()) return;
    const TextBlock& block = layout(fonts, rect);
    if (!quadsMade_) {
        // The atlas never moves a glyph, so the quads hold as long as the
        // layout and the fonts do.
        quads_.clear();
        for (const PlacedGlyph& placed : block.glyphs) {
            const int size = placed.style.size;
            const bool bold = placed.style.bold;
            const AtlasGlyph& glyph = fonts.atlas().glyph(fonts.face(bold), fonts.faceId(bold), placed.codepoint, size);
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
            quads_.push_back(quad);
        }
        quadsMade_ = true;
    }
    out.insert(out.end(), quads_.begin(), quads_.end());
}

}  // namespace engine
