// POSIX implementation of the whole-file helpers (Linux and Emscripten's
// virtual file system both provide these calls). Every call that changes
// the folder goes through FileCalls, the seam tests stop at.
#include "fileio/AtomicFile.h"

#include "fileio/FileCalls.h"
#include "fileio/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

std::string describe(const char* what, const std::string& path, int errorNumber) {
    return std::string(what) + " " + path + ": " + std::strerror(errorNumber);
}

// The error number arrives as an argument, read by the caller before any text is built, since the
// string work here may itself change errno.
WriteResult failure(const char* what, const std::string& path, int errorNumber) {
    return WriteResult{false, describe(what, path, errorNumber), classifyError(errorNumber)};
}

// Sixteen hex digits no one can guess ahead; the clock and a counter only
// when the system has no entropy to give (the exclusive create still
// refuses anything placed at the name).
std::string unpredictableSuffix() {
    static std::uint64_t counter = 0;
    std::uint64_t value = 0;
    if (::getentropy(&value, sizeof value) != 0) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // The unsigned product wraps harmlessly, and the counter keeps two calls within one clock
        // tick from getting the same value.
        value = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull + ++counter;
    }
    // Sixteen digits and the terminator. The zero padding and lowercase matter: isTemporaryNameFor
    // accepts exactly that form.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

FileError classifyError(int errorNumber) {
    switch (errorNumber) {
        case 0: return FileError::None;
        case ENOSPC:
#if defined(EDQUOT)
        // A used-up quota counts as a full disk; the guard is for platforms that do not define the
        // code.
        case EDQUOT:
#endif
            return FileError::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::NotWritable;
        default: return FileError::Other;
    }
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "saves/a.dat" gives "saves" and "a.dat" gives "."; "/a.dat" needs the case below, because
    // cutting at position 0 would leave an empty name.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The result is dropped, so a folder that cannot be synced does not turn a finished rename
        // into a failure.
        calls::fsync(fd);
        ::close(fd);
    }
}

TemporaryFile createTemporary(const std::string& finalPath) {
    TemporaryFile file;
    // O_EXCL with O_NOFOLLOW: nothing already at the name, file or link, is
    // ever opened, so a link placed there cannot redirect the write.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The name extends the full final path, so the file lands in the same folder and the later
        // rename stays within one file system.
        file.path = finalPath + "." + unpredictableSuffix() + ".tmp";
        file.fd = calls::openNew(file.path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd >= 0) return file;
        // Only a name already taken is worth another suffix; other errors end the loop at once.
        if (errno != EEXIST) break;
    }
    // Saved before the string work below can change it. After eight taken names it is EEXIST,
    // which classifies as Other.
    const int error = errno;
    file.error = describe("cannot create", file.path, error);
    file.kind = classifyError(error);
    return file;
}

bool isTemporaryNameFor(const std::string& name, const std::string& finalName) {
    constexpr std::size_t HexDigits = 16;
    const std::string tail = ".tmp";
    // For "a.dat" the length must be 5 + 1 + 16 + 4 = 26. Checking this first keeps every index
    // below within the name.
    if (name.size() != finalName.size() + 1 + HexDigits + tail.size()) return false;
    if (name.compare(0, finalName.size(), finalName) != 0 || name[finalName.size()] != '.') return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    for (std::size_t i = finalName.size() + 1; i < finalName.size() + 1 + HexDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

WriteResult fillTemporary(TemporaryFile& file, const std::vector<std::uint8_t>& bytes) {
    WriteResult result{true, {}, FileError::None};
    if (!calls::writeAll(file.fd, bytes.data(), bytes.size())) result = failure("cannot write", file.path, errno);
    else if (calls::fsync(file.fd) != 0) result = failure("cannot sync", file.path, errno);
    // The close runs even after a failed write or sync, but its error is reported only when
    // nothing failed earlier, so the first cause is kept.
    if (::close(file.fd) != 0 && result.ok) result = failure("cannot close", file.path, errno);
    // The descriptor is gone whatever close answered; clearing it keeps a caller from closing a
    // number that may since belong to another file.
    file.fd = -1;
    if (!result.ok) calls::unlink(file.path);
    return result;
}

WriteResult writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    TemporaryFile temp = createTemporary(path);
    if (temp.fd < 0) return WriteResult{false, temp.error, temp.kind};
    WriteResult written = fillTemporary(temp, bytes);
    if (!written.ok) return written;
    // Reached only once the bytes are synced and the descriptor closed; renaming earlier could let
    // a crash leave the final name on incomplete data. With the folder sync, a full save makes
    // four counted calls in the seam: write, sync, rename, sync.
    if (calls::rename(temp.path, path) != 0) {
        // Kept because the unlink may overwrite errno.
        const int error = errno;
        calls::unlink(temp.path);
        return failure("cannot replace", path, error);
    }
    syncDirectory(parentOf(path));
    return written;
}

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, const ReadOptions& options) {
    ReadResult result;
    FileReader file(path, maxBytes, options);
    result.status = file.status();
    result.error = file.error();
    if (file.status() != ReadStatus::Ok) return result;
    // Straight into a buffer of the file's size, the head the check read
    // included.
    result.bytes.resize(static_cast<std::size_t>(file.size()));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        const std::size_t n = file.read(result.bytes.data() + done, result.bytes.size() - done);
        // Bytes are still owed here, so 0 means a failed or short read, not a normal end.
        if (n == 0) break;
        done += n;
    }
    if (done < result.bytes.size()) {
        result.status = ReadStatus::Error;
        // A partial read is never handed out as content.
        result.bytes.clear();
        result.error = file.error();
    }
    return result;
}

bool moveAside(const std::string& path, const std::string& suffix) {
    // A missing file answers false, as the rename fails.
    return calls::rename(path, path + suffix) == 0;
}

bool makeDirectories(const std::string& dir, std::string* error) {
    if (dir.empty()) {
        if (error) *error = "no folder named";
        return false;
    }
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/data/saves" yields "/data", then
        // the whole path when no slash is left.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        // A folder that already exists is fine, so repeated calls succeed.
        if (calls::mkdir(partial, 0700) != 0 && errno != EEXIST) {
            if (error) *error = describe("cannot create folder", partial, errno);
            return false;
        }
    }
    struct stat info {};
    // EEXIST is also reported for a plain file at that name, so the final path is checked here.
    // stat follows links, so a link to a folder passes.
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error) *error = "not a folder: " + dir;
        return false;
    }
    return true;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    // A dangling link answers true; any lstat failure, not just absence, answers false.
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace fileio
