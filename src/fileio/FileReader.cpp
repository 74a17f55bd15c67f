// POSIX implementation of the piecewise file read (Linux and Emscripten's
// virtual file system both provide these calls).
#include "fileio/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

// One read call's worth, retried when a signal interrupts it: the bytes
// read, 0 at the end of the file, -1 on an error.
ssize_t readSome(int fd, std::uint8_t* into, std::size_t most) {
    for (;;) {
        const ssize_t n = ::read(fd, into, most);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

}  // namespace

FileReader::FileReader(const std::string& path, std::size_t maxBytes, const ReadOptions& options) : path_(path) {
    // O_NONBLOCK: a pipe at the name must never stop the game waiting for a
    // writer; the file is refused below once fstat says what it is.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followSymlink ? 0 : O_NOFOLLOW);
    fd_ = ::open(path.c_str(), flags);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ENOENT) {
            status_ = ReadStatus::Missing;
        } else if (error == ELOOP) {
            status_ = ReadStatus::NotRegular;
            error_ = path + " is a symbolic link";
        } else {
            status_ = error == EACCES || error == EPERM ? ReadStatus::NoPermission : ReadStatus::Error;
            error_ = "cannot open " + path + ": " + std::strerror(error);
        }
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        status_ = ReadStatus::NotRegular;
        error_ = path + " is not a regular file";
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    if (size_ > maxBytes) {
        status_ = ReadStatus::TooLarge;
        error_ = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return;
    }
    if (options.vetHead) {
        head_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size_, options.headBytes)));
        std::size_t got = 0;
        while (got < head_.size()) {
            const ssize_t n = readSome(fd_, head_.data() + got, head_.size() - got);
            if (n <= 0) break;  // a short head: the check sees what there is, the read below fails
            got += static_cast<std::size_t>(n);
        }
        head_.resize(got);
        const std::string refusal = options.vetHead(head_.data(), head_.size(), size_);
        if (!refusal.empty()) {
            status_ = ReadStatus::Refused;
            error_ = refusal;
            head_ = {};
            return;
        }
    }
    status_ = ReadStatus::Ok;
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::fail(const std::string& why) {
    failed_ = true;
    error_ = why;
    head_ = {};
    return false;
}

std::size_t FileReader::read(std::uint8_t* into, std::size_t most) {
    if (status_ != ReadStatus::Ok || failed_ || done_ == size_ || most == 0) return 0;
    most = static_cast<std::size_t>(std::min<std::uint64_t>(most, size_ - done_));
    std::size_t n = 0;
    if (headGiven_ < head_.size()) {
        n = std::min(most, head_.size() - headGiven_);
        std::memcpy(into, head_.data() + headGiven_, n);
        headGiven_ += n;
        if (headGiven_ == head_.size()) head_ = {};  // given out: no longer held
    } else {
        const ssize_t got = readSome(fd_, into, most);
        if (got <= 0) {
            fail("short read of " + path_);
            return 0;
        }
        n = static_cast<std::size_t>(got);
    }
    done_ += n;
    return n;
}

}  // namespace fileio
