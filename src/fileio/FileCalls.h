// The few system calls that change a folder (create, write, sync, rename,
// remove, make a folder), each behind one function, so that tests can stop
// the file layer at the N-th write, sync or rename as a crash or a full disk
// would, and see what the next start makes of the folder. Without a fault
// plan they are the plain POSIX calls. Must not hold file formats or policy.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace fileio {

// What a test asks of the seam: fail the `failAt`-th write, sync or rename
// (counted from 1 once the plan is set) with `errorNumber`. With `crash`
// that call and every later change of any kind fail too, as if the process
// had died there; without it only that one call fails.
struct FaultPlan {
    long failAt = 0;
    int errorNumber = 5;  // EIO
    bool crash = true;
    // Fail every call that creates a file with this error from the start
    // (EACCES, EROFS: a folder that cannot be written), when not zero.
    int refuseCreateWith = 0;
};

void setFaultPlan(const FaultPlan& plan);
void clearFaultPlan();
// Writes, syncs and renames seen since the plan was set (or since the last
// clear): a test first counts a save's steps, then fails each in turn.
long faultCountedCalls();
bool faultCrashed();

namespace calls {
int openNew(const std::string& path, int flags, mode_t mode);
bool writeAll(int fd, const void* data, std::size_t size);
int fsync(int fd);
int rename(const std::string& from, const std::string& to);
int unlink(const std::string& path);
int mkdir(const std::string& path, mode_t mode);
}  // namespace calls

}  // namespace fileio
