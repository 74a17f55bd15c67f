// Button pictures and marker patterns are drawn, not blank, and the red and
// green marker patterns differ in shape as well as colour.
#include "AssetsFixture.h"

#include "assets/ButtonImages.h"

#include <set>

namespace game {
namespace {

struct Coverage {
    int opaque = 0;
    int clear = 0;
    int soft = 0;  // partly covered edge pixels: the anti-aliasing
    std::set<std::uint32_t> colours;
};

Coverage measure(const engine::Texture& t) {
    Coverage c;
    const auto& px = t.pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        std::uint8_t a = px[i + 3];
        if (a == 255) ++c.opaque;
        else if (a == 0) ++c.clear;
        else ++c.soft;
        c.colours.insert(std::uint32_t(px[i]) << 16 | std::uint32_t(px[i + 1]) << 8 | px[i + 2]);
    }
    return c;
}

TEST(ButtonImages, EveryPictureIsDrawnWithSoftEdges) {
    for (const std::string& name : buttonImageNames()) {
        auto sprite = testing::gameAssets().getSprite(buttonPath(name));
        ASSERT_TRUE(sprite.ok()) << name;
        const engine::Texture& t = *sprite->texture;
        Coverage c = measure(t);
        int total = t.width() * t.height();
        EXPECT_GT(c.opaque + c.soft, total / 10) << name;
        EXPECT_GT(c.clear, total / 20) << name;
        EXPECT_GT(c.soft, 0) << name;
        EXPECT_GT(c.colours.size(), 8u) << name;
        EXPECT_EQ(sprite->region.width, float(t.width())) << name;
    }
}

TEST(ButtonImages, EnabledAndDisabledFacesDiffer) {
    for (auto [on, off] : {std::pair{"up", "OFFup"}, {"down", "OFFdown"}, {"up", "upE"}, {"down", "downE"},
                           {"hint", "hintOFF"}, {"soundON", "soundOFF"}, {"starsEmpty", "starsFull"}}) {
        EXPECT_NE(drawButtonImage(on)->pixels(), drawButtonImage(off)->pixels()) << on << " / " << off;
    }
    EXPECT_EQ(drawButtonImage("nonsense"), nullptr);
}

// The mark of a pattern: texels clearly darker than the white paper.
std::vector<bool> markMask(const engine::Texture& t) {
    std::vector<bool> mask;
    for (std::size_t i = 0; i < t.pixels().size(); i += 4) mask.push_back(t.pixels()[i] < 160);
    return mask;
}

TEST(MarkerPatterns, RedAndGreenDifferInShapeNotOnlyColour) {
    auto red = testing::gameAssets().getMaterial("Materials/Red");
    auto green = testing::gameAssets().getMaterial("Materials/Green");
    ASSERT_TRUE(red->texture() && green->texture());
    std::vector<bool> a = markMask(*red->texture()), b = markMask(*green->texture());
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, marked = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i];
        marked += a[i] || b[i];
    }
    EXPECT_GT(marked, int(a.size()) / 20);
    EXPECT_GT(differing, marked / 2);
    // The texel plain meshes sample stays white, so the material shows its colour.
    EXPECT_EQ(red->texture()->pixels()[(red->texture()->width() * 2 + 2) * 4], 255);
    EXPECT_GT(red->color().r, red->color().g);
    EXPECT_GT(green->color().g, green->color().r);
}

}  // namespace
}  // namespace game
