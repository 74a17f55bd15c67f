// Loading of the interface fonts, once, with one warning per missing face.
// Must not retry a failed load every frame.
#include "engine/ui/FontLibrary.h"

#include "engine/Ids.h"
#include "fileio/AtomicFile.h"

#include <cstdio>

namespace engine {

std::optional<std::vector<std::uint8_t>> loadFontFile(const std::string& path) {
    constexpr std::size_t kMaxFontBytes = 32u << 20;
    fileio::ReadResult read = fileio::readWholeFile(path, kMaxFontBytes);
    if (read.status != fileio::ReadStatus::Ok) return std::nullopt;
    return std::move(read.bytes);
}

// Text keeps this id in its layout key, so quads pointing into one library's atlas are not reused
// with another.
FontLibrary::FontLibrary(FontLoader loader) : id_(nextContentVersion()), loader_(std::move(loader)) {}

bool FontLibrary::loadFace(FontFace& face, const std::string& path) {
    // An empty loader counts as a failed load; calling it would throw.
    std::optional<std::vector<std::uint8_t>> bytes = loader_ ? loader_(path) : std::nullopt;
    if (bytes && face.load(std::move(*bytes))) return true;
    problems_.push_back("interface font missing or unreadable: " + path);
    std::fprintf(stderr, "tower: %s\n", problems_.back().c_str());
    return false;
}

void FontLibrary::loadOnce() {
    if (tried_) return;
    // Set before loading, so a failed face is neither tried nor reported again.
    tried_ = true;
    loadFace(regular_, kRegularFontPath);
    loadFace(bold_, kBoldFontPath);
}

const FontFace& FontLibrary::face(bool bold) {
    loadOnce();
    return bold && bold_.loaded() ? bold_ : regular_;
}

// Must choose by the same test as face(): the atlas keys glyphs by this number, so with bold
// missing both styles get 0 and share the regular entries.
int FontLibrary::faceId(bool bold) {
    loadOnce();
    return bold && bold_.loaded() ? 1 : 0;
}

bool FontLibrary::available() {
    loadOnce();
    return regular_.loaded();
}

}  // namespace engine
