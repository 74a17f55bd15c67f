// Text measurement, wrap and alignment with the real DejaVu fonts, glyph
// quads from one atlas, labels laid out again only when what they show
// changes, and labels when the font cannot be loaded.
#include "UiFixture.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFactory.h"

#include <functional>

namespace {

using engine::FontLibrary;
using engine::Rect;
using engine::TextAnchor;
using engine::TextRun;
using engine::TextStyle;
using engine::Vec2;

// One run in one style with no tags read, so the tests that use it differ only in text, size and
// weight.
std::vector<TextRun> plain(const std::string& text, int size, bool bold = false) {
    return engine::plainText(text, TextStyle{size, bold, engine::Vec4(1)});
}

// A block keeps the glyphs of all its lines in one array, and a line is just a first index and a
// count into it. The cast to char holds only for ASCII text, which is all these tests lay out.
std::string lineText(const engine::TextBlock& block, const engine::TextLine& line) {
    std::string out;
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
        out += char(block.glyphs[i].codepoint);
    return out;
}

class TextWithRealFont : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without the fonts
    // gives this one message and not a row of wrong measurements.
    void SetUp() override { ASSERT_TRUE(fonts.available()) << "fonts-dejavu-core is needed"; }
    FontLibrary fonts;
};

TEST_F(TextWithRealFont, MeasureGrowsWithTextSizeAndWeight) {
    const Vec2 narrow = engine::measureText(fonts, plain("iii", 20));
    const Vec2 wide = engine::measureText(fonts, plain("WWW", 20));
    const Vec2 wideBig = engine::measureText(fonts, plain("WWW", 40));
    const Vec2 wideBold = engine::measureText(fonts, plain("WWW", 20, true));
    EXPECT_GT(narrow.x, 5.0f);
    // Holds only for a proportional font; in a fixed-width one both texts would measure the same.
    EXPECT_GT(wide.x, 2.5f * narrow.x);
    EXPECT_NEAR(wideBig.x / wide.x, 2.0f, 0.05f);
    EXPECT_GT(wideBold.x, wide.x);
    // A size-N line is N pixels from ascent to descent, plus the face's gap.
    EXPECT_GE(wide.y, 20.0f);
    EXPECT_LT(wide.y, 26.0f);
    // Two breaks make three lines: the empty line after the last break counts with its full
    // height.
    EXPECT_NEAR(engine::measureText(fonts, plain("W\nW\n", 20)).y, 3 * wide.y, 0.01f);
}

TEST_F(TextWithRealFont, WordsWrapInsideTheWidth) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    engine::TextLayoutOptions options;
    // Far too narrow for the sentence but tall enough for its lines, so only the width decides
    // where they break. The options are left at their defaults, which therefore include wrapping.
    const Rect box{0, 0, 120, 400};
    const engine::TextBlock block = engine::layoutText(fonts, plain(sentence, 20), box, options);
    ASSERT_GT(block.lines.size(), 2u);
    std::string rejoined;
    for (const engine::TextLine& line : block.lines) {
        EXPECT_LE(line.width, box.width);
        const std::string text = lineText(block, line);
        EXPECT_NE(text.front(), ' ') << "a wrapped line starts with its word";
        // Spaces at a line's end are cut off and one space is put back between lines. For "the
        // quick " the last other character is at index 8, so 9 characters are kept.
        rejoined += (rejoined.empty() ? "" : " ") + text.substr(0, text.find_last_not_of(' ') + 1);
    }
    EXPECT_EQ(rejoined, sentence);  // no word cut, none lost
}

TEST_F(TextWithRealFont, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    engine::TextLayoutOptions options;
    const engine::TextBlock block =
        engine::layoutText(fonts, plain("abc Supercalifragilistic", 20), Rect{0, 0, 60, 400}, options);
    std::string all;
    for (const engine::TextLine& line : block.lines) {
        EXPECT_LE(line.width, 60.0f);
        // Joined with nothing between and nothing trimmed, so the space after "abc" must still be
        // among the glyphs and no hyphen may be added at a cut.
        all += lineText(block, line);
    }
    EXPECT_GE(block.lines.size(), 4u);
    EXPECT_EQ(all, "abc Supercalifragilistic");
}

