#pragma once
// Counts heap allocations made through operator new while it lives. Linking it replaces the global
// operator new/delete of the test binary that uses it.
namespace testsupport {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Count() const;
};

}  // namespace testsupport
