// The private data folder of the web backend: a folder of Emscripten's file
// system backed by the browser's IndexedDB (IDBFS). Writes land in memory;
// a write-back copies the folder, as it stands between two C++ calls, to
// IndexedDB as one transaction: all of it is stored or none. It runs
// after every commit(), after the renames into the folder of one turn of the
// browser's event loop (how every crash-safe save ends) and when the page is
// hidden, and only in the tab that holds the folder (WebFolderLock.h). The
// browser's refusal (a full storage) arrives later, with the write-back's
// result: health() tells it. Must not define file formats.
#pragma once

#include "engine/backend/Storage.h"

#include <string>

namespace engine {

class WebStorage : public Storage {
public:
    // Mounts IDBFS at `folder`, asks for the folder's lock and, once that is
    // answered, starts loading what the browser stored.
    explicit WebStorage(std::string folder = "/data");

    std::string dataFolder() const override { return folder_; }
    // Starts writing the folder back to IndexedDB (several commits during one
    // write are merged into one more). False when the browser storage is
    // unusable, another tab holds the folder or the last write-back failed.
    bool commit() override;
    // inUse while another tab holds the folder (or this page is reloading to
    // take it); the last write-back's failure in a player's words, until a
    // later one succeeds.
    StorageHealth health() const override;

    // True once the folder lock is answered and the stored files are in the
    // folder (or loading failed and the folder starts empty), so the first
    // scene may read saves and the game may save.
    bool loaded() const;
    // False when IndexedDB is unavailable (e.g. a private window that
    // forbids it): files then live only as long as the page.
    bool persistent() const;

private:
    std::string folder_;
};

}  // namespace engine
