// Greedy line filling over the characters of styled runs. Must not allocate
// per glyph beyond the output: the lines are index ranges into one array.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns styled UTF-8 runs into positioned glyphs. The runs are decoded into one flat array of
// styled characters, a line filler cuts that array into index ranges, and a last pass gives each
// range its height, left edge and baseline. Measuring takes the same path with wrapping off and
// keeps only the size. Ranges are positions in the array, so it must stay unchanged while they are
// in use. Screen y grows upwards here: each further line is placed by subtracting a height.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The lead byte's payload bits come first, then six bits per following byte: C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so valid text right behind it survives:
        // E2 82 41 gives U+FFFD, U+FFFD, 'A'.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(length);
    }
    return out;
}

namespace {

struct Character {
    char32_t codepoint;
    TextStyle style;
};

// Each character carries its own style because kerning, line heights and glyph output work on
// single characters once the run boundaries are gone.
std::vector<Character> flatten(const std::vector<TextRun>& runs) {
    std::vector<Character> chars;
    for (const TextRun& run : runs)
        for (char32_t cp : decodeUtf8(run.text)) chars.push_back(Character{cp, run.style});
    return chars;
}

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t'; }

// Lines as [first, end) ranges of the characters, line breaks excluded.
struct LineRange {
    std::size_t first = 0;
    std::size_t end = 0;
    TextStyle emptyStyle;  // sets the height of a line with no characters
};

class LineFiller {
public:
    LineFiller(FontLibrary& fonts, const std::vector<Character>& chars, float width, bool wrap)
        : fonts_(fonts), chars_(chars), width_(width), wrap_(wrap) {}

    // The result has at least one line: empty text gives one empty range, and "a\n" gives [0, 1)
    // and [2, 2).
    std::vector<LineRange> fill(const TextStyle& baseStyle) {
        std::vector<LineRange> lines;
        LineRange line{0, 0, baseStyle};
        for (std::size_t i = 0; i < chars_.size(); ++i) {
            if (chars_[i].codepoint == U'\n') {
                line.end = i;
                line.emptyStyle = chars_[i].style;
                lines.push_back(line);
                line = LineRange{i + 1, i + 1, chars_[i].style};
                continue;
            }
            line.end = i + 1;
            // A space cannot overflow a line, since trailing spaces are not measured. A lone
            // character stays even when it is wider than the box, as there is nowhere better to
            // put it.
            if (!wrap_ || isSpace(chars_[i].codepoint) || line.end - line.first < 2) continue;
            if (lineWidth(line.first, line.end) <= width_) continue;
            // With "ab cd" overflowing at 'd' (index 4) the break is 3: the finished line [0, 3)
            // keeps its space and the next one starts at 'c'. Further spaces at the break are
            // skipped and belong to no line.
            const std::size_t breakAt = wrapPoint(line.first, i);
            lines.push_back(LineRange{line.first, breakAt, chars_[i].style});
            line.first = breakAt;
            while (line.first < i && isSpace(chars_[line.first].codepoint)) ++line.first;
            splitLongWord(line, lines);
        }
        lines.push_back(line);
        return lines;
    }

    // How far the pen moves past character i.
    float advance(std::size_t i) const {
        const Character& c = chars_[i];
        return fonts_.face(c.style.bold).advance(c.codepoint, float(c.style.size));
    }

    // The kerning between two neighbours of one style (none across styles).
    float kerning(std::size_t left, std::size_t right) const {
        const Character& a = chars_[left];
        const Character& b = chars_[right];
        // Colour is left out of the test, so a colour change inside a word does not alter its
        // spacing.
        if (a.style.size != b.style.size || a.style.bold != b.style.bold) return 0.0f;
        return fonts_.face(b.style.bold).kerning(a.codepoint, b.codepoint, float(b.style.size));
    }

    // Width of [first, end) without its trailing spaces.
    float lineWidth(std::size_t first, std::size_t end) const {
        while (end > first && isSpace(chars_[end - 1].codepoint)) --end;
        float x = 0.0f;
        // The first character gets no kerning, because its left neighbour sits on the previous
        // line.
        for (std::size_t i = first; i < end; ++i) x += advance(i) + (i > first ? kerning(i - 1, i) : 0.0f);
        return x;
    }

private:
    // A word moved to a new line may still be wider than the box: it is cut
    // between characters, as many as fit on each line.
    void splitLongWord(LineRange& line, std::vector<LineRange>& lines) const {
        while (line.end - line.first >= 2 && lineWidth(line.first, line.end) > width_) {
            // Starting one past the first character puts at least one on each line, so the loop
            // ends even in a box of zero width. The remainder stays in `line` for fill to extend.
            std::size_t cut = line.first + 1;
            while (cut + 1 < line.end && lineWidth(line.first, cut + 1) <= width_) ++cut;
            lines.push_back(LineRange{line.first, cut, chars_[line.first].style});
            line.first = cut;
        }
    }

