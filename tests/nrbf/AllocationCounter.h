// Counts what a test program holds from the global operator new, and the
// most it held since a scope began, so a test can bound what one call
// allocates at its peak. Linking AllocationCounter.cpp replaces operator
// new and delete for the whole program: link it only into test programs
// that measure. Knows nothing of what is allocated.
#pragma once

#include <cstddef>

namespace testsupport {

// Bytes the program holds from operator new right now.
std::size_t bytesHeld();

// The most the program held at any moment since the scope began, above
// what it held when it began.
class AllocationPeak {
public:
    AllocationPeak();
    ~AllocationPeak();
    AllocationPeak(const AllocationPeak&) = delete;
    AllocationPeak& operator=(const AllocationPeak&) = delete;

    std::size_t bytes() const;

private:
    std::size_t start_;
    std::size_t outerPeak_;
};

}  // namespace testsupport
