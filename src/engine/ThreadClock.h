// The CPU time the calling thread has used. A frame's CPU time is what this
// thread spent on it; the wall time also holds waits (a software GL driver
// blocking on its own raster threads, the scheduler), which are not the
// game's work.
#pragma once

namespace engine {

// Seconds of CPU time used by the calling thread so far; where the platform
// has no per-thread clock (the web build runs on one thread), the process's.
double threadCpuSeconds();

}  // namespace engine
