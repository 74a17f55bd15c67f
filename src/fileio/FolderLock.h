// One program at a time in a data folder: an advisory lock on the folder's
// own descriptor, held for as long as the lock object lives. It needs no
// file of its own (so it works in a folder that cannot be written) and
// leaves nothing behind after a crash: the system drops it with the process.
// Readers that only look (a check) do not take it. Must not decide what a
// refused lock means: the caller says so and exits or reads only.
#pragma once

#include <string>

namespace fileio {

class FolderLock {
public:
    enum class Status { Held, InUse, Failed };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    // Takes the lock on `folder` without waiting; `error` says why not.
    static FolderLock take(const std::string& folder);

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

}  // namespace fileio
