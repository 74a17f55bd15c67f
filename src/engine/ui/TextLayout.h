// Lays styled runs out in a box: line breaks, word wrap at the box's width
// (a word longer than a line is broken between characters), line heights
// from the largest size on each line, and the nine alignments. Also the
// measurement that layout code asks for. Pen positions are screen pixels on
// each glyph's baseline. Must not touch textures or the render list.
#pragma once

#include "engine/Math.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    TextStyle style;
    Vec2 pen{0.0f};  // where the glyph's origin sits on its baseline
};

struct TextLine {
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f;
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces included, line breaks not
    std::vector<TextLine> lines;
    Vec2 size{0.0f};  // widest line, sum of line heights
};

struct TextLayoutOptions {
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // wrap at the box's width
};

TextBlock layoutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                     const TextLayoutOptions& options);

// Width of the widest line and the height of all lines, unwrapped.
Vec2 measureText(FontLibrary& fonts, const std::vector<TextRun>& runs);

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine
