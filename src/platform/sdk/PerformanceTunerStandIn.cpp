/*
 * Journals the tuner's start and answers whatever result was set beforehand; the mutex guards that
 * result and the started flag.
 */
#include "platform/sdk/PerformanceTunerStandIn.h"

namespace sdk {

std::string PerformanceTunerStandIn::Start() {
  m_Journal->Append(CallLine("PerformanceTuner", "Start").str());
  std::lock_guard lock(m_Mutex);
  // Set whatever the result, even an error name.
  m_Started = true;
  return m_StartResult;
}

void PerformanceTunerStandIn::SetStartResult(std::string errorCodeName) {
  std::lock_guard lock(m_Mutex);
  m_StartResult = std::move(errorCodeName);
}

bool PerformanceTunerStandIn::IsStarted() const {
  std::lock_guard lock(m_Mutex);
  return m_Started;
}

}  // namespace sdk
