// Whole-file reads and crash-safe whole-file writes for the save files and
// stored settings. A write goes to a temporary file in the same folder, is
// flushed and synced, and is then renamed over the old file, so a crash or a
// full disk leaves either the old file or the new one, never a torn mix.
// Knows nothing of what the bytes mean; never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
};

enum class ReadStatus { Ok, Missing, TooLarge, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty when Ok or Missing
};

// Replaces `path` with `bytes`. On failure the old file is left untouched and
// the temporary file is removed.
WriteResult writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads the whole file; files larger than `maxBytes` are refused unread.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes);

// Renames `path` to `path + suffix` (replacing an older copy), so a damaged
// file is kept for inspection but no longer read. True when moved.
bool moveAside(const std::string& path, const std::string& suffix);

// Creates `dir` and its missing parents (mode 0700: a private data folder).
bool makeDirectories(const std::string& dir, std::string* error = nullptr);

bool fileExists(const std::string& path);

}  // namespace fileio
