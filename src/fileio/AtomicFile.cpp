// POSIX implementation of the whole-file helpers (Linux and Emscripten's
// virtual file system both provide these calls).
#include "fileio/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

// Replaces and reads whole files through POSIX calls. A write fills a temporary file beside the
// target, syncs and closes it, and only then renames it over the target, so a failure before the
// rename leaves the old content in place. Reads are checked against a size limit first and hand
// back the full content or no bytes. Error texts are built from errno, so they must be made before
// any clean-up call can change it.
std::string describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    // A write may take only part of the data, so the loop goes on from where it stopped. A call
    // interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; failure here is not worth failing the
// write for (some file systems do not support syncing a directory).
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteResult result;
    const std::string temp = path + ".tmp";
    // Truncating clears what an interrupted earlier write left behind. The target takes over this
    // file's owner-only mode with the rename.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.error = describe("cannot create", temp);
        return result;
    }
    bool written = writeAll(fd, bytes);
    if (!written) result.error = describe("cannot write", temp);
    if (written && ::fsync(fd) != 0) {
        written = false;
        result.error = describe("cannot sync", temp);
    }
    // The descriptor is closed on failure too, but a close error is reported only when no earlier
    // error is already recorded.
    if (::close(fd) != 0 && written) {
        written = false;
        result.error = describe("cannot close", temp);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return result;
    }
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. An existing target is replaced in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = describe("cannot replace", path);
        ::unlink(temp.c_str());
        return result;
    }
    syncDirectory(parentOf(path));
    result.ok = true;
    return result;
}

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist gets its own status and no error text, so callers can tell it
        // from a real failure.
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
        } else {
            result.error = describe("cannot open", path);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "not a regular file: " + path;
        ::close(fd);
        return result;
    }
    // Checked before the buffer is sized, so a huge file costs no memory. A file of exactly
    // maxBytes still passes.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for example because it shrank after its size was taken;
        // the length check below turns that into an error.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done != result.bytes.size()) {
        result.bytes.clear();
        result.error = "short read of " + path;
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

// A file that already has the suffixed name is replaced.
bool moveAside(const std::string& path, const std::string& suffix) {
    return ::rename(path.c_str(), (path + suffix).c_str()) == 0;
}

bool makeDirectories(const std::string& dir, std::string* error) {
    if (dir.empty()) return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" yields "/a" and then "/a/b",
        // the last when no further slash is found.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        // An existing entry is accepted here even if it is a file; the stat after the loop checks
        // that the full path is a folder.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = describe("cannot create folder", partial);
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error) *error = "not a folder: " + dir;
        return false;
    }
    return true;
}

// Folders count as well, and a path that cannot be examined answers false.
bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace fileio
