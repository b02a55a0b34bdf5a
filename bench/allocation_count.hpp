#pragma once
// Counts the program's heap allocations (operator new), so a benchmark can check that the work
// it measures allocates nothing in its steady state.
#include <cstddef>

namespace bench {

// Allocations made so far on any thread.
std::size_t allocationsSoFar();

}  // namespace bench
