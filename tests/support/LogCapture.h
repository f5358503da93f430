#pragma once
// Captures every log entry written while it lives, from any thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<engine::LogEntry> Entries() const;
  std::vector<engine::LogEntry> Entries(engine::ELogLevel level) const;
  // True when an entry of that level has exactly this text.
  bool Contains(engine::ELogLevel level, std::string_view exactText) const;
  std::size_t Count(engine::ELogLevel level, std::string_view exactText) const;
  // Adds a test failure for every error entry.
  void ExpectNoErrors() const;
  void Clear();

 private:
  mutable std::mutex m_Mutex;
  std::vector<engine::LogEntry> m_Entries;
  int m_Listener = 0;
};

}  // namespace testsupport
