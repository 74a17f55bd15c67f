// The seam over the folder-changing calls (see the header). The plan is
// process-wide: the game is single-threaded, and tests set it around one
// save at a time.
#include "fileio/FileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

struct SeamState {
    bool active = false;
    FaultPlan plan;
    long counted = 0;
    bool crashed = false;
};

SeamState& seam() {
    static SeamState state;
    return state;
}

// True when the call must fail (errno set): after a simulated crash every
// change fails; a counted call fails when its turn comes.
bool refusedChange() {
    SeamState& s = seam();
    if (!s.active) return false;
    if (s.crashed) {
        errno = EIO;
        return true;
    }
    return false;
}

bool refusedCounted() {
    SeamState& s = seam();
    if (!s.active) return false;
    if (refusedChange()) return true;
    ++s.counted;
    if (s.plan.failAt > 0 && s.counted == s.plan.failAt) {
        if (s.plan.crash) s.crashed = true;
        errno = s.plan.errorNumber;
        return true;
    }
    return false;
}

}  // namespace

void setFaultPlan(const FaultPlan& plan) {
    SeamState& s = seam();
    s.active = true;
    s.plan = plan;
    s.counted = 0;
    s.crashed = false;
}

void clearFaultPlan() { seam() = SeamState{}; }

long faultCountedCalls() { return seam().counted; }

bool faultCrashed() { return seam().crashed; }

namespace calls {

int openNew(const std::string& path, int flags, mode_t mode) {
    if (refusedChange()) return -1;
    if (seam().active && seam().plan.refuseCreateWith != 0) {
        errno = seam().plan.refuseCreateWith;
        return -1;
    }
    return ::open(path.c_str(), flags, mode);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    if (refusedCounted()) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int fsync(int fd) {
    if (refusedCounted()) return -1;
    return ::fsync(fd);
}

int rename(const std::string& from, const std::string& to) {
    if (refusedCounted()) return -1;
    return ::rename(from.c_str(), to.c_str());
}

int unlink(const std::string& path) {
    if (refusedChange()) return -1;
    return ::unlink(path.c_str());
}

int mkdir(const std::string& path, mode_t mode) {
    if (refusedChange()) return -1;
    struct stat there {};
    // A folder already there is reported as such first, as a real full disk does.
    if (seam().active && seam().plan.refuseCreateWith != 0 && ::stat(path.c_str(), &there) != 0) {
        errno = seam().plan.refuseCreateWith;
        return -1;
    }
    return ::mkdir(path.c_str(), mode);
}

}  // namespace calls
}  // namespace fileio
