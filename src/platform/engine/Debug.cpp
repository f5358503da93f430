/*
 * Forwards engine messages to the log under the Engine source, and records debug lines in one
 * process-wide list. The log switch is held by the log itself.
 */
#include "platform/engine/Debug.h"

#include "platform/engine/Log.h"

namespace engine {

void Debug::Log(std::string_view text, std::string_view context) {
  engine::Log::Write(ELogSource::Engine, ELogLevel::Info, text, context);
}
void Debug::LogWarning(std::string_view text, std::string_view context) {
  engine::Log::Write(ELogSource::Engine, ELogLevel::Warning, text, context);
}
void Debug::LogError(std::string_view text, std::string_view context) {
  engine::Log::Write(ELogSource::Engine, ELogLevel::Error, text, context);
}
void Debug::LogException(const std::exception& e, std::string_view context) {
  engine::Log::WriteException(ELogSource::Engine, e.what(), context);
}
void Debug::SetLogEnabled(bool enabled) { engine::Log::SetEngineLogEnabled(enabled); }
bool Debug::logEnabled() { return engine::Log::EngineLogEnabled(); }

namespace {
// Built on first use and shared by all engines in the process. It grows until ClearLines is
// called, and the reference returned by lines() shows later additions.
std::vector<Debug::Line>& LineStore() {
  static std::vector<Debug::Line> lines;
  return lines;
}
}  // namespace

void Debug::DrawLine(const Vector3& from, const Vector3& to, const Color& color) {
  LineStore().push_back({from, to, color});
}
const std::vector<Debug::Line>& Debug::lines() { return LineStore(); }
void Debug::ClearLines() { LineStore().clear(); }

}  // namespace engine
