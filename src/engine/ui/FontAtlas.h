// Glyph images packed into shared textures (white, coverage in alpha), one
// entry per face, character and pixel size, made on first use and kept. Rows
// of glyphs fill a page; a full page starts the next, so text of many sizes
// still draws from few textures. Must not lay out text.
#pragma once

#include "engine/Texture.h"
#include "engine/ui/FontFace.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

struct AtlasGlyph {
    const Texture* texture = nullptr;  // null for glyphs with no ink (space)
    Vec4 uvRect{0.0f};
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the image's left edge
    int top = 0;   // from the baseline up to the image's top edge
};

class FontAtlas {
public:
    explicit FontAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    // The glyph of `face` (identified by `faceId`) at a whole pixel size.
    const AtlasGlyph& glyph(const FontFace& face, int faceId, char32_t codepoint, int pixelSize);
    std::size_t pageCount() const { return pages_.size(); }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0;       // next free column on the current shelf
        int shelfY = 0;       // bottom of the current shelf
        int shelfHeight = 0;  // tallest glyph on it
    };
    // Finds room for a w x h image; answers the page and its lower-left corner.
    Page& reserve(int w, int h, int& x, int& y);
    static bool fits(const Page& page, int w, int h, int& x, int& y);
    void blit(Texture& texture, const GlyphBitmap& bitmap, int x, int y);

    int pageSize_;
    std::vector<Page> pages_;
    std::map<std::tuple<int, char32_t, int>, AtlasGlyph> glyphs_;
};

}  // namespace engine