    // Where the line [first, overflowing] breaks: after the last space that
    // has a word before it, else just before the overflowing character.
    std::size_t wrapPoint(std::size_t first, std::size_t overflowing) const {
        // Leading spaces do not count as a break point, which would leave a line of nothing but
        // spaces: "  abc" overflowing at 'c' is cut before 'c'.
        for (std::size_t i = overflowing; i > first; --i)
            if (isSpace(chars_[i - 1].codepoint) && i - 1 > first && !isSpace(chars_[i - 2].codepoint)) return i;
        return overflowing;
    }

    FontLibrary& fonts_;
    const std::vector<Character>& chars_;
    float width_;
    bool wrap_;
};

struct LineBox {
    float ascent = 0.0f;
    float height = 0.0f;
};

// The three maxima are taken separately, so a line of mixed styles can be taller than any one of
// its styles alone.
LineBox lineBox(FontLibrary& fonts, const std::vector<Character>& chars, const LineRange& range) {
    LineMetrics m;
    auto include = [&](const TextStyle& style) {
        const LineMetrics s = fonts.face(style.bold).lineMetrics(float(style.size));
        m.ascent = std::max(m.ascent, s.ascent);
        m.descent = std::max(m.descent, s.descent);
        m.lineGap = std::max(m.lineGap, s.lineGap);
    };
    if (range.first == range.end) include(range.emptyStyle);
    for (std::size_t i = range.first; i < range.end; ++i) include(chars[i].style);
    return LineBox{m.ascent, m.lineHeight()};
}

float horizontalShare(TextAnchor a) {
    // Relies on the enum's order, three columns to a row: MiddleRight is 5, so column 5 % 3 = 2
    // and row 5 / 3 = 1.
    const int column = static_cast<int>(a) % 3;
    return column * 0.5f;  // left 0, centre 0.5, right 1
}

float verticalShare(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return 1.0f - row * 0.5f;  // upper 1, middle 0.5, lower 0
}

TextBlock layoutCharacters(FontLibrary& fonts, const std::vector<Character>& chars, const TextStyle& base,
                           const Rect& box, const TextLayoutOptions& options) {
    LineFiller filler(fonts, chars, box.width, options.wrap);
    const std::vector<LineRange> ranges = filler.fill(base);
    std::vector<LineBox> boxes;
    TextBlock block;
    // All heights are summed before anything is placed, since the block's top depends on its full
    // height.
    for (const LineRange& r : ranges) {
        boxes.push_back(lineBox(fonts, chars, r));
        block.size.y += boxes.back().height;
        block.size.x = std::max(block.size.x, filler.lineWidth(r.first, r.end));
    }
    // The block's top edge, placed by the vertical alignment inside the box.
    const float vs = verticalShare(options.alignment);
    // For a box at y 0 of height 100 and a block of height 40, the top is 100 for upper, 50 + 20 =
    // 70 for middle and 40 for lower.
    float top = box.y + box.height * vs + block.size.y * (1.0f - vs);
    for (std::size_t l = 0; l < ranges.size(); ++l) {
        const LineRange& r = ranges[l];
        TextLine line{filler.lineWidth(r.first, r.end), boxes[l].height, block.glyphs.size(), r.end - r.first};
        // A line wider than the box makes the difference negative: it then sticks out on the
        // right, on both sides or on the left, following the alignment.
        const float left = box.x + (box.width - line.width) * horizontalShare(options.alignment);
        const float baseline = top - boxes[l].ascent;
        float x = 0.0f;
        for (std::size_t i = r.first; i < r.end; ++i) {
            if (i > r.first) x += filler.advance(i - 1) + filler.kerning(i - 1, i);
            block.glyphs.push_back(PlacedGlyph{chars[i].codepoint, chars[i].style, Vec2(left + x, baseline)});
        }
        block.lines.push_back(line);
        top -= boxes[l].height;
    }
    return block;
}

}  // namespace

TextBlock layoutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                     const TextLayoutOptions& options) {
    // Without runs the default style still gives one empty line, so the block has a height but no
    // width.
    const TextStyle base = runs.empty() ? TextStyle{} : runs.front().style;
    return layoutCharacters(fonts, flatten(runs), base, box, options);
}

Vec2 measureText(FontLibrary& fonts, const std::vector<TextRun>& runs) {
    TextLayoutOptions options;
    // The box below has no width, so wrapping would put each character on its own line. Its
    // position and alignment do not affect the size.
    options.wrap = false;
    return layoutText(fonts, runs, Rect{0.0f, 0.0f, 0.0f, 0.0f}, options).size;
}

}  // namespace engine
