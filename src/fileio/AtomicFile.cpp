// POSIX implementation of the whole-file helpers (Linux and Emscripten's
// virtual file system both provide these calls). Every call that changes
// the folder goes through FileCalls, the seam tests stop at.
#include "fileio/AtomicFile.h"

#include "fileio/FileCalls.h"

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
        value = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull + ++counter;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool readAll(int fd, std::uint8_t* into, std::size_t size, std::size_t& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileError classifyError(int errorNumber) {
    switch (errorNumber) {
        case 0: return FileError::None;
        case ENOSPC:
#if defined(EDQUOT)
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
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        calls::fsync(fd);
        ::close(fd);
    }
}

TemporaryFile createTemporary(const std::string& finalPath) {
    TemporaryFile file;
    // O_EXCL with O_NOFOLLOW: nothing already at the name, file or link, is
    // ever opened, so a link placed there cannot redirect the write.
    for (int attempt = 0; attempt < 8; ++attempt) {
        file.path = finalPath + "." + unpredictableSuffix() + ".tmp";
        file.fd = calls::openNew(file.path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd >= 0) return file;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    file.error = describe("cannot create", file.path, error);
    file.kind = classifyError(error);
    return file;
}

bool isTemporaryNameFor(const std::string& name, const std::string& finalName) {
    constexpr std::size_t HexDigits = 16;
    const std::string tail = ".tmp";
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
    if (::close(file.fd) != 0 && result.ok) result = failure("cannot close", file.path, errno);
    file.fd = -1;
    if (!result.ok) calls::unlink(file.path);
    return result;
}

WriteResult writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    TemporaryFile temp = createTemporary(path);
    if (temp.fd < 0) return WriteResult{false, temp.error, temp.kind};
    WriteResult written = fillTemporary(temp, bytes);
    if (!written.ok) return written;
    if (calls::rename(temp.path, path) != 0) {
        const int error = errno;
        calls::unlink(temp.path);
        return failure("cannot replace", path, error);
    }
    syncDirectory(parentOf(path));
    return written;
}

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, const ReadOptions& options) {
    ReadResult result;
    // O_NONBLOCK: a pipe at the name must never stop the game waiting for a
    // writer; the file is refused below once fstat says what it is.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followSymlink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            result.status = ReadStatus::Missing;
        } else if (error == ELOOP) {
            result.status = ReadStatus::NotRegular;
            result.error = path + " is a symbolic link";
        } else if (error == EACCES || error == EPERM) {
            result.status = ReadStatus::NoPermission;
            result.error = describe("cannot open", path, error);
        } else {
            result.error = describe("cannot open", path, error);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotRegular;
        result.error = path + " is not a regular file";
        ::close(fd);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return result;
    }
    std::size_t done = 0;
    std::size_t headDone = 0;
    if (options.vetHead) {
        const std::size_t headSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, options.headBytes));
        std::vector<std::uint8_t> head(headSize);
        readAll(fd, head.data(), head.size(), headDone);
        const std::string refusal = options.vetHead(head.data(), headDone, size);
        if (!refusal.empty()) {
            result.status = ReadStatus::Refused;
            result.error = refusal;
            ::close(fd);
            return result;
        }
        result.bytes = std::move(head);
    }
    // The rest after the head, into a buffer that is not zero-filled first
    // when the head already holds part of it.
    result.bytes.resize(static_cast<std::size_t>(size));
    const bool whole = headDone == result.bytes.size() ||
                       readAll(fd, result.bytes.data() + headDone, result.bytes.size() - headDone, done);
    ::close(fd);
    if (!whole) {
        result.bytes.clear();
        result.error = "short read of " + path;
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool moveAside(const std::string& path, const std::string& suffix) {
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
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        if (calls::mkdir(partial, 0700) != 0 && errno != EEXIST) {
            if (error) *error = describe("cannot create folder", partial, errno);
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

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace fileio
