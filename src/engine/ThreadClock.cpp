/*
 * Reads the calling thread's CPU clock, falling back to std::clock() where that clock is missing
 * or fails.
 */
#include "engine/ThreadClock.h"

#include <ctime>

namespace engine {

double threadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
#endif
    return double(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace engine
