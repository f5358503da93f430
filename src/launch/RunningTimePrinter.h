#pragma once
// A developer timing aid around the launch steps. Off unless sEnable is set (nothing in the program sets it).
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace HuntGame {

class RunningTimePrinter {
 public:
  static inline bool sEnable = false;

  // Starts a stopwatch for the module when enabled and the module is not being timed.
  static void Start(std::string_view module);
  // Logs the module's elapsed milliseconds at error level and forgets it, when it is being timed.
  static void Stop(std::string_view module);

 private:
  static std::map<std::string, std::chrono::steady_clock::time_point, std::less<>>& sRecoderMap();
};

}  // namespace HuntGame
