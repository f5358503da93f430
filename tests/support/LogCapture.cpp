/*
 * Registers a listener with the engine log and copies every entry it receives into a list, which
 * the queries filter by level or by level and text. One mutex guards that list, because entries
 * may arrive on another thread while a test reads it.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace testsupport {

LogCapture::LogCapture() {
  m_Listener = engine::Log::AddListener([this](const engine::LogEntry& e) {
    std::lock_guard lock(m_Mutex);
    m_Entries.push_back(e);
  });
}

// The listener holds this object's pointer, so it has to be removed before the members go.
LogCapture::~LogCapture() { engine::Log::RemoveListener(m_Listener); }

std::vector<engine::LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(m_Mutex);
  return m_Entries;
}

std::vector<engine::LogEntry> LogCapture::Entries(engine::ELogLevel level) const {
  std::vector<engine::LogEntry> out;
  // Entries() locks and returns a copy; holding m_Mutex here as well would lock it twice on one
  // thread.
  for (auto& e : Entries())
    if (e.level == level) out.push_back(e);
  return out;
}

bool LogCapture::Contains(engine::ELogLevel level, std::string_view exactText) const {
  return Count(level, exactText) > 0;
}

std::size_t LogCapture::Count(engine::ELogLevel level, std::string_view exactText) const {
  std::lock_guard lock(m_Mutex);
  std::size_t n = 0;
  for (auto& e : m_Entries) n += (e.level == level && e.text == exactText) ? 1 : 0;
  return n;
}

void LogCapture::ExpectNoErrors() const {
  for (auto& e : Entries(engine::ELogLevel::Error))
    ADD_FAILURE() << "unexpected error log: " << e.text << (e.context.empty() ? "" : " (" + e.context + ")");
}

void LogCapture::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Entries.clear();
}

}  // namespace testsupport
