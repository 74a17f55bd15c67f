// The web build's subset fonts against the DejaVu files they were cut from,
// read through the game's own FontFace (stb_truetype): every character the
// sources' texts use right now must have its glyph in both subsets, drawn,
// advanced and kerned exactly as the original draws it. Runs under node on
// the host's file system (the characters file is written by a ctest fixture
// just before). Must not accept a character the original face lacks either:
// the game could not draw it on any platform.
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "fileio/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kFaces[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr float kPixelSize = 37.0f;  // odd, so rounding in the rasteriser shows differences

std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// The code points of a unicodes file: "U+XXXX" at the start of each line.
std::vector<char32_t> readCharacters(const std::string& path) {
    fileio::ReadResult read = fileio::readWholeFile(path, 1u << 20);
    std::vector<char32_t> characters;
    if (read.status != fileio::ReadStatus::Ok) return characters;
    const std::string text(read.bytes.begin(), read.bytes.end());
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t end = text.find('\n', line);
        if (end == std::string::npos) end = text.size();
        if (text.compare(line, 2, "U+") == 0)
            characters.push_back(char32_t(std::stoul(text.substr(line + 2, end - line - 2), nullptr, 16)));
        line = end + 1;
    }
    return characters;
}

struct FacePair {
    engine::FontFace original;
    engine::FontFace subset;
};

class FontSubset : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        characters_ = readCharacters(TOWER_TEXT_CHARACTERS_NOW);
        ASSERT_GE(characters_.size(), 95u) << "not even printable ASCII in " << TOWER_TEXT_CHARACTERS_NOW;
        ASSERT_TRUE(load(faces_.original, std::string(TOWER_ORIGINAL_FONT_DIR) + "/" + GetParam()));
        ASSERT_TRUE(load(faces_.subset, std::string(TOWER_SUBSET_FONT_DIR) + "/" + GetParam()));
    }

    static bool load(engine::FontFace& face, const std::string& path) {
        auto bytes = engine::loadFontFile(path);
        return bytes && face.load(std::move(*bytes));
    }

    std::vector<char32_t> characters_;
    FacePair faces_;
};

TEST_P(FontSubset, HoldsEveryCharacterOfTheTexts) {
    for (char32_t c : characters_) {
        EXPECT_TRUE(faces_.original.hasGlyph(c)) << "a text uses " << hex(c) << ", which DejaVu has no glyph for";
        EXPECT_TRUE(faces_.subset.hasGlyph(c)) << "the subset lacks " << hex(c);
    }
}

TEST_P(FontSubset, DrawsAndAdvancesEveryGlyphAsTheOriginal) {
    const engine::LineMetrics a = faces_.original.lineMetrics(kPixelSize);
    const engine::LineMetrics b = faces_.subset.lineMetrics(kPixelSize);
    EXPECT_EQ(a.ascent, b.ascent);
    EXPECT_EQ(a.descent, b.descent);
    EXPECT_EQ(a.lineGap, b.lineGap);
    for (char32_t c : characters_) {
        EXPECT_EQ(faces_.original.advance(c, kPixelSize), faces_.subset.advance(c, kPixelSize)) << hex(c);
        const engine::GlyphBitmap x = faces_.original.rasterise(c, kPixelSize);
        const engine::GlyphBitmap y = faces_.subset.rasterise(c, kPixelSize);
        EXPECT_TRUE(x.width == y.width && x.height == y.height && x.left == y.left && x.top == y.top &&
                    x.coverage == y.coverage)
            << hex(c) << " is drawn differently";
    }
}

TEST_P(FontSubset, KernsEveryPairAsTheOriginal) {
    int kernedPairs = 0;
    int differences = 0;
    for (char32_t left : characters_) {
        for (char32_t right : characters_) {
            const float a = faces_.original.kerning(left, right, kPixelSize);
            const float b = faces_.subset.kerning(left, right, kPixelSize);
            if (a != 0.0f) ++kernedPairs;
            if (a != b && ++differences <= 10)
                ADD_FAILURE() << hex(left) << " " << hex(right) << " kerns " << b << " instead of " << a;
        }
    }
    EXPECT_EQ(differences, 0);
    // DejaVu kerns pairs such as "AV": a comparison that found none compared nothing.
    EXPECT_GT(kernedPairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontSubset, ::testing::ValuesIn(kFaces));

}  // namespace
