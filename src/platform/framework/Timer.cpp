/*
 * Holds one-shot callbacks in a single list and fires them as update time adds up. Once appends an
 * entry, Cancel only marks one, and Step counts time, runs what is due and then erases the marked
 * entries. Because callbacks may call back into Timer, entries are found by id while they run and
 * erasing waits until the end.
 */
#include "platform/framework/Timer.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEntry.h"

namespace framework {
namespace {

struct Pending {
  int id;
  double seconds;
  double counted = 0;
  bool realTime;
  std::int64_t registeredAt;  // the update count when it was registered
  std::function<void()> callback;
  bool cancelled = false;
};

struct TimerState {
  std::vector<Pending> timers;
  int nextId = 1;
};

TimerState& State() {
  static TimerState state;
  return state;
}

}  // namespace

int Timer::Once(float seconds, std::function<void()> callback, bool realTime) {
  TimerState& s = State();
  const int id = s.nextId++;
  if (s.nextId <= 0) s.nextId = 1;
  // Recording the current update count lets Step leave this update out, so even a timer of 0
  // seconds waits for a later one.
  s.timers.push_back(Pending{id, seconds, 0, realTime, FrameworkEntry::UpdateCount(), std::move(callback)});
  return id;
}

bool Timer::Cancel(int id) {
  for (Pending& p : State().timers) {
    // Marking instead of erasing keeps the list intact when a callback cancels a timer in the
    // middle of Step.
    if (p.id == id && !p.cancelled) {
      p.cancelled = true;
      return true;
    }
  }
  return false;
}

std::size_t Timer::PendingCount() {
  std::size_t n = 0;
  for (const Pending& p : State().timers) n += p.cancelled ? 0 : 1;
  return n;
}

void Timer::Step(std::int64_t update, float elapseSeconds, float realElapseSeconds) {
  TimerState& s = State();
  // Timers registered by a callback below join the list but are not counted in this update.
  std::vector<int> due;
  for (Pending& p : s.timers) {
    if (p.cancelled || p.registeredAt >= update) continue;
    p.counted += p.realTime ? realElapseSeconds : elapseSeconds;
    // With 1.0 seconds and updates of 0.4 the sum runs 0.4, 0.8, 1.2, so the timer fires in the
    // third counted update.
    if (p.counted >= p.seconds) due.push_back(p.id);
  }
  // Ids are kept rather than pointers because a callback that calls Once may make the vector
  // reallocate.
  for (const int id : due) {
    std::function<void()> fn;
    for (Pending& p : s.timers) {
      if (p.id == id && !p.cancelled) {  // an earlier callback may have cancelled it
        // Marked before the call, so inside its own callback the timer no longer counts as pending
        // and Cancel on its id returns false.
        p.cancelled = true;
        fn = std::move(p.callback);
        break;
      }
    }
    if (!fn) continue;
    // An exception is logged and swallowed here, so the other due timers still run.
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Log::WriteException(engine::ELogSource::Framework, e.what(), "Timer callback");
    } catch (...) {
      engine::Log::WriteException(engine::ELogSource::Framework, "unknown exception", "Timer callback");
    }
  }
  std::erase_if(s.timers, [](const Pending& p) { return p.cancelled; });
}

void Timer::Clear() { State().timers.clear(); }

}  // namespace framework
