// Command-line parsing with CLI11. CLI11 reports by exceptions; they are
// caught here and turned into a result. Must not print or exit.
#include "engine/backend/desktop/DesktopOptions.h"

#include "engine/backend/NumberOptions.h"
#include "engine/backend/ScreenMetrics.h"

#include <CLI/CLI.hpp>

#include <map>

namespace engine {

namespace {

// The keys must match the names accepted for --gl in addOptions(), because parseDesktopOptions()
// looks the choice up with at(), which throws on an unknown one.
const std::map<std::string, GlApiChoice>& glApiNames() {
    static const std::map<std::string, GlApiChoice> names{
        {"auto", GlApiChoice::Automatic}, {"gles3", GlApiChoice::Gles3}, {"gl33", GlApiChoice::Gl33Core}};
    return names;
}

// CLI11 keeps references to the variables bound here and fills them during parse(), so they must
// outlive that call.
void addOptions(CLI::App& app, DesktopOptions& o, std::string& size, std::string& glApi) {
    app.add_option("--size", size, "window size WxH in screen coordinates (default 540x960)");
    app.add_option("--data-dir", o.dataDir, "folder for saves and settings (default: the per-user data folder)")
        ->check(nonEmptyFolder());
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame and exit");
    // Zero is refused, so a frames value of 0 after parsing means the option was not given. An
    // argument of "010" is rewritten to "10" before CLI11 converts it.
    app.add_option("--frames", o.frames, "frames to run before exiting (with --screenshot: default 1)")
        ->transform(decimalNumber(1, 1000000));
    app.add_option("--msaa", o.msaaSamples, "multisample count, 0 for none (default 4)")
        ->transform(decimalNumberOf({0, 2, 4, 8}));
    app.add_option("--gl", glApi, "context to ask for: auto, gles3 or gl33 (default auto)")
        ->check(CLI::IsMember({"auto", "gles3", "gl33"}));
}

}  // namespace

OptionsResult parseDesktopOptions(const std::vector<std::string>& arguments, const std::string& program) {
    OptionsResult result;
    CLI::App app{"", program};
    std::string size;
    std::string glApi = "auto";
    addOptions(app, result.options, size, glApi);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 takes them last first
    try {
        // CallForHelp is itself a ParseError, so its handler has to come first or a request for
        // help would be reported as an error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.status = OptionsResult::Status::Help;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.status = OptionsResult::Status::Error;
        result.message = error.what();
        return result;
    }
    // An empty size keeps the defaults of DesktopOptions.
    if (!size.empty() && !parseScreenSize(size, result.options.width, result.options.height)) {
        result.status = OptionsResult::Status::Error;
        result.message = "--size: expected WxH with both sides from 1 to 16384, got \"" + size + "\"";
    }
    result.options.glApi = glApiNames().at(glApi);
    // A screenshot without --frames would otherwise run until the window closes or the program
    // quits; one frame is enough for it.
    if (!result.options.screenshot.empty() && result.options.frames == 0) result.options.frames = 1;
    return result;
}

}  // namespace engine
