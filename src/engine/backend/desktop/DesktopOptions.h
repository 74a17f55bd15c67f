// The desktop program's command line: window size, data folder, the
// screenshot mode, multisampling and which GL flavour to ask for. Parsing
// answers a result instead of exiting, so the entry point decides what to
// print and which exit code to give. Must not open windows or files.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class GlApiChoice { Automatic, Gles3, Gl33Core };

struct DesktopOptions {
    int width = 540;  // window size in screen coordinates (portrait phone)
    int height = 960;
    std::string dataDir;  // empty: the platform's per-user data folder
    std::string screenshot;  // PNG of the last frame: after `frames`, or where the program quits
    int frames = 0;          // 0: run until the window closes
    int msaaSamples = 4;
    GlApiChoice glApi = GlApiChoice::Automatic;
};

struct OptionsResult {
    enum class Status { Run, Help, Error } status = Status::Run;
    DesktopOptions options;
    std::string message;  // the help text or the one-line error
};

OptionsResult parseDesktopOptions(const std::vector<std::string>& arguments, const std::string& program);

}  // namespace engine
