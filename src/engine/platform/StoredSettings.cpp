// Reading and crash-safe writing of the settings file. Must not throw or
// crash on any file content: a damaged file is data, not an error to stop on.
#include "engine/platform/StoredSettings.h"

#include "fileio/AtomicFile.h"
#include "fileio/FileSet.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// parseSettings compares this line exactly, so changing it makes load() treat every existing
// settings file as damaged and start empty.
constexpr const char* kHeader = "tower-settings 1";
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr std::size_t kMaxKeyBytes = 256;

// from_chars stops at the first character that is not part of the number, so the end check is what
// refuses "12x". A leading space or plus sign and a number too large for int are refused too.
bool parseValue(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string formatSettings(const std::map<std::string, int>& values) {
    std::string text = std::string(kHeader) + "\n";
    // The map iterates in key order, so equal settings give identical text: b=2 and a=1 come out
    // as the header, "a=1", then "b=2".
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

// On false, `values` may hold the entries read before the bad line, which is why load() parses
// into a separate map and moves it over only on success.
bool parseSettings(const std::string& text, std::map<std::string, int>& values) {
    values.clear();
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;  // every line ends with a line break
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        // A key may itself contain '=', a number cannot, so the last one separates them: "a=b=3"
        // is key "a=b" with value 3.
        const std::size_t equals = line.rfind('=');
        if (equals == std::string::npos) return false;
        const std::string key = line.substr(0, equals);
        int value = 0;
        if (!StoredSettings::isValidKey(key) || !parseValue(std::string_view(line).substr(equals + 1), value))
            return false;
        if (!values.emplace(key, value).second) return false;
    }
    // Empty text fails here because no header was seen; a header alone is a valid file with no
    // settings.
    return !first;
}

StoredSettings::StoredSettings(std::string filePath) : path_(std::move(filePath)) {}

bool StoredSettings::isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (char c : key) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text would be negative and be refused
        // as control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        // Refusing line breaks keeps each entry on one line, as parseSettings expects.
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

SettingsLoad StoredSettings::load() {
    values_.clear();
    // A crash between a write and its rename leaves a temporary behind;
    // the settings are read once per run, by the folder's one game.
    fileio::removeLeftoverTemporaries(fileio::parentOf(path_), {path_.substr(path_.find_last_of('/') + 1)});
    const fileio::ReadResult read = fileio::readWholeFile(path_, kMaxFileBytes);
    if (read.status == fileio::ReadStatus::Missing) return SettingsLoad::Missing;
    std::map<std::string, int> parsed;
    if (read.status == fileio::ReadStatus::Ok &&
        parseSettings(std::string(read.bytes.begin(), read.bytes.end()), parsed)) {
        values_ = std::move(parsed);
        return SettingsLoad::Loaded;
    }
    // Kept aside, so the next start neither reads nor reports it again.
    const bool kept = fileio::moveAside(path_, ".damaged");
    report("settings file " + path_ + " could not be read" +
           (read.error.empty() ? std::string() : " (" + read.error + ")") + "; starting with no settings" +
           (kept ? ", the old file is kept as " + path_ + ".damaged" : ""));
    return SettingsLoad::Damaged;
}

int StoredSettings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool StoredSettings::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        lastError_ = "settings key refused (empty, too long or with control characters)";
        return false;
    }
    // The new value stays in memory even when the write fails: getInt returns it, and the next
    // successful write stores it.
    values_[key] = value;
    return write();
}

bool StoredSettings::deleteKey(const std::string& key) {
    // False here means the key was absent; the file and lastError_ stay untouched.
    if (values_.erase(key) == 0) return false;
    return write();
}

bool StoredSettings::write() {
    const std::string text = formatSettings(values_);
    const fileio::WriteResult result =
        fileio::writeFileAtomically(path_, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!result.ok) {
        lastError_ = "settings not saved: " + result.error;
        report(lastError_);
        return false;
    }
    lastError_.clear();
    // Runs only once the file is written, so a hook that copies the folder elsewhere picks up the
    // new settings.
    if (afterWrite_) afterWrite_();
    return true;
}

void StoredSettings::report(const std::string& problem) {
    if (reporter_) reporter_(problem);
    else std::fprintf(stderr, "tower: %s\n", problem.c_str());
}

}  // namespace engine
