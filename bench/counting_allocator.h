#pragma once

#include <cstdint>

namespace dolmix::bench {

// How many times the program has allocated from the heap so far. Counted by the replaced global
// operator new of the program that links counting_allocator.cpp.
std::uint64_t allocationCount();

}  // namespace dolmix::bench
