// Whole-file reads and crash-safe whole-file writes for the save files and
// stored settings. A write goes to a new temporary file of an unpredictable
// name in the same folder (created exclusively, never through a symbolic
// link), is flushed and synced, and is then renamed over the old file, so a
// crash or a full disk leaves either the old file or the new one, never a
// torn mix. A read opens without following a link and without waiting on a
// pipe, and reads only a regular file. Knows nothing of what the bytes mean;
// never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fileio {

// The classes of failure a player can act on.
enum class FileError { None, NoSpace, NotWritable, Other };
FileError classifyError(int errorNumber);

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    FileError kind = FileError::None;
};

enum class ReadStatus {
    Ok,
    Missing,
    TooLarge,
    NotRegular,    // a folder, a symbolic link, a pipe, a device: never read
    NoPermission,  // exists but may not be opened; says nothing of its content
    Refused,       // the head check refused it before it was read whole
    Error
};

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty when Ok or Missing
};

struct ReadOptions {
    // Files named by the game live in its own folder and are never read
    // through a link; a tool given a path on purpose may follow one.
    bool followSymlink = false;
    // Called with the first `headBytes` bytes (fewer when the file is
    // shorter) and the file's size before the file is read whole; a
    // non-empty answer refuses the file with that reason.
    std::function<std::string(const std::uint8_t*, std::size_t, std::uint64_t)> vetHead;
    std::size_t headBytes = 64 * 1024;
};

// Replaces `path` with `bytes`. On failure the old file is left untouched and
// the temporary file is removed.
WriteResult writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads the whole file; files larger than `maxBytes` are refused unread.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, const ReadOptions& options = {});

// Renames `path` to `path + suffix` (replacing an older copy), so a damaged
// file is kept for inspection but no longer read. True when moved.
bool moveAside(const std::string& path, const std::string& suffix);

// Creates `dir` and its missing parents (mode 0700: a private data folder).
bool makeDirectories(const std::string& dir, std::string* error = nullptr);

// Something is at `path` (a link counts itself, not its target).
bool fileExists(const std::string& path);

// The folder part of a path ("." when there is none).
std::string parentOf(const std::string& path);

// A temporary file made for `finalPath`, beside it: "<final>.<16 hex>.tmp",
// created new with mode 0600. fd < 0 on failure, with `error` and `kind` set.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    std::string error;
    FileError kind = FileError::None;
};
TemporaryFile createTemporary(const std::string& finalPath);
// Whether `name` (a file name, no folder) is one of ours for `finalName`.
bool isTemporaryNameFor(const std::string& name, const std::string& finalName);

// Writes, syncs and closes a temporary file; on failure removes it.
WriteResult fillTemporary(TemporaryFile& file, const std::vector<std::uint8_t>& bytes);

// Makes the renames in `dir` durable (best effort: some file systems cannot
// sync a folder).
void syncDirectory(const std::string& dir);

}  // namespace fileio
