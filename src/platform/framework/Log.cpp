/*
 * Passes finished framework texts to the engine's log under the Framework source; the three
 * methods differ only in level. Formatting happens earlier, in the header's templates.
 */
#include "platform/framework/Log.h"

#include "platform/engine/Log.h"

namespace framework {

void Log::Info(std::string_view text) {
  engine::Log::Write(engine::ELogSource::Framework, engine::ELogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
  engine::Log::Write(engine::ELogSource::Framework, engine::ELogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
  engine::Log::Write(engine::ELogSource::Framework, engine::ELogLevel::Error, text);
}

}  // namespace framework
