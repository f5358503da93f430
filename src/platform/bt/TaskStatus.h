#pragma once
// Task results and the conditional-abort kinds of the behaviour-tree runtime.
#include <cstdint>
#include <string_view>

namespace bt {

enum class TaskStatus : std::int32_t { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

// Which running branches a Sequence or Selector watches with its conditional children.
enum class AbortType : std::int32_t { None = 0, Self = 1, LowerPriority = 2, Both = 3 };

std::string_view TaskStatusName(TaskStatus status);
std::string_view AbortTypeName(AbortType type);

constexpr bool WatchesSelf(AbortType t) { return (static_cast<int>(t) & 1) != 0; }
constexpr bool WatchesLowerPriority(AbortType t) { return (static_cast<int>(t) & 2) != 0; }

}  // namespace bt
