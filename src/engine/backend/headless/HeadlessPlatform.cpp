// A plain folder for data and a list of links that would have been opened.
// Must not launch any program.
#include "engine/backend/headless/HeadlessPlatform.h"

#include <cstdlib>

#include "fileio/AtomicFile.h"
#include <filesystem>
#include <system_error>

namespace engine {

std::string userDataFolder(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
    return "./" + appName + "-data";
}

HeadlessStorage::HeadlessStorage(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    // Private to the player: made 0700, as every folder the game makes.
    usable_ = fileio::makeDirectories(folder_);
}

bool HeadlessLinks::openLink(const std::string& link) {
    if (!isOpenableLink(link)) return false;
    opened_.push_back(link);
    return true;
}

}  // namespace engine
