#pragma once
// One-shot timers on the framework's update. A timer counts the delta of every framework update after the one
// it was registered in (game time, or unscaled time when realTime) and fires in the update where the sum
// reaches its duration; timers due in one update fire in registration order.
#include <cstdint>
#include <functional>

namespace framework {

class Timer {
 public:
  // An id for Cancel; never 0.
  static int Once(float seconds, std::function<void()> callback, bool realTime = false);
  // False when the timer fired, was cancelled or never existed.
  static bool Cancel(int id);
  static std::size_t PendingCount();

 private:
  friend class FrameworkEntry;
  static void Step(std::int64_t update, float elapseSeconds, float realElapseSeconds);
  static void Clear();
};

}  // namespace framework
