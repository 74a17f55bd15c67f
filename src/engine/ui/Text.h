// A text label: its text (rich-text tags read when switched on), font size,
// bold, alignment, colour and word wrap inside its rectangle. Lines that do
// not fit the rectangle's height still show (they overflow), so a label laid
// out too small stays readable. Must not lay out its own rectangle.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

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
    // The label laid out in `rect`.
    TextBlock layout(FontLibrary& fonts, const Rect& rect) const;
    // Size of the text on one line per line break, unwrapped.
    Vec2 preferredSize(FontLibrary& fonts) const;

    void appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) override;

private:
    TextStyle baseStyle() const;
};

}  // namespace engine
