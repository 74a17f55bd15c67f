// The interface's two faces (regular and bold DejaVu Sans) and their glyph
// atlas. The font bytes come through a loader function, so the web build can
// hand over the copy it packages at the same path; faces load on first use.
// A face that cannot be loaded is reported once and its text is not drawn
// (bold falls back to regular). Must not lay out or draw text.
#pragma once

#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontFace.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using FontLoader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

// Reads a font file from the file system (at most 32 MB).
std::optional<std::vector<std::uint8_t>> loadFontFile(const std::string& path);

class FontLibrary {
public:
    explicit FontLibrary(FontLoader loader = loadFontFile);
    // One atlas per library: what labels keep from it names it by id().
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for the style; bold answers the regular face when the bold
    // file is missing. Either may be an empty face when nothing loaded.
    const FontFace& face(bool bold);
    // A number that tells the faces apart in the atlas.
    int faceId(bool bold);
    FontAtlas& atlas() { return atlas_; }
    // The regular face is loaded (text can be drawn).
    bool available();
    // What could not be loaded, one line each.
    const std::vector<std::string>& problems() const { return problems_; }
    // Tells this library apart from every other of the process (its atlas
    // textures are its own), for what is kept from its glyphs.
    std::uint64_t id() const { return id_; }

private:
    void loadOnce();
    bool loadFace(FontFace& face, const std::string& path);

    std::uint64_t id_;
    FontLoader loader_;
    FontFace regular_;
    FontFace bold_;
    bool tried_ = false;
    FontAtlas atlas_;
    std::vector<std::string> problems_;
};

}  // namespace engine
