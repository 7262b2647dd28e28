#pragma once
// Counts every heap allocation of the process (global operator new), so that a benchmark can
// show that a hot path allocates nothing.
#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
