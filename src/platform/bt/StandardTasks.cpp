#include "platform/bt/StandardTasks.h"

#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Time.h"

namespace bt {

TaskStatus Sequence::Execute(const TickScope& tick) {
  const int n = static_cast<int>(m_ChildCount);
  while (m_Current < n) {
    TaskStatus s;
    if (!TakePending(s)) {
      s = tick.Run(*m_Children[static_cast<std::size_t>(m_Current)]);
      if (s == TaskStatus::Inactive && tick.Abandoned()) return s;
    }
    NoteChild(m_Current, s);
    if (s != TaskStatus::Success) return s;
    ++m_Current;
  }
  return TaskStatus::Success;
}

TaskStatus Selector::Execute(const TickScope& tick) {
  const int n = static_cast<int>(m_ChildCount);
  while (m_Current < n) {
    TaskStatus s;
    if (!TakePending(s)) {
      s = tick.Run(*m_Children[static_cast<std::size_t>(m_Current)]);
      if (s == TaskStatus::Inactive && tick.Abandoned()) return s;
    }
    NoteChild(m_Current, s);
    if (s != TaskStatus::Failure) return s;
    ++m_Current;
  }
  return TaskStatus::Failure;
}

void Parallel::BeginPass() {
  Composite::BeginPass();
  for (Task* child : Children()) ClearStatus(*child);
}

TaskStatus Parallel::RunAll(const TickScope& tick, TaskStatus decisive) {
  const TaskStatus settled = decisive == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
  bool allSettled = true;
  for (Task* const* it = m_Children, * const* end = m_Children + m_ChildCount; it != end; ++it) {
    Task& child = **it;
    // A child that settled in this pass rests until the pass ends.
    if (!child.IsRunning() && child.Status() == settled) continue;
    const TaskStatus s = tick.Run(child);
    if (s == TaskStatus::Running) {
      allSettled = false;
      continue;
    }
    if (s == TaskStatus::Inactive && tick.Abandoned()) return TaskStatus::Inactive;
    if (s == decisive) return tick.EndChildren(*this) ? decisive : TaskStatus::Inactive;
    if (s != settled) allSettled = false;
  }
  return allSettled ? settled : TaskStatus::Running;
}

TaskStatus Parallel::Execute(const TickScope& tick) { return RunAll(tick, TaskStatus::Failure); }

TaskStatus ParallelSelector::Execute(const TickScope& tick) { return RunAll(tick, TaskStatus::Success); }

TaskStatus Inverter::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  if (s == TaskStatus::Success) return TaskStatus::Failure;
  if (s == TaskStatus::Failure) return TaskStatus::Success;
  return s;
}

TaskStatus ReturnSuccess::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  return s == TaskStatus::Failure ? TaskStatus::Success : s;
}

TaskStatus ReturnFailure::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  return s == TaskStatus::Success ? TaskStatus::Failure : s;
}

TaskStatus Repeater::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  if (s == TaskStatus::Running || s == TaskStatus::Inactive) return s;
  ++m_Count;
  if (StopOnFailure && s == TaskStatus::Failure) return s;
  if (!Forever && m_Count >= Times) return s;
  return TaskStatus::Running;
}

TaskStatus UntilSuccess::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  return s == TaskStatus::Failure ? TaskStatus::Running : s;
}

TaskStatus UntilFailure::Execute(const TickScope& tick) {
  const TaskStatus s = tick.Run(*m_Child);
  if (s == TaskStatus::Failure) return TaskStatus::Success;
  return s == TaskStatus::Success ? TaskStatus::Running : s;
}

void Interrupt::DoInterrupt(TaskStatus status) {
  if (!IsRunning() || Owner() == nullptr) return;
  m_Interrupted = true;
  m_InterruptStatus = status;
  Owner()->InterruptBelow(*this);
}

TaskStatus Interrupt::Execute(const TickScope& tick) {
  if (m_Interrupted) {
    m_Interrupted = false;
    return m_InterruptStatus;
  }
  return tick.Run(*m_Child);
}

void Wait::OnStart() { m_StartTime = engine::Time::time(); }

TaskStatus Wait::OnUpdate() {
  return engine::Time::time() - m_StartTime >= static_cast<double>(Seconds.Get()) ? TaskStatus::Success
                                                                                 : TaskStatus::Running;
}

void RegisterStandardTasks() {
  VariableTypes::RegisterStandard();
  TaskFactory::Register<Sequence, Composite>("Sequence");
  TaskFactory::Register<Selector, Composite>("Selector");
  TaskFactory::Register<Parallel, Composite>("Parallel");
  TaskFactory::Register<ParallelSelector, Parallel>("ParallelSelector");
  TaskFactory::Register<Inverter, Decorator>("Inverter");
  TaskFactory::Register<ReturnSuccess, Decorator>("ReturnSuccess");
  TaskFactory::Register<ReturnFailure, Decorator>("ReturnFailure");
  TaskFactory::Register<Repeater, Decorator>("Repeater")
      .Field("Times", &Repeater::Times)
      .Field("Forever", &Repeater::Forever)
      .Field("StopOnFailure", &Repeater::StopOnFailure);
  TaskFactory::Register<UntilSuccess, Decorator>("UntilSuccess");
  TaskFactory::Register<UntilFailure, Decorator>("UntilFailure");
  TaskFactory::Register<Interrupt, Decorator>("Interrupt");
  TaskFactory::Register<Wait, Action>("Wait").Field("Seconds", &Wait::Seconds);
  TaskFactory::Register<Idle, Action>("Idle");
}

}  // namespace bt
