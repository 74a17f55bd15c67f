// The application's private data folder as a backend provides it, and the
// moment to make written files durable (the web backend syncs its in-browser
// file system). Must not define file formats: persistence owns those.
#pragma once

#include <string>

namespace engine {

struct StorageHealth {
    // Another copy of the application (a second tab) holds the folder: this
    // one must write nothing, so the other's progress is never overwritten.
    bool inUse = false;
    // The last write-back to the platform's storage failed; the reason in a
    // player's words ("the browser's storage is full"), empty when it did not.
    std::string writeBackFailure;
};

class Storage {
public:
    virtual ~Storage() = default;
    // An existing, writable folder path without a trailing slash; the
    // application's files are this path + "/" + their name.
    virtual std::string dataFolder() const = 0;
    // Makes what was written so far survive a closed page or a crash, as far
    // as the platform allows; false when that failed.
    virtual bool commit() = 0;

    // Whether this application holds its folder alone, and how the platform's
    // own write-back last ended. Backends whose writes are durable when the
    // file calls return (desktop, headless) have nothing to add.
    virtual StorageHealth health() const { return {}; }
};

}  // namespace engine
