// Opening links: accepted schemes reach the backend unchanged as one
// argument, everything else is refused before it gets there, and a platform
// without a link opener says so.
#include "UiFixture.h"

#include "engine/platform/Platform.h"

namespace {

class Links : public testui::UiTest {
protected:
    engine::Platform& platform() { return engine::Platform::install(engine); }
};

TEST_F(Links, AcceptedLinksGoOverAsOneUnchangedArgument) {
    const std::string accepted[] = {
        "market://details?id=org.example.tower",
        "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org",
        "http://example.org/a;b&c|d$(e)`f`",  // shell characters mean nothing without a shell
    };
    for (const std::string& link : accepted) {
        const engine::LinkResult result = platform().openLink(link);
        EXPECT_TRUE(result.ok()) << link << ": " << result.message;
        ASSERT_FALSE(backend.headlessLinks().opened().empty());
        EXPECT_EQ(backend.headlessLinks().opened().back(), link);
    }
    EXPECT_EQ(backend.headlessLinks().opened().size(), 3u);
}

TEST_F(Links, OtherSchemesAndMalformedLinksAreRefused) {
    const std::string refused[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "intent://scan#Intent;end",
        "https://",
        "https://example.org/a b",
        "https://example.org/\n--help",
        "--version",
        "HTTPS://EXAMPLE.ORG",  // schemes are compared exactly, as the checker in the backends does
    };
    for (const std::string& link : refused) {
        const engine::LinkResult result = platform().openLink(link);
        EXPECT_EQ(result.status, engine::LinkStatus::Refused) << link;
        EXPECT_FALSE(result.message.empty());
    }
    EXPECT_TRUE(backend.headlessLinks().opened().empty());
}

TEST(LinksWithoutBackend, APlatformThatCannotOpenLinksSaysSo) {
    engine::Engine bare;
    engine::PlatformOptions options;
    options.dataFolder = testui::freshFolder("links");
    const engine::LinkResult result = engine::Platform::install(bare, options).openLink("https://example.org");
    EXPECT_EQ(result.status, engine::LinkStatus::Unavailable);
}

}  // namespace
