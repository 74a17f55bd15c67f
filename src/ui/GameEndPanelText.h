// The share button's caption: a text label whose sizes (the label's own
// and every rich-text size tag) are drawn together times a factor: the
// largest up to maxScale (the layout's, from the screen height) at which
// the whole text fits its rectangle without breaking a word. The text
// itself stays exactly as set; the ordinary line comes out at maxScale on a
// button made for it, a long one still fits the button. Must not change the
// text.
#pragma once

#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class FittedText : public engine::ComponentOf<FittedText, engine::Text> {
public:
    // The factor on every size is kept within these bounds.
    float minScale = 0.25f;
    float maxScale = 8.0f;

    // The factor the text is drawn with in `rect` (1 when no font loads).
    float fittedScale(engine::FontLibrary& fonts, const engine::Rect& rect);
    // The runs with every size times `scale`.
    std::vector<engine::TextRun> scaledRuns(float scale) const;

    void appendQuads(const engine::Rect& rect, engine::FontLibrary& fonts, std::vector<engine::UiQuad>& out) override;

private:
    bool fits(engine::FontLibrary& fonts, const engine::Rect& rect, float scale) const;

    // What the last fit was made for.
    std::string fittedText_;
    engine::Rect fittedRect_;
    int fittedFontSize_ = 0;
    float fittedScale_ = 1.0f;
    bool fitted_ = false;
};

}  // namespace game
