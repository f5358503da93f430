/*
 * Keeps a start time per module name in one shared map: Start adds an entry, Stop takes it out and
 * logs the difference.
 */
#include "launch/RunningTimePrinter.h"

#include "platform/engine/Debug.h"
#include "platform/framework/Log.h"

namespace HuntGame {

std::map<std::string, std::chrono::steady_clock::time_point, std::less<>>& RunningTimePrinter::sRecoderMap() {
  // Created at first use, so a call during static initialisation finds a ready map.
  static std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> map;
  return map;
}

void RunningTimePrinter::Start(std::string_view module) {
  // A second Start keeps the first time, so a retried step is measured from its first attempt.
  if (!sEnable || sRecoderMap().contains(module)) return;
  sRecoderMap().emplace(std::string(module), std::chrono::steady_clock::now());
}

void RunningTimePrinter::Stop(std::string_view module) {
  auto it = sRecoderMap().find(module);
  if (it == sRecoderMap().end()) return;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - it->second).count();
  sRecoderMap().erase(it);
  engine::Debug::LogError(framework::Log::Format("Time Printer:  {0} --------------------------> 耗时: {1}", module,
                                                 static_cast<long long>(elapsed)));
}

}  // namespace HuntGame
