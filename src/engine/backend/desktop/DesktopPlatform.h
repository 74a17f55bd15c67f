// The desktop's data folder and link opening. The data folder is the one the
// user names or the per-user data folder of the freedesktop convention; links
// go to xdg-open as one argument, never through a shell. Must not know file
// formats.
#pragma once

#include "engine/backend/LinkOpener.h"
#include "engine/backend/Storage.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data.
std::string defaultDataFolder(const std::string& appName);

class DesktopStorage : public Storage {
public:
    // Creates the folder (and its parents) when missing.
    explicit DesktopStorage(std::string folder);
    std::string dataFolder() const override { return folder_; }
    // Files are made durable when they are written (flush, sync, rename);
    // nothing is left to do here but to say whether the folder is there.
    bool commit() override;
    bool usable() const { return usable_; }

private:
    std::string folder_;
    bool usable_ = false;
};

class DesktopLinks : public LinkOpener {
public:
    ~DesktopLinks() override;
    bool openLink(const std::string& link) override;

private:
    void reapFinished();
    std::vector<pid_t> children_;
};

}  // namespace engine
