// Data folder and link opening without a desktop: files go to a folder the
// caller names, links are only recorded. Must not launch any program.
#pragma once

#include "engine/backend/LinkOpener.h"
#include "engine/backend/Storage.h"

#include <string>
#include <vector>

namespace engine {

// The per-user data folder a window-less run of an application shares with
// its desktop window: $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>,
// else ./<app>-data (the desktop backend's rule).
std::string userDataFolder(const std::string& appName);

class HeadlessStorage : public Storage {
public:
    // Creates the folder (and its parents) when missing.
    explicit HeadlessStorage(std::string folder);
    std::string dataFolder() const override { return folder_; }
    bool commit() override { ++commits_; return true; }
    int commits() const { return commits_; }
    // False when the folder could not be created.
    bool usable() const { return usable_; }

private:
    std::string folder_;
    bool usable_ = false;
    int commits_ = 0;
};

class HeadlessLinks : public LinkOpener {
public:
    bool openLink(const std::string& link) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
