#pragma once

#include <atomic>

// Heap allocations so far in the benchmark program that links allocation_counter.cpp.
extern std::atomic<long> allocations;
