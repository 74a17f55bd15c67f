// The folder lock on flock(2) (see the header). Emscripten's file system
// accepts the call and answers at once; the web build keeps one tab per
// folder with the browser's own locks instead.
#include "fileio/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fileio {

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), status_(other.status_), error_(std::move(other.error_)) {
    other.fd_ = -1;
    other.status_ = Status::Failed;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        status_ = other.status_;
        error_ = std::move(other.error_);
        other.fd_ = -1;
        other.status_ = Status::Failed;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock FolderLock::take(const std::string& folder) {
    FolderLock lock;
    lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        lock.error_ = "cannot open the folder " + folder + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        lock.status_ = error == EWOULDBLOCK ? Status::InUse : Status::Failed;
        lock.error_ = error == EWOULDBLOCK ? "the folder " + folder + " is in use by another game"
                                           : "cannot lock the folder " + folder + ": " + std::strerror(error);
        ::close(lock.fd_);
        lock.fd_ = -1;
        return lock;
    }
    lock.status_ = Status::Held;
    return lock;
}

}  // namespace fileio
