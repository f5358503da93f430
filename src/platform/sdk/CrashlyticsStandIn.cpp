/*
 * Journals each Crashlytics call and stores custom keys for reading back; exceptions leave only
 * their journal line.
 */
#include "platform/sdk/CrashlyticsStandIn.h"

namespace sdk {

void CrashlyticsStandIn::SetCustomKey(std::string_view key, std::string_view value) {
  m_Journal->Append(CallLine("Crashlytics", "SetCustomKey").Text(key).Text(value).str());
  std::lock_guard lock(m_Mutex);
  // Setting a key again replaces its value, so CustomKey returns the latest one, or nullopt if it
  // was never set.
  m_Keys.insert_or_assign(std::string(key), std::string(value));
}

void CrashlyticsStandIn::LogException(std::string_view message) {
  m_Journal->Append(CallLine("Crashlytics", "LogException").Text(message).str());
}

std::optional<std::string> CrashlyticsStandIn::CustomKey(std::string_view key) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_Keys.find(key);
  if (it == m_Keys.end()) return std::nullopt;
  return it->second;
}

}  // namespace sdk
