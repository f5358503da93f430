#pragma once
// A reference to one run of a behaviour: the behaviour's handle plus the run id that its Init, ReInit,
// SubInit or SubReInit started. Once the behaviour is pooled and reused (a new run) or destroyed, the
// reference is outdated: Get() reads empty, IsFinished() reads true, and a finish, cancel, forced finish or
// restart through it leaves the behaviour alone and logs the repeated-finish error.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"

namespace HuntSim {

class Behavior;
class BehaviorInfo;

class BehaviorRef {
 public:
  BehaviorRef() = default;
  BehaviorRef(std::nullptr_t) {}  // NOLINT: like a null handle
  // The behaviour's current run.
  explicit BehaviorRef(Behavior* behavior);

  // The behaviour while this run is its current one (finished or not); null otherwise.
  Behavior* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool IsFinished() const;
  std::uint64_t RunId() const { return m_RunId; }

  void Finish(bool revert = false) const;
  void Cancel(bool revert = true) const;
  void ForceFinish() const;
  // onInterrupt runs even when the behaviour is finished or the reference outdated.
  void ForceFinish(const std::function<void()>& onInterrupt) const;
  void Restart(std::shared_ptr<BehaviorInfo> info, bool revert = true) const;

  friend bool operator==(const BehaviorRef& a, const BehaviorRef& b) {
    return a.m_Behavior == b.m_Behavior && a.m_RunId == b.m_RunId;
  }

 private:
  // Logs the repeated-finish error for an outdated reference.
  void Outdated() const;

  engine::Ref<Behavior> m_Behavior;
  std::uint64_t m_RunId = 0;
};

}  // namespace HuntSim
