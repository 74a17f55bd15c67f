// The private data folder of the web backend: a folder of Emscripten's file
// system backed by the browser's IndexedDB (IDBFS). Its contents are loaded
// asynchronously when the page starts, and written back after every commit(),
// after every file renamed into place in the folder (how every crash-safe
// save ends) and when the page is hidden. Must not define file formats.
#pragma once

#include "engine/backend/Storage.h"

#include <string>

namespace engine {

class WebStorage : public Storage {
public:
    // Mounts IDBFS at `folder` and starts loading what the browser stored.
    explicit WebStorage(std::string folder = "/data");

    std::string dataFolder() const override { return folder_; }
    // Starts writing the folder back to IndexedDB (several commits during one
    // write are merged into one more). False when the browser storage is
    // unusable or the last write-back failed.
    bool commit() override;

    // True once the stored files are in the folder (or loading failed and
    // the folder starts empty), so the first scene may read saves.
    bool loaded() const;
    // False when IndexedDB is unavailable (e.g. a private window that
    // forbids it): files then live only as long as the page.
    bool persistent() const;

private:
    std::string folder_;
};

}  // namespace engine
