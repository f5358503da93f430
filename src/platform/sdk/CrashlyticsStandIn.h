/*
 * Implements the crash-reporting interface over a shared journal, with a lookup for the custom
 * keys that were set.
 */
#pragma once
// Records the program's Crashlytics calls and keeps the custom keys.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/ICrashlytics.h"

namespace sdk {

class CrashlyticsStandIn final : public ICrashlytics {
 public:
  explicit CrashlyticsStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  void SetCustomKey(std::string_view key, std::string_view value) override;
  void LogException(std::string_view message) override;

  std::optional<std::string> CustomKey(std::string_view key) const;

 private:
  std::shared_ptr<CallJournal> m_Journal;
  // Guards m_Keys only; the journal does its own locking.
  mutable std::mutex m_Mutex;
  // The transparent comparator lets CustomKey search by string_view without building a string.
  std::map<std::string, std::string, std::less<>> m_Keys;
};

}  // namespace sdk
