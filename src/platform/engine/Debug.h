#pragma once
// The engine's log front.
#include <exception>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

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

  // Nothing is drawn: each line is recorded, in order, for tests to read.
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
  };
  static void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white());
  static const std::vector<Line>& lines();
  static void ClearLines();
};

}  // namespace engine
