#include "platform/script/Engine.h"

#include <js/Initialization.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"

namespace script {
namespace detail {

int LiveEnvironments();
void DestroyThreadContext();

namespace {
std::mutex g_Mutex;
bool g_Started = false;
bool g_Ended = false;
}  // namespace

bool EngineStarted() {
  std::lock_guard lock(g_Mutex);
  return g_Started && !g_Ended;
}

}  // namespace detail

void Engine::Init() {
  std::lock_guard lock(detail::g_Mutex);
  if (detail::g_Started || detail::g_Ended) return;
  if (!JS_Init()) throw std::runtime_error("Script engine: JS_Init failed");
  detail::g_Started = true;
  // The engine's own statics crash at exit unless it was shut down first; the host and the test
  // environment shut it down explicitly, this covers any other process.
  std::atexit([] { Engine::Shutdown(); });
}

void Engine::Shutdown() {
  std::lock_guard lock(detail::g_Mutex);
  if (!detail::g_Started || detail::g_Ended) return;
  if (const int live = detail::LiveEnvironments(); live > 0) {
    engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Error,
                       "Script engine shutdown refused: " + std::to_string(live) + " environment(s) still live");
    return;
  }
  detail::DestroyThreadContext();
  JS_ShutDown();
  detail::g_Ended = true;
}

bool Engine::IsRunning() { return detail::EngineStarted(); }

}  // namespace script
