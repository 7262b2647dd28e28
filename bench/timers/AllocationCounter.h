#pragma once
// Heap allocations made through the global operator new since the program started. Linking
// AllocationCounter.cpp replaces the global allocation functions with counting ones.
#include <cstddef>

std::size_t AllocationCount();
