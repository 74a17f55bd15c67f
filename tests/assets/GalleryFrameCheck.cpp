// Checks a screenshot of the gallery (path in GALLERY_SCREENSHOT): the soft
// background in the corners and in the unused grid slot, a few exhibits'
// colours inside their own grid cells and nowhere near the empty slot, and
// name labels under the exhibits. Not pixel-exact: colours are tested by
// which channel dominates, after lighting.
#include "app/game/GalleryLayout.h"
#include "assets/Palette.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace game {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};
using PixelTest = std::function<bool(Rgb)>;

// The fixture is built anew for each test, so each one decodes the picture again. A failed ASSERT
// in SetUp keeps the test body from running, which is why the bodies use pixels_ without checking
// it.
class GalleryFrame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("GALLERY_SCREENSHOT");
        ASSERT_NE(path, nullptr) << "GALLERY_SCREENSHOT names the PNG to check";
        int channels = 0;
        // The final 3 makes the decoder deliver three bytes per pixel whatever the file holds;
        // at() relies on that stride. This must come before the layout, which needs the width and
        // height it fills in.
        pixels_.reset(stbi_load(path, &width_, &height_, &channels, 3));
        ASSERT_NE(pixels_, nullptr) << "cannot read " << path;
        items_ = galleryItems();
        layout_ = layoutGallery(int(items_.size()), width_, height_);
    }

    // Lower-left origin, as the layout uses; the PNG stores the top row first.
    Rgb at(int x, int y) const {
        // In a picture 1920 high, y = 0 reads stored row 1919 and y = 1919 reads row 0. Nothing is
        // clipped here, so x and y must lie inside the picture.
        const unsigned char* p = pixels_.get() + (std::size_t(height_ - 1 - y) * width_ + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    }

    // Counts the pixels of a rectangle that pass the test. Its edges are cut to whole pixels, with
    // the right and upper ones excluded, and parts outside the picture are skipped, so at() stays
    // in range.
    int count(const engine::Rect& r, const PixelTest& test) const {
        int found = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                if (x >= 0 && y >= 0 && x < width_ && y < height_) found += test(at(x, y));
        return found;
    }

    // Gives -1 for an unknown name, so callers must check before using the result as a cell index.
    int indexOf(const std::string& name) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == name) return int(i);
        return -1;
    }

    // All three channels must lie within the tolerance. A channel of 0.5 becomes 127, so with
    // tolerance 14 it accepts 113 to 141.
    static bool near(Rgb p, engine::Vec4 c, int tolerance) {
        return std::abs(p.r - int(c.r * 255)) <= tolerance && std::abs(p.g - int(c.g * 255)) <= tolerance &&
               std::abs(p.b - int(c.b * 255)) <= tolerance;
    }

    // Memory from stbi_load has to go back through stbi_image_free, not delete, hence the custom
    // deleter.
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0, height_ = 0;
    std::vector<std::string> items_;
    GalleryLayout layout_;
};

TEST_F(GalleryFrame, SoftBackgroundInTheCorners) {
    ASSERT_EQ(width_, 1080);
    ASSERT_EQ(height_, 1920);
    using namespace palette;
    // Since y counts upwards, height_ - 3 is near the top edge, two pixels in from the outermost
    // row.
    EXPECT_TRUE(near(at(2, height_ - 3), kBackgroundTop, 14));
    EXPECT_TRUE(near(at(width_ - 3, height_ - 3), kBackgroundTop, 14));
    EXPECT_TRUE(near(at(2, 2), kGalleryBackground, 14));
    EXPECT_TRUE(near(at(width_ - 3, 2), kGalleryBackground, 14));
}

struct Signature {
    const char* exhibit;
    const char* what;
    PixelTest test;
};

TEST_F(GalleryFrame, ExhibitsShowTheirColoursInTheirOwnCells) {
    // Each test asks one channel to lead the others by a margin, so a grey pixel passes none. For
    // the brick, (150, 100, 90) passes, while (110, 60, 50) has the margins but is too dark.
    const Signature signatures[] = {
        {"cube", "brick", [](Rgb p) { return p.r > p.g + 25 && p.r > p.b + 40 && p.r > 120; }},
        {"Water", "water blue", [](Rgb p) { return p.b > p.r + 60 && p.b > p.g + 20; }},
        {"Gift", "coral", [](Rgb p) { return p.r > p.g + 60 && p.r > p.b + 50; }},
        {"inRange", "marker green", [](Rgb p) { return p.g > p.r + 50 && p.g > p.b + 30; }},
        {"Mushroom_01a", "red cap", [](Rgb p) { return p.r > p.g + 70 && p.r > p.b + 60; }},
        {"Blue_Tree_07b", "blue foliage", [](Rgb p) { return p.b > p.r + 50 && p.b > p.g + 10; }},
        {"Bush_01a", "leaf green", [](Rgb p) { return p.g > p.r + 30 && p.g > p.b + 30; }},
    };
    // The slot after the last exhibit is empty: background only.
    const int empty = int(items_.size());
    // Cells count from 0, so the number of items is also the index of the first unused slot; a
    // completely full grid would leave none.
    ASSERT_LT(empty, layout_.columns * layout_.rows) << "the grid has no empty slot to compare with";
    for (const Signature& s : signatures) {
        int index = indexOf(s.exhibit);
        ASSERT_GE(index, 0) << s.exhibit;
        EXPECT_GT(count(layout_.picture(index), s.test), 150) << s.exhibit << " shows no " << s.what;
        // The same test must find nothing in the empty slot, which shows that the background alone
        // cannot produce the colour counted above.
        EXPECT_EQ(count(layout_.cell(empty), s.test), 0) << s.what << " in the empty slot";
    }
}

TEST_F(GalleryFrame, EveryCellHasAnExhibitAndANameLabel) {
    auto ink = [](Rgb p) { return p.r < 110 && p.g < 110 && p.b < 130; };
    for (int i = 0; i < int(items_.size()); ++i) {
        // A pixel counts as drawn only if it is off from both background colours and from their
        // halfway mix, as the background runs between the two. One channel beyond the tolerance is
        // enough to be off.
        auto notBackground = [](Rgb p) {
            return !near(p, palette::kGalleryBackground, 18) && !near(p, palette::kBackgroundTop, 18) &&
                   !near(p, palette::mix(palette::kGalleryBackground, palette::kBackgroundTop, 0.5f), 14);
        };
        EXPECT_GT(count(layout_.picture(i), notBackground), 40) << items_[std::size_t(i)] << " is not drawn";
        EXPECT_GT(count(layout_.label(i), ink), 10) << items_[std::size_t(i)] << " has no label";
    }
}

}  // namespace
}  // namespace game
