#pragma once
// Counts the heap allocations of a benchmark program: linking this in replaces the global
// operator new with one that counts.
namespace bench {

long long HeapAllocations();

} // namespace bench
