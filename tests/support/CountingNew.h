#pragma once
// Replaces the global operator new of a program to count every allocation, so a test or a
// benchmark can show that a path allocates nothing. Include it in exactly one file of
// the program.
#include <cstdlib>
#include <new>

// The replacement pair is malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
long g_allocations = 0;
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
