// The one check of what may be opened as a link. Must not open anything.
#include "engine/backend/LinkOpener.h"

namespace engine {

bool isOpenableLink(std::string_view link) {
    static constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};
    bool schemeOk = false;
    for (std::string_view scheme : kSchemes)
        if (link.size() > scheme.size() && link.substr(0, scheme.size()) == scheme) schemeOk = true;
    if (!schemeOk) return false;
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;  // spaces and control characters
    }
    return true;
}

}  // namespace engine