TEST_F(TextWithRealFont, LineBreaksAndTheLargestSizeSetLineHeights) {
    // The first line mixes sizes 20 and 40 and must be as tall as a line of size 40 alone; the
    // second must fall back to the height of size 20. The box is wide enough that only the written
    // break splits the text.
    const auto runs = engine::parseRichText("small<size=40>BIG</size>\nnext", TextStyle{20, false, engine::Vec4(1)});
    engine::TextLayoutOptions options;
    const engine::TextBlock block = engine::layoutText(fonts, runs, Rect{0, 0, 1000, 1000}, options);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_NEAR(block.lines[0].height, engine::measureText(fonts, plain("x", 40)).y, 0.01f);
    EXPECT_NEAR(block.lines[1].height, engine::measureText(fonts, plain("x", 20)).y, 0.01f);
}

TEST_F(TextWithRealFont, AlignmentPlacesTheBlockInTheBox) {
    // Spans 100 to 500 across and 100 to 300 upwards. For a text 80 wide, centring puts the first
    // pen at 100 + 320 / 2 = 260, and right alignment at 500 - 80 = 420.
    const Rect box{100, 100, 400, 200};
    engine::TextLayoutOptions options;
    options.alignment = TextAnchor::MiddleCenter;
    const engine::TextBlock centred = engine::layoutText(fonts, plain("Hello", 30), box, options);
    const float width = centred.lines[0].width;
    EXPECT_NEAR(centred.glyphs[0].pen.x, 100 + (400 - width) / 2, 0.01f);

    options.alignment = TextAnchor::UpperRight;
    const engine::TextBlock right = engine::layoutText(fonts, plain("Hello", 30), box, options);
    EXPECT_NEAR(right.glyphs[0].pen.x, 500 - width, 0.01f);
    // Heights grow upwards, so the upper text has the larger pen height and the lower text the
    // smaller.
    EXPECT_GT(right.glyphs[0].pen.y, centred.glyphs[0].pen.y);

    options.alignment = TextAnchor::LowerLeft;
    const engine::TextBlock low = engine::layoutText(fonts, plain("Hello", 30), box, options);
    EXPECT_NEAR(low.glyphs[0].pen.x, 100, 0.01f);
    EXPECT_LT(low.glyphs[0].pen.y, centred.glyphs[0].pen.y);
    EXPECT_GT(low.glyphs[0].pen.y, 100);  // the descent stays inside the box
}

// Adds nothing to the fixture but its own suite name, which also goes into the name of each test's
// data folder.
class TextLabels : public testui::UiTest {};

TEST_F(TextLabels, GlyphQuadsComeFromOneAtlasInsideTheLabel) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::GameObject* label = engine::createLabel(*canvas, "Label", "<b>Toxic:</b> 3/4", 40);
    step();
    const auto& quads = engine.renderList().uiQuads;
    // "Toxic:" gives six quads and "3/4" three; the tags themselves draw nothing.
    ASSERT_EQ(quads.size(), 9u);  // every character but the space
    for (const engine::UiQuad& q : quads) {
        EXPECT_EQ(q.texture, quads[0].texture);
        EXPECT_GE(q.rect.x, 0.0f);
        EXPECT_LE(q.rect.x + q.rect.width, 1080.0f);
    }
    // The bold and the regular part share a texture, so the whole label fits in one call. A
    // separate atlas for each weight would break this.
    EXPECT_EQ(engine.renderList().stats().drawCalls, 1u);
    (void)label;
}

// The label's glyph quads as a label of the same fields, never laid out
// before, makes them.
std::vector<engine::UiQuad> freshQuads(const engine::Text& label, const Rect& rect, FontLibrary& fonts) {
    // Belongs to no object and has no earlier layout to reuse. A new field that affects the layout
    // must be copied here too, or the comparison would be made against a different label.
    engine::Text fresh;
    fresh.text = label.text;
    fresh.fontSize = label.fontSize;
    fresh.bold = label.bold;
    fresh.color = label.color;
    fresh.alignment = label.alignment;
    fresh.supportRichText = label.supportRichText;
    fresh.wrap = label.wrap;
    std::vector<engine::UiQuad> quads;
    fresh.appendQuads(rect, fonts, quads);
    return quads;
}

// Compares exactly and in order, without a tolerance, since equal inputs should go through the
// same arithmetic. The size check comes first because the loop indexes both lists by the length of
// the first.
bool sameQuads(const std::vector<engine::UiQuad>& a, const std::vector<engine::UiQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].rect == b[i].rect) || a[i].uvRect != b[i].uvRect || a[i].texture != b[i].texture ||
            a[i].color != b[i].color)
            return false;
    return true;
}

