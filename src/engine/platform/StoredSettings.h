// Integer settings stored by text key in one file of the private data folder.
// Every change is written at once and crash-safely (a temporary file synced
// and renamed over the old one), then the after-write hook runs (the web
// backend makes the browser storage durable there). A file that cannot be
// read as settings is reported once, kept aside as "<file>.damaged" and
// treated as empty. Keys are 1 to 256 bytes with no control characters.
// Must not hold game meaning: callers choose the keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class SettingsLoad { Loaded, Missing, Damaged };

class StoredSettings {
public:
    explicit StoredSettings(std::string filePath);

    // Reads the file, replacing what is held in memory.
    SettingsLoad load();

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // The stored value, or `fallback` when the key is absent.
    int getInt(const std::string& key, int fallback = 0) const;
    // Stores and writes; false when the key is not acceptable (nothing
    // changes) or the file could not be written (the value is kept for this
    // run and lastError() says why).
    bool setInt(const std::string& key, int value);
    bool deleteKey(const std::string& key);

    static bool isValidKey(const std::string& key);

    // Runs after every successful write.
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }
    // Receives problems (a damaged file, a failed write), one line each;
    // by default they go to the standard error stream.
    void setReporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }

    const std::string& filePath() const { return path_; }
    const std::string& lastError() const { return lastError_; }

private:
    bool write();
    void report(const std::string& problem);

    std::string path_;
    std::map<std::string, int> values_;
    std::function<void()> afterWrite_;
    std::function<void(const std::string&)> reporter_;
    std::string lastError_;
};

// The file format: a first line naming it, then one "key=value" per line
// (split at the last '=', so a key may contain '='). Parsing answers false
// for anything else.
std::string formatSettings(const std::map<std::string, int>& values);
bool parseSettings(const std::string& text, std::map<std::string, int>& values);

}  // namespace engine
