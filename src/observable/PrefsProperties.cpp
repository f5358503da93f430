#include "observable/PrefsProperties.h"

#include "platform/engine/Log.h"

namespace HuntGame::observable_detail {

void LogSaveFailure(const std::string& key, const std::exception& e) {
  engine::Log::WriteException(engine::ELogSource::Engine, e.what(), "Preference property " + key);
}

}  // namespace HuntGame::observable_detail
