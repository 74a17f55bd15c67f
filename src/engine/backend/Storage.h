// The application's private data folder as a backend provides it, and the
// moment to make written files durable (the web backend syncs its in-browser
// file system). Must not define file formats: persistence owns those.
#pragma once

#include <string>

namespace engine {

class Storage {
public:
    virtual ~Storage() = default;
    // An existing, writable folder path without a trailing slash; the
    // application's files are this path + "/" + their name.
    virtual std::string dataFolder() const = 0;
    // Makes what was written so far survive a closed page or a crash, as far
    // as the platform allows; false when that failed.
    virtual bool commit() = 0;
};

}  // namespace engine
