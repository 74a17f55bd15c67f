// The screens' links: store page by package identifier, share page with the
// shared address escaped into its query.
#include "ui/GameLinks.h"

#include <gtest/gtest.h>

namespace game::links {
namespace {

TEST(GameLinks, StoreAndSharePages) {
    LinkSettings s;
    s.shareHost = "https://share.example";
    s.makerPage = "https://maker.example/a b?x=1&y";
    EXPECT_EQ(storePage("org.example.tower", s), "market://details?id=org.example.tower");
    EXPECT_EQ(sharePage(s), "https://share.example/sharer/sharer.php?u=https%3A%2F%2Fmaker.example%2Fa%20b%3Fx%3D1%26y");
    // A package identifier cannot add query keys of its own.
    EXPECT_EQ(storePage("a&b=c", s), "market://details?id=a%26b%3Dc");
}

}  // namespace
}  // namespace game::links
