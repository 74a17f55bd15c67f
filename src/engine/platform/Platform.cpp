// The platform facade over the backend's storage and link opener. Must not
// start programs itself: the backend does, from an argument vector.
#include "engine/platform/Platform.h"

#include "engine/Engine.h"
#include "engine/backend/LinkOpener.h"
#include "fileio/AtomicFile.h"

namespace engine {

// Offers the data folder, the settings store and link opening as one service of the engine. The
// settings file is read at the first settings() call, and each successful write afterwards commits
// the backend's storage if there is one. A repeated install returns the existing platform and
// ignores its options.
Platform& Platform::install(Engine& engine, PlatformOptions options) {
    if (Platform* existing = engine.service<Platform>()) return *existing;
    auto platform = std::make_shared<Platform>(engine, std::move(options));
    Platform* raw = platform.get();
    engine.setService<Platform>(platform);
    return *raw;
}

Platform* Platform::of(const Engine* engine) { return engine != nullptr ? engine->service<Platform>() : nullptr; }

std::string Platform::chooseFolder(const Engine& engine, const PlatformOptions& options) {
    if (!options.dataFolder.empty()) return options.dataFolder;
    if (const Storage* storage = engine.storage()) return storage->dataFolder();
    return "tower-data";
}

// Members are built in the order the class declares them: the folder needs options_, and the
// settings path needs both. The initialisers read options_ because the parameter has been moved
// from.
Platform::Platform(Engine& engine, PlatformOptions options)
    : engine_(engine),
      options_(std::move(options)),
      dataFolder_(chooseFolder(engine, options_)),
      settings_(dataPath(options_.settingsFileName)) {
    Engine* e = &engine_;
    settings_.setAfterWrite([e] {
        // Looked up at each write, so storage need not exist yet at construction.
        if (Storage* storage = e->storage()) storage->commit();
    });
}

StoredSettings& Platform::settings() {
    if (!settingsRead_) {
        // Set before loading, so a missing or damaged file is tried only once.
        settingsRead_ = true;
        fileio::makeDirectories(dataFolder_);
        settingsLoad_ = settings_.load();
    }
    return settings_;
}

SettingsLoad Platform::settingsLoad() {
    // Forces the read; otherwise the result would still be the initial Missing.
    settings();
    return settingsLoad_;
}

std::string Platform::dataPath(const std::string& name) const { return dataFolder_ + "/" + name; }

LinkResult Platform::openLink(const std::string& link) {
    // Checked first, so a bad link is refused even where no opener exists.
    if (!isOpenableLink(link))
        return {LinkStatus::Refused, "link refused: only http://, https:// and market:// links without spaces or "
                                     "control characters are opened"};
    LinkOpener* opener = engine_.links();
    if (opener == nullptr) return {LinkStatus::Unavailable, "this platform cannot open links"};
    if (!opener->openLink(link)) return {LinkStatus::Failed, "the system could not open the link"};
    return {LinkStatus::Opened, {}};
}

}  // namespace engine
