#pragma once
// The registry of framework components and the framework's frame: each update completes asset loads, then web
// requests, then timers, then the procedure, then dispatches events.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/FrameworkComponent.h"

namespace framework {

// What a shutdown request asks of the host: only the framework shut down, the launch scene started again in
// the same process, or the application ended.
enum class ShutdownType { None, Restart, Quit };

class FrameworkEntry {
 public:
  // The registered component of exactly this type, or one derived from it; nullptr when none.
  template <class T>
  static T* GetComponent() {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  static FrameworkComponent* GetComponent(const engine::TypeInfo& type);

  // Called by the base component once per frame.
  static void Update(float elapseSeconds, float realElapseSeconds);
  // Updates started so far; timers and procedures count from it.
  static std::int64_t UpdateCount();
  static bool isUpdating();

  // Leaves the procedure (shutdown), saves changed settings and drops pending work without callbacks; the
  // registry is emptied. Safe to call more than once.
  static void Shutdown();

  // Asks the host to act after the frame; a later request of the same frame replaces an earlier one.
  static void RequestShutdown(ShutdownType type);
  // The request since the last take, and no longer pending.
  static std::optional<ShutdownType> TakeShutdownRequest();
  static std::optional<ShutdownType> PendingShutdown();

 private:
  friend class FrameworkComponent;
  // False, logged, when a component of the same type is registered already.
  static bool Register(FrameworkComponent* component);
  static void Unregister(FrameworkComponent* component);
};

}  // namespace framework
