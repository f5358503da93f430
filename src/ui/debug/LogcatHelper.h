#pragma once
// Saves the device's system log, captured by the game's Java class "LogcatHelper", into
// <persistent data>/Logcat/<bugName>.txt. Every failure is logged and answered with empty text.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "util/DateTime.h"

namespace HuntGame {

class LogcatHelper : public engine::Behaviour {
  ENGINE_COMPONENT(LogcatHelper, engine::Behaviour)

  static constexpr const char* kJavaClass = "LogcatHelper";

  LogcatHelper() = default;

  // The written file's path, or "" when nothing was written.
  static std::string Save(std::string_view bugName);
  // Creates the folder part of `directory` (everything before its last separator).
  static void MakeDir(std::string_view directory);
  // Writes `data` and a line break, UTF-8 without a byte-order mark, replacing the file whole.
  static void SaveLog(std::string_view filePath, std::string_view data);

  // The time as the first line of a saved log: the default text form without ":", " ", "/" and "\".
  static std::string Stamp(const DateTime& time);

 private:
  static bool WriteLog(std::string_view filePath, std::string_view data);
};

}  // namespace HuntGame
