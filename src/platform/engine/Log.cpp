/*
 * Carries each entry from Write or WriteException through Emit, which drops it if its source is
 * switched off, stamps the frame, prints it on stderr if its level reaches the threshold, and then
 * hands it to the listeners. The settings are atomics read without a lock; the mutex guards only
 * the listener list and its id counter. Listeners run on the thread that wrote the entry.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  std::shared_ptr<spdlog::logger> stderrLogger;
  std::atomic<int> threshold{static_cast<int>(ELogThreshold::Info)};
  std::atomic<bool> engineEnabled{true};
  std::atomic<std::int64_t> frame{0};

  LogState() {
    stderrLogger = std::make_shared<spdlog::logger>("hunt", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    // Only the message is printed, since Emit builds its own prefix. The trace level below keeps
    // spdlog from filtering, which leaves the choice to the threshold.
    stderrLogger->set_pattern("%v");
    stderrLogger->set_level(spdlog::level::trace);
  }
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

// A switch rather than a cast, because the numbers differ: level Info is 0, but type 0 is Error.
ELogType TypeOf(ELogLevel level) {
  switch (level) {
    case ELogLevel::Info: return ELogType::Log;
    case ELogLevel::Warning: return ELogType::Warning;
    case ELogLevel::Error: return ELogType::Error;
  }
  return ELogType::Log;
}

void Emit(LogEntry entry) {
  LogState& state = State();
  if (entry.source == ELogSource::Engine && !state.engineEnabled.load()) return;
  entry.frame = state.frame.load();

  // Both enums count Info, Warning, Error from 0, so they compare as ints. Off is 3, above the
  // highest level, 2, and silences stderr.
  if (static_cast<int>(entry.level) >= state.threshold.load()) {
    const char* source = entry.source == ELogSource::Engine ? "engine" : "framework";
    if (entry.context.empty()) {
      state.stderrLogger->info("[{}] {} {}: {}", entry.frame, Log::LevelName(entry.level), source, entry.text);
    } else {
      state.stderrLogger->info("[{}] {} {}: {} ({})", entry.frame, Log::LevelName(entry.level), source, entry.text,
                               entry.context);
    }
  }

  // Listeners are called outside the lock so that one may log or unsubscribe.
  std::vector<Log::Listener> listeners;
  {
    // The mutex is not recursive, so calling a listener that logs while holding it would deadlock.
    // As the calls use copies, a listener removed by another thread meanwhile may still get this
    // entry.
    std::lock_guard lock(state.mutex);
    listeners.reserve(state.listeners.size());
    for (auto& [id, fn] : state.listeners) listeners.push_back(fn);
  }
  for (auto& fn : listeners) fn(entry);
}

}  // namespace

void Log::Write(ELogSource source, ELogLevel level, std::string_view text, std::string_view context) {
  Emit(LogEntry{source, level, TypeOf(level), std::string(text), std::string(context), 0});
}

void Log::WriteException(ELogSource source, std::string_view text, std::string_view context) {
  // The type is given directly because TypeOf(Error) would answer Error. The closing 0 is a
  // placeholder that Emit replaces with the frame.
  Emit(LogEntry{source, ELogLevel::Error, ELogType::Exception, std::string(text), std::string(context), 0});
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // An unknown or already removed id matches nothing and is ignored.
  std::erase_if(state.listeners, [id](auto& l) { return l.first == id; });
}

void Log::SetStderrThreshold(ELogThreshold threshold) { State().threshold = static_cast<int>(threshold); }
void Log::SetEngineLogEnabled(bool enabled) { State().engineEnabled = enabled; }
bool Log::EngineLogEnabled() { return State().engineEnabled.load(); }
void Log::SetFrame(std::int64_t frame) { State().frame = frame; }
void Log::Flush() { State().stderrLogger->flush(); }

std::string_view Log::LevelName(ELogLevel level) {
  switch (level) {
    case ELogLevel::Info: return "Info";
    case ELogLevel::Warning: return "Warning";
    case ELogLevel::Error: return "Error";
  }
  return "Info";
}

}  // namespace engine
