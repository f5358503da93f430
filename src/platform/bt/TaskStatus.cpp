/*
 * Gives fixed English names for task results and abort kinds; the views refer to string literals,
 * so they stay valid for the whole program, and a value outside the enum yields "Unknown".
 */
#include "platform/bt/TaskStatus.h"

namespace bt {

std::string_view TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive: return "Inactive";
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Running: return "Running";
  }
  return "Unknown";
}

std::string_view AbortTypeName(AbortType type) {
  switch (type) {
    case AbortType::None: return "None";
    case AbortType::Self: return "Self";
    case AbortType::LowerPriority: return "LowerPriority";
    case AbortType::Both: return "Both";
  }
  return "Unknown";
}

}  // namespace bt
