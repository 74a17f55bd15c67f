// What the application asks of its platform besides drawing and sound: the
// private data folder (the backend's; on the desktop $XDG_DATA_HOME/<app> or
// ~/.local/share/<app> unless --data-dir names another, on the web the IDBFS
// folder), the stored integer settings in one file there, the application's
// package identifier, and opening a link in the system browser or store.
// Install it once at start. Must not know the game's keys or addresses.
#pragma once

#include "engine/platform/StoredSettings.h"

#include <memory>
#include <string>

namespace engine {

class Engine;

struct PlatformOptions {
    // The application's package identifier (store pages are found by it).
    std::string packageIdentifier = "org.example.tower";
    // Overrides the backend's data folder; the only folder without a backend.
    std::string dataFolder;
    std::string settingsFileName = "settings.txt";
};

enum class LinkStatus { Opened, Refused, Failed, Unavailable };

struct LinkResult {
    LinkStatus status = LinkStatus::Failed;
    std::string message;
    bool ok() const { return status == LinkStatus::Opened; }
};

class Platform {
public:
    static Platform& install(Engine& engine, PlatformOptions options = {});
    static Platform* of(const Engine* engine);

    Platform(Engine& engine, PlatformOptions options);

    const std::string& dataFolder() const { return dataFolder_; }
    // dataFolder() + "/" + name.
    std::string dataPath(const std::string& name) const;
    const std::string& packageIdentifier() const { return options_.packageIdentifier; }
    // The settings, read from their file on first use (not at install: the
    // web backend's folder fills only before the first frame).
    StoredSettings& settings();
    SettingsLoad settingsLoad();

    // Hands an http, https or market link to the backend as one argument
    // (never through a shell); anything else is refused with the reason.
    LinkResult openLink(const std::string& link);

private:
    static std::string chooseFolder(const Engine& engine, const PlatformOptions& options);

    Engine& engine_;
    PlatformOptions options_;
    std::string dataFolder_;
    StoredSettings settings_;
    bool settingsRead_ = false;
    SettingsLoad settingsLoad_ = SettingsLoad::Missing;
};

}  // namespace engine
