// The global operator new and delete of a measuring test program: each
// block carries its size in a header in front of it, so a delete without
// its size still takes the right amount off the count. Plain malloc and
// free underneath, so the sanitizers still see every block.
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace testsupport {
namespace {

// Both counters hold the sizes callers asked for, without headers or alignment padding. The
// constant initial values are in place before any dynamic initialisation, so allocations made
// ahead of main are counted too.
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// The header keeps the block after it aligned as malloc's own blocks are.
constexpr std::size_t kHeader = alignof(std::max_align_t) < sizeof(std::size_t) ? sizeof(std::size_t)
                                                                                : alignof(std::max_align_t);

// Takes the new total from fetch_add's own result rather than loading held again, so each thread
// judges the peak by a total that really occurred.
void count(std::size_t size) {
    const std::size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

// `front` bytes before the block, the size in the last of them.
void* take(std::size_t size, std::size_t front) {
    // Leaves room for the header and for rounding up, so neither sum below can wrap round to a
    // small block.
    if (size > static_cast<std::size_t>(-1) - 2 * front) return nullptr;
    void* base = nullptr;
    if (front == kHeader) {
        base = std::malloc(size + front);
    } else {
        // With size 100 and front 64 this gives 227 / 64 * 64 = 192: 64 bytes in front and 128 for
        // the block.
        const std::size_t total = (size + front + front - 1) / front * front;  // aligned_alloc wants a multiple
        base = std::aligned_alloc(front, total);
    }
    if (!base) return nullptr;
    auto* block = static_cast<unsigned char*>(base) + front;
    // front is at least kHeader, which is at least sizeof(std::size_t), so the size fits in front
    // of the block.
    std::memcpy(block - sizeof(std::size_t), &size, sizeof size);
    count(size);
    return block;
}

// front must be the value the block was taken with, since both the stored size and the address
// handed to free are found from it.
void give(void* p, std::size_t front) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p);
    std::size_t size = 0;
    std::memcpy(&size, block - sizeof(std::size_t), sizeof size);
    held.fetch_sub(size, std::memory_order_relaxed);
    std::free(block - front);
}

// Both values are powers of two, so the larger satisfies both alignments. Small alignments yield
// kHeader and take the malloc path.
std::size_t frontFor(std::align_val_t align) { return std::max(kHeader, static_cast<std::size_t>(align)); }

void* takeOrThrow(std::size_t size, std::size_t front) {
    void* p = take(size, front);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

std::size_t bytesHeld() { return held.load(std::memory_order_relaxed); }

// Restarts the shared peak at what is held now and keeps the enclosing scope's peak for the
// destructor.
AllocationPeak::AllocationPeak() : start_(bytesHeld()), outerPeak_(peak.load(std::memory_order_relaxed)) {
    peak.store(start_, std::memory_order_relaxed);
}

// Gives the enclosing scope its peak back unless this scope went higher: 500 outside and 300
// inside restores 500, while 600 inside stays. Nested scopes must therefore end in reverse order.
AllocationPeak::~AllocationPeak() {
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (outerPeak_ > seen && !peak.compare_exchange_weak(seen, outerPeak_, std::memory_order_relaxed)) {
    }
}

std::size_t AllocationPeak::bytes() const {
    const std::size_t most = peak.load(std::memory_order_relaxed);
    // The comparison keeps the unsigned subtraction from wrapping.
    return most > start_ ? most - start_ : 0;
}

}  // namespace testsupport

using testsupport::frontFor;
using testsupport::give;
using testsupport::kHeader;
using testsupport::take;
using testsupport::takeOrThrow;

// Forms without an alignment use kHeader here and in the matching deletes; the aligned forms
// derive the same front from the same alignment on both sides.
void* operator new(std::size_t size) { return takeOrThrow(size, kHeader); }
void* operator new[](std::size_t size) { return takeOrThrow(size, kHeader); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size, kHeader); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size, kHeader); }
void* operator new(std::size_t size, std::align_val_t a) { return takeOrThrow(size, frontFor(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return takeOrThrow(size, frontFor(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return take(size, frontFor(a)); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return take(size, frontFor(a)); }

void operator delete(void* p) noexcept { give(p, kHeader); }
void operator delete[](void* p) noexcept { give(p, kHeader); }
// The size passed in is ignored, because give reads the one stored at allocation.
void operator delete(void* p, std::size_t) noexcept { give(p, kHeader); }
void operator delete[](void* p, std::size_t) noexcept { give(p, kHeader); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p, kHeader); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p, kHeader); }
void operator delete(void* p, std::align_val_t a) noexcept { give(p, frontFor(a)); }
void operator delete[](void* p, std::align_val_t a) noexcept { give(p, frontFor(a)); }
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { give(p, frontFor(a)); }
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept { give(p, frontFor(a)); }
void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept { give(p, frontFor(a)); }
void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept { give(p, frontFor(a)); }
