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

}  // namespace engine
