#pragma once
// One thread-safe log for the engine and the framework. Every entry reaches the stderr sink (above the
// chosen level), the listeners and the threaded log-message event.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ELogSource { Engine, Framework };
enum class ELogLevel { Info, Warning, Error };
// The engine's own log types, as the threaded log-message event reports them.
enum class ELogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
  ELogSource source = ELogSource::Engine;
  ELogLevel level = ELogLevel::Info;
  ELogType type = ELogType::Log;
  std::string text;
  std::string context;
  std::int64_t frame = 0;
};

enum class ELogThreshold { Info, Warning, Error, Off };

class Log {
 public:
  static void Write(ELogSource source, ELogLevel level, std::string_view text, std::string_view context = {});
  // An exception entry: level Error, type Exception.
  static void WriteException(ELogSource source, std::string_view text, std::string_view context);

  // Listeners see every entry that is written (after the engine-source switch), on the writing thread.
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // The lowest level printed on stderr; listeners are not affected.
  static void SetStderrThreshold(ELogThreshold threshold);
  // Engine-source entries are dropped while disabled; framework entries are not.
  static void SetEngineLogEnabled(bool enabled);
  static bool EngineLogEnabled();
  // The frame number shown in each line; the engine sets it as it steps.
  static void SetFrame(std::int64_t frame);
  static void Flush();

  static std::string_view LevelName(ELogLevel level);
};

}  // namespace engine
