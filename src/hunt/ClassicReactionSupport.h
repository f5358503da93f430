#pragma once
// What the classic animals' reaction tasks share: the animal of the task's record, the once-per-run missing
// target log, callbacks that act only for the run that installed them, and the interrupt lists.
#include <string>
#include <vector>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/Task.h"
#include "sim/AnimalActor.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorRef.h"
#include "sim/SubBehaviorAction.h"
#include "sim/TaskBases.h"

namespace HuntSim {

// The record's player as an animal, or null.
inline AnimalActor* RecordAnimal(BehaviorInfo* info) {
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  return actor != nullptr ? dynamic_cast<AnimalActor*>(actor) : nullptr;
}

// What the animal's tasks read every tick, for the tree's fetch ahead: the record, and the animal's state.
template <class TaskBase>
void HintRun(TaskBase& task, const AnimalActor* a) {
  HintRecord(task, task.Behavior());
  if (a != nullptr) HintHot(task, *a, &a->state);
}

// "<Task>: <what>" once per run, then Failure.
class MissingOnce {
 public:
  void Reset() { m_Logged = false; }
  bt::TaskStatus Fail(const char* task, const char* what = "no animal");

 private:
  bool m_Logged = false;
};

// The task and the behaviour run a callback was installed for: it acts only while that run is current and
// unfinished and the task still exists; the tree may have been pooled and reused since.
class RunGuard {
 public:
  RunGuard() = default;
  RunGuard(const bt::Task& task, Behavior* behavior) : m_Task(task.Handle()), m_Run(behavior) {}
  template <class T>
  T* Live() const {
    if (m_Run.Get() == nullptr || m_Run.IsFinished()) return nullptr;
    return m_Task.As<T>();
  }

 private:
  bt::TaskHandle m_Task;
  BehaviorRef m_Run;
};

// Interrupts with success in order, then the sub-behaviour tasks; nulls are skipped.
inline void InterruptAll(const std::vector<bt::Interrupt*>& interrupts, const std::vector<SubBehaviorAction*>& subs) {
  for (std::size_t i = 0; i < interrupts.size(); ++i)
    if (bt::Interrupt* t = interrupts[i]) t->DoInterrupt(bt::TaskStatus::Success);
  for (std::size_t i = 0; i < subs.size(); ++i)
    if (SubBehaviorAction* t = subs[i]) t->DoInterrupt();
}

}  // namespace HuntSim
