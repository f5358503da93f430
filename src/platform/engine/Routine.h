#pragma once
// Resumable per-frame routines as C++20 coroutines. A routine runs synchronously until its first
// co_await; waits are checked by the engine in the routine step of later frames.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Event.h"

namespace engine {

class Behaviour;
struct RoutineRecord;

// Wait kinds a routine can co_await.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  double seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
  double seconds;  // unscaled time
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// Something that finishes later (a load, a request); routines can wait on it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return m_Done; }
  float progress() const { return m_Done ? 1.0f : m_Progress; }
  void SetProgress(float p) { m_Progress = p; }
  // Marks the operation done and raises `completed` once.
  void Complete();
  Event<AsyncOperation*> completed;

 private:
  bool m_Done = false;
  float m_Progress = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_Handle(h) {}
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(m_Handle); }
  Handle Release() { return std::exchange(m_Handle, {}); }

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

// What StartCoroutine answers: names a running routine; empty when it could not start.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : m_Id(id) {}
  std::uint64_t Id() const { return m_Id; }
  explicit operator bool() const { return m_Id != 0; }
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  friend bool operator==(const Coroutine&, const Coroutine&) = default;

 private:
  std::uint64_t m_Id = 0;
};

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, While, Routine, Async };

struct WaitAwaiter {
  RoutineRecord* record;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) noexcept {}
  void await_resume() const noexcept {}
};

// Called by the awaiters; implemented by the engine's routine scheduler.
WaitAwaiter BeginWait(RoutineRecord* record, WaitKind kind, double seconds, std::function<bool()> predicate);
WaitAwaiter BeginWaitAsync(RoutineRecord* record, AsyncOperation* op);
WaitAwaiter BeginWaitRoutine(RoutineRecord* record, Routine child);
WaitAwaiter BeginWaitCoroutine(RoutineRecord* record, Coroutine child);
}  // namespace detail

struct Routine::promise_type {
  RoutineRecord* record = nullptr;
  std::exception_ptr exception;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }

  detail::WaitAwaiter await_transform(NextFrame) {
    return detail::BeginWait(record, detail::WaitKind::NextFrame, 0, {});
  }
  detail::WaitAwaiter await_transform(std::nullptr_t) {
    return detail::BeginWait(record, detail::WaitKind::NextFrame, 0, {});
  }
  detail::WaitAwaiter await_transform(WaitForEndOfFrame) {
    return detail::BeginWait(record, detail::WaitKind::EndOfFrame, 0, {});
  }
  detail::WaitAwaiter await_transform(WaitForSeconds w) {
    return detail::BeginWait(record, detail::WaitKind::Seconds, w.seconds, {});
  }
  detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
    return detail::BeginWait(record, detail::WaitKind::Realtime, w.seconds, {});
  }
  detail::WaitAwaiter await_transform(WaitUntil w) {
    return detail::BeginWait(record, detail::WaitKind::Until, 0, std::move(w.predicate));
  }
  detail::WaitAwaiter await_transform(WaitWhile w) {
    return detail::BeginWait(record, detail::WaitKind::While, 0, std::move(w.predicate));
  }
  detail::WaitAwaiter await_transform(AsyncOperation& op) { return detail::BeginWaitAsync(record, &op); }
  detail::WaitAwaiter await_transform(AsyncOperation* op) { return detail::BeginWaitAsync(record, op); }
  detail::WaitAwaiter await_transform(Routine child) { return detail::BeginWaitRoutine(record, std::move(child)); }
  detail::WaitAwaiter await_transform(Coroutine child) { return detail::BeginWaitCoroutine(record, child); }
};

}  // namespace engine
