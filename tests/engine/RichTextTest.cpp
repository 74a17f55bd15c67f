// Rich-text tags: nesting, per-kind closing, unknown or bad tags kept as
// text, tags left open, and colour names and codes.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using engine::parseColor;
using engine::parseRichText;
using engine::TextRun;
using engine::TextStyle;
using engine::Vec4;

// Feeds tagged strings to the parser and compares the runs it returns, each a piece of text with
// one resolved style. This base style is what text has outside tags and what closing tags lead
// back to. Its size 14, regular weight and white differ from the values the tests' valid tags set,
// so a tag that had no effect shows up.
const TextStyle kBase{14, false, Vec4(1.0f)};

// Puts the runs' text back together, to show that removing tags loses or repeats no characters.
std::string joined(const std::vector<TextRun>& runs) {
    std::string all;
    for (const TextRun& r : runs) all += r.text;
    return all;
}

TEST(RichText, NestedTagsOfTheLevelEndShareText) {
    const auto runs = parseRichText(
        "<size=18>Level 7\n completed!\n</size><b><color=Cyan>Share the app on Facebook</color></b>", kBase);
    // Two tags open side by side before the second text and two close after it, yet no empty runs
    // appear for the gaps between them.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Level 7\n completed!\n");
    EXPECT_EQ(runs[0].style.size, 18);
    EXPECT_FALSE(runs[0].style.bold);
    EXPECT_EQ(runs[1].text, "Share the app on Facebook");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.size, 14);
    EXPECT_EQ(runs[1].style.color, Vec4(0.0f, 1.0f, 1.0f, 1.0f));
}

TEST(RichText, EachKindClosesWhatItsOwnKindOpened) {
    // The tags overlap instead of nesting. Closing bold while size is the innermost open tag ends
    // bold alone: x is 20 and bold, y is 20 and regular, z is back to the base.
    const auto runs = parseRichText("<b><size=20>x</b>y</size>z", kBase);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style, (TextStyle{20, true, Vec4(1.0f)}));
    EXPECT_EQ(runs[1].style, (TextStyle{20, false, Vec4(1.0f)}));
    EXPECT_EQ(runs[2].style, kBase);
    EXPECT_EQ(joined(runs), "xyz");
}

TEST(RichText, InnerColourWinsAndOuterComesBack) {
    const auto runs = parseRichText("<color=red>a<color=#00FF00>b</color>c</color>", kBase);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style.color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[1].style.color, Vec4(0, 1, 0, 1));
    // The inner close returns to red and not to the base white, so open colours have to be kept as
    // a stack.
    EXPECT_EQ(runs[2].style.color, Vec4(1, 0, 0, 1));
}

TEST(RichText, WhatIsNotATagStaysText) {
    const char* kept[] = {
        "<i>x</i>",           // unknown tag
        "</b>x",              // nothing open to close
        "<size=abc>x",        // bad size
        "<size=0>x",          // size must be positive
        "<color=NoSuch>x",    // unknown colour
        "<color=#12345>x",    // short code
        "a < b > c",          // comparison, not a tag
        "open <b",            // no closing bracket
    };
    for (const char* text : kept) {
        const auto runs = parseRichText(text, kBase);
        // A rejected tag must not split the text either: one run holds the whole input, brackets
        // included.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_EQ(runs[0].style, kBase) << text;
    }
}

TEST(RichText, AnOpenTagLastsToTheEnd) {
    // Unclosed tags add up: the last run is bold from the first tag and size 30 from the second.
    const auto runs = parseRichText("plain <b>bold <size=30>big", kBase);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].text, "big");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.size, 30);
}

TEST(RichText, ColourNamesAndCodes) {
    EXPECT_EQ(parseColor("Cyan"), Vec4(0, 1, 1, 1));
    // The named green is the half-bright one, 128 of 255, unlike the code #00FF00.
    EXPECT_EQ(parseColor("green"), Vec4(0, 128 / 255.0f, 0, 1));
    // The fourth pair of digits is alpha: 80 in hexadecimal is 128.
    EXPECT_EQ(parseColor("#FF000080"), Vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_FALSE(parseColor("#GG0000").has_value());
    EXPECT_FALSE(parseColor("").has_value());
}

}  // namespace
