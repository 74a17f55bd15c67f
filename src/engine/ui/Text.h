// A text label: its text (rich-text tags read when switched on), font size,
// bold, alignment, colour and word wrap inside its rectangle. Lines that do
// not fit the rectangle's height still show (they overflow), so a label laid
// out too small stays readable. The layout and the glyph quads are kept and
// made again only when something they depend on changed (the fields below,
// the rectangle or the fonts), so a label that stays costs no layout per
// frame. Must not lay out its own rectangle.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Text : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool wrap = true;

    // The text as styled runs (tags read when rich text is on).
    std::vector<TextRun> runs() const;
    // The label laid out in `rect` (valid until the label is laid out
    // again: until a field, the rectangle or the fonts change).
    const TextBlock& layout(FontLibrary& fonts, const Rect& rect) const;
    // Size of the text on one line per line break, unwrapped.
    Vec2 preferredSize(FontLibrary& fonts) const;
    // How many times this label has been laid out.
    std::size_t layoutsMade() const { return layoutsMade_; }

    void appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) override;

private:
    // Everything the layout and the quads are made from.
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        Vec4 color{0.0f};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool supportRichText = false;
        bool wrap = false;
        Rect rect;
        std::uint64_t fonts = 0;
    };
    bool keyMatches(const FontLibrary& fonts, const Rect& rect) const;
    TextStyle baseStyle() const;

    mutable std::optional<LayoutKey> key_;
    mutable TextBlock block_;
    mutable std::vector<UiQuad> quads_;
    mutable bool quadsMade_ = false;  // quads_ drawn from the current block_
    mutable std::size_t layoutsMade_ = 0;
};

}  // namespace engine
