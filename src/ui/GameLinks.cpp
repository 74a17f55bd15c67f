// The screens' links (see the header).
#include "ui/GameLinks.h"

namespace game::links {

// Builds the addresses as plain strings from one shared set of settings, which a caller can
// replace by passing its own. Only the values placed behind a query's equals sign go through
// percentEncoded; prefixes and hosts are used as written.
const LinkSettings& settings() {
    static const LinkSettings defaults;
    return defaults;
}

std::string storePage(const std::string& packageIdentifier, const LinkSettings& s) {
    return s.storeDetailsPrefix + percentEncoded(packageIdentifier);
}

std::string sharePage(const LinkSettings& s) {
    return s.shareHost + "/sharer/sharer.php?u=" + percentEncoded(s.makerPage);
}

std::string privacyPage(const LinkSettings& s) { return s.privacyPage; }

std::string percentEncoded(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte above 127 still gives two table indexes from 0 to 15. A colon, 58,
    // splits into 3 and 10 and becomes %3A.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace game::links
