/*
 * Backs global new and delete with malloc and free, keeping a running total of allocations that
 * frees never lower.
 */
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/support/HeapCounter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    ++allocations;
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

long long HeapAllocations() {
    return allocations.load();
}

} // namespace bench
