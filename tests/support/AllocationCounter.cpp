// The replaced operator new/delete pair malloc and free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() {
  g_Allocations = 0;
  g_Counting = true;
}

AllocationCounter::~AllocationCounter() { g_Counting = false; }

long AllocationCounter::Count() const { return g_Allocations.load(); }

}  // namespace testsupport
