// The addresses the screens hand to the system: the store page of the game
// (by its package identifier), the social network's share page with the
// maker's page to share, and the advertising network's page on how it uses
// data from partner applications. The hosts and pages are settings, kept
// here in one place; building a link escapes what goes into its query.
// Plain functions; opening the link is the platform's.
#pragma once

#include <string>

namespace game::links {

struct LinkSettings {
    std::string storeDetailsPrefix = "market://details?id=";
    std::string shareHost = "https://www.facebook.com";
    // The page a share points at: the maker's page.
    std::string makerPage = "https://github.com/tower-puzzle";
    std::string privacyPage = "https://policies.google.com/technologies/partner-sites";
};

const LinkSettings& settings();

// "market://details?id=" + the package identifier.
std::string storePage(const std::string& packageIdentifier, const LinkSettings& s = settings());
// The share page: <host>/sharer/sharer.php?u=<maker's page, percent-encoded>.
std::string sharePage(const LinkSettings& s = settings());
std::string privacyPage(const LinkSettings& s = settings());

// Percent-encoding of a query value (RFC 3986 unreserved characters kept).
std::string percentEncoded(const std::string& text);

}  // namespace game::links
