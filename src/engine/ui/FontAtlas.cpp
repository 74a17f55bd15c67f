// Shelf packing of glyph images into atlas pages. Must not change a glyph's
// place once handed out: text drawn last frame keeps its texture coordinates.
#include "engine/ui/FontAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
}

const AtlasGlyph& FontAtlas::glyph(const FontFace& face, int faceId, char32_t codepoint, int pixelSize) {
    const auto key = std::make_tuple(faceId, codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const GlyphBitmap bitmap = face.rasterise(codepoint, float(pixelSize));
    AtlasGlyph entry;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        Page& page = reserve(bitmap.width + kPadding, bitmap.height + kPadding, x, y);
        blit(*page.texture, bitmap, x, y);
        const float w = float(page.texture->width());
        const float h = float(page.texture->height());
        entry.texture = page.texture.get();
        entry.uvRect = Vec4(x / w, y / h, (x + bitmap.width) / w, (y + bitmap.height) / h);
    }
    return glyphs_.emplace(key, entry).first->second;
}

bool FontAtlas::fits(const Page& page, int w, int h, int& x, int& y) {
    const int side = page.texture->width();
    if (page.shelfX + w <= side && page.shelfY + std::max(h, page.shelfHeight) <= side) {
        x = page.shelfX;
        y = page.shelfY;
        return true;
    }
    const int nextShelf = page.shelfY + page.shelfHeight;
    if (w <= side && nextShelf + h <= side) {
        x = 0;
        y = nextShelf;
        return true;
    }
    return false;
}

FontAtlas::Page& FontAtlas::reserve(int w, int h, int& x, int& y) {
    if (pages_.empty() || !fits(pages_.back(), w, h, x, y)) {
        // A glyph larger than a page gets a page of its own size.
        const int side = std::max(pageSize_, std::max(w, h));
        Page page;
        page.texture = std::make_shared<Texture>(side, side, 0x00FFFFFFu);
        page.texture->name = "font-atlas-" + std::to_string(pages_.size());
        pages_.push_back(std::move(page));
        x = 0;
        y = 0;
    }
    Page& page = pages_.back();
    if (y != page.shelfY) {  // a new shelf above the current one
        page.shelfY = y;
        page.shelfHeight = 0;
    }
    page.shelfX = x + w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return page;
}

void FontAtlas::blit(Texture& texture, const GlyphBitmap& bitmap, int x, int y) {
    for (int row = 0; row < bitmap.height; ++row) {
        // Bitmap rows run top to bottom, texture rows bottom to top.
        const int ty = y + (bitmap.height - 1 - row);
        for (int col = 0; col < bitmap.width; ++col) {
            const std::uint8_t alpha = bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width) + std::size_t(col)];
            texture.setPixel(x + col, ty, 255, 255, 255, alpha);
        }
    }
}

}  // namespace engine
