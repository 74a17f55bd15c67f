// Data folder and xdg-open. Must not run a shell.
#include "engine/backend/desktop/DesktopPlatform.h"

#include <cstdlib>

#include "fileio/AtomicFile.h"
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

// POSIX leaves this declaration to the program; openLink() passes it on so that xdg-open inherits
// the environment.
extern char** environ;

namespace engine {

// Only absolute paths count: an empty or relative XDG_DATA_HOME falls through to HOME, and the
// same there to a folder under the working directory.
std::string defaultDataFolder(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
    return "./" + appName + "-data";
}

DesktopStorage::DesktopStorage(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    // Private to the player: made 0700, as every folder the game makes.
    usable_ = fileio::makeDirectories(folder_);
}

// The error_code overload does not throw; a folder that cannot be examined answers false.
bool DesktopStorage::commit() {
    std::error_code error;
    return std::filesystem::is_directory(folder_, error);
}

DesktopLinks::~DesktopLinks() {
    // The browser keeps running; only the helper processes are waited for.
    for (pid_t child : children_) waitpid(child, nullptr, WNOHANG);
}

// waitpid() answers 0 only for a child still running. Ended ones are collected by the call and
// dropped, as their process ids may be used again.
void DesktopLinks::reapFinished() {
    std::vector<pid_t> running;
    for (pid_t child : children_)
        if (waitpid(child, nullptr, WNOHANG) == 0) running.push_back(child);
    children_.swap(running);
}

// True means the helper was started, not that a page opened. Reaping comes first, so even a
// refused link clears finished helpers.
bool DesktopLinks::openLink(const std::string& link) {
    reapFinished();
    if (!isOpenableLink(link)) return false;
    std::string program = "xdg-open";
    std::string argument = link;
    // argv wants writable char pointers, hence the local strings.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    children_.push_back(child);
    return true;
}

}  // namespace engine
