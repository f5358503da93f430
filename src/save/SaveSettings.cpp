/*
 * Keeps one process-wide set of settings, built from the generated defaults on first use and
 * replaced whole by Configure.
 */
#include "save/SaveSettings.h"

#include "save/SaveSettingsDefaults.h"

namespace HuntGame {
namespace {

SaveSettings& Slot() {
  static SaveSettings settings = SaveSettings::Defaults();
  return settings;
}

}  // namespace

SaveSettings SaveSettings::Defaults() {
  // PauseFlushWaitMs is not listed, so it keeps its initializer of 1000.
  return SaveSettings{generated::kSaveJsonSalt, generated::kSaveJsonDefaultPassword, generated::kSaveHelperKey,
                      generated::kCloudSaveHost};
}

const SaveSettings& SaveSettings::Current() { return Slot(); }

// Assigns in place, so references already obtained from Current() show the new values.
void SaveSettings::Configure(SaveSettings settings) { Slot() = std::move(settings); }

}  // namespace HuntGame