TEST_F(TextLabels, ALabelIsLaidOutAgainOnlyWhenWhatItShowsChanges) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::GameObject* panel = canvas->createChild("Panel");  // a rectangle, nothing drawn
    auto* panelRect = panel->addComponent<engine::RectTransform>();
    panelRect->setSizeDelta(Vec2(300, 200));
    engine::GameObject* label = engine::createLabel(*panel, "Label", "<b>Level</b> 3 of the tower", 40);
    auto* text = label->getComponent<engine::Text>();
    auto* labelRect = label->getComponent<engine::RectTransform>();
    // Three frames with nothing changed must share the layout made in the first.
    step(3);
    EXPECT_EQ(text->layoutsMade(), 1u);

    // The changes pile up on one label, so their order matters: each must alter the quads as the
    // earlier ones left them. Turning wrap off shows only because the text is too long for its
    // line by then, and turning it on again needs the entry before it.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"text", [&] { text->text = "<b>Level</b> 4 of the tower"; }},
        {"font size", [&] { text->fontSize = 30; }},
        {"bold", [&] { text->bold = true; }},
        {"colour", [&] { text->color = engine::Vec4(1, 0, 0, 0.5f); }},
        {"alignment", [&] { text->alignment = TextAnchor::UpperLeft; }},
        {"rich text off", [&] { text->supportRichText = false; }},
        {"wrap off", [&] { text->wrap = false; }},
        {"wrap on", [&] { text->wrap = true; }},
        {"its own rectangle", [&] { labelRect->setSizeDelta(Vec2(-100, 0)); }},
        {"its parent's anchors", [&] { panelRect->anchorAt(Vec2(0, 1)); }},
        {"the screen turned", [&] { backend.setScreen(engine::fullScreenMetrics(1920, 1080)); }},
    };
    for (const auto& c : changes) {
        const std::size_t before = text->layoutsMade();
        // A copy, because the step below refills the render list; a reference would compare the
        // new quads with themselves.
        const std::vector<engine::UiQuad> old = engine.renderList().uiQuads;
        c.change();
        step();
        EXPECT_EQ(text->layoutsMade(), before + 1) << c.what;
        const std::vector<engine::UiQuad>& shown = engine.renderList().uiQuads;
        EXPECT_FALSE(sameQuads(shown, old)) << c.what;
        // Checks the reused label against one laid out from nothing, so a change that was noticed
        // but only partly applied fails as well.
        EXPECT_TRUE(sameQuads(shown, freshQuads(*text, engine::screenRectOf(*label), ui->fonts()))) << c.what;
        step(2);
        EXPECT_EQ(text->layoutsMade(), before + 1) << c.what << ": laid out once";
    }

    // Another font library has atlas textures of its own.
    FontLibrary other;
    std::vector<engine::UiQuad> quads;
    const std::size_t before = text->layoutsMade();
    // Same label and same rectangle, so the library is the only difference. Quads kept from before
    // would point into the first library's atlas, so the layout must be made again.
    text->appendQuads(engine::screenRectOf(*label), other, quads);
    EXPECT_EQ(text->layoutsMade(), before + 1);
    ASSERT_FALSE(quads.empty());
    EXPECT_NE(quads[0].texture, engine.renderList().uiQuads.at(0).texture);
}

TEST(TextWithoutFont, LabelsDrawNothingAndTheProblemIsReportedOnce) {
    // The loader finds no file at all, and the problems are recorded by the time they are first
    // asked for.
    FontLibrary fonts([](const std::string&) { return std::optional<std::vector<std::uint8_t>>(); });
    EXPECT_FALSE(fonts.available());
    EXPECT_EQ(fonts.problems().size(), 2u);
    engine::Text label;
    label.text = "Level 3";
    std::vector<engine::UiQuad> quads;
    label.appendQuads(Rect{0, 0, 100, 100}, fonts, quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(engine::measureText(fonts, plain("abc", 20)), Vec2(0.0f));
    // Drawing and measuring in between added no entry, so a missing font does not fill the list
    // frame after frame.
    EXPECT_EQ(fonts.problems().size(), 2u);

    // Here the loader does return data, but three bytes are no font, so reading a file
    // successfully is not enough to make the library available.
    FontLibrary garbage([](const std::string&) { return std::optional<std::vector<std::uint8_t>>({1, 2, 3}); });
    EXPECT_FALSE(garbage.available());
}

}  // namespace
