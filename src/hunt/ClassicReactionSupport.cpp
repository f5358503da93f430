/*
 * Logs the first missing target, then keeps returning Failure silently until Reset clears the
 * flag.
 */
#include "hunt/ClassicReactionSupport.h"

#include "platform/engine/Debug.h"

namespace HuntSim {

bt::TaskStatus MissingOnce::Fail(const char* task, const char* what) {
  if (!m_Logged) engine::Debug::LogWarning(std::string(task) + ": " + what);
  m_Logged = true;
  return bt::TaskStatus::Failure;
}

}  // namespace HuntSim
