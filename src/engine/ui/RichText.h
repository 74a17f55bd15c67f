// Rich-text markup of interface labels: <size=N>, <b> and <color=Name> or
// <color=#RRGGBB[AA]>, each closed by its own </size>, </b>, </color>. Tags
// nest; a tag the parser does not know, a tag with a bad value and a closing
// tag with nothing open of its kind stay in the text as written; a tag left
// open applies to the end of the text. Must not measure or draw.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    int size = 14;
    bool bold = false;
    Vec4 color{1.0f};
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style (UTF-8, line breaks kept as '\n').
struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits `markup` into runs, starting from `base`; neighbouring runs of the
// same style are merged, and empty runs are left out.
std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base);

// The whole text as one run in `base` (rich text switched off).
std::vector<TextRun> plainText(std::string_view text, const TextStyle& base);

// Colour by name (case does not matter; the names rich text knows) or by
// #RRGGBB / #RRGGBBAA; empty when neither.
std::optional<Vec4> parseColor(std::string_view text);

}  // namespace engine
