#pragma once
// The engine's log front.
#include <exception>
#include <string_view>

namespace engine {

class Debug {
 public:
  static void Log(std::string_view text, std::string_view context = {});
  static void LogWarning(std::string_view text, std::string_view context = {});
  static void LogError(std::string_view text, std::string_view context = {});
  static void LogException(const std::exception& e, std::string_view context = {});
  // Applies to the engine log only; the framework log keeps writing.
  static void SetLogEnabled(bool enabled);
  static bool logEnabled();
};

}  // namespace engine
