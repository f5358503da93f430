#pragma once
// The standard composites, decorators and leaves, and their registration.
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace bt {

// Runs children in order; fails at the first failure, succeeds when all succeed.
class Sequence : public Composite {
 public:
  bool IsSequential() const override { return true; }

 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

// Runs children in order; succeeds at the first success, fails when all fail.
class Selector : public Composite {
 public:
  bool IsSequential() const override { return true; }

 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

// Runs every child each tick; fails at the first failure, succeeds once all succeeded.
class Parallel : public Composite {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
  void BeginPass() override;
  // Ticks every child not yet settled; the first child answering `decisive` ends the pass with it, and
  // the pass ends with the other result once every child has answered that.
  TaskStatus RunAll(const TickScope& tick, TaskStatus decisive);
};

// Runs every child each tick; succeeds at the first success, fails once all failed.
class ParallelSelector : public Parallel {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

class Inverter : public Decorator {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

class ReturnSuccess : public Decorator {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

class ReturnFailure : public Decorator {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

// Runs its child `Times` times (or forever), restarting it on the next tick; answers the last result.
class Repeater : public Decorator {
 public:
  int Times = 1;
  bool Forever = false;
  bool StopOnFailure = false;

 protected:
  TaskStatus Execute(const TickScope& tick) override;
  void BeginPass() override { m_Count = 0; }

 private:
  int m_Count = 0;
};

// Restarts its child on the next tick until it succeeds.
class UntilSuccess : public Decorator {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

// Restarts its child on the next tick until it fails.
class UntilFailure : public Decorator {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

// Passes its child's result through, unless told to interrupt: DoInterrupt ends the subtree at once
// (OnEnd deepest first, no OnConditionalAbort) and the decorator answers the given result at the next tick.
class Interrupt : public Decorator {
 public:
  // Does nothing unless this task is running.
  void DoInterrupt(TaskStatus status);

 protected:
  TaskStatus Execute(const TickScope& tick) override;
  void BeginPass() override { m_Interrupted = false; }

 private:
  bool m_Interrupted = false;
  TaskStatus m_InterruptStatus = TaskStatus::Success;
};

// Succeeds once `Seconds` of game time have passed since it started.
class Wait : public Action {
 public:
  SharedFloat Seconds{1.0f};

  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  double m_StartTime = 0;
};

class Idle : public Action {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

// The standard variable types and tasks; calling it again is harmless.
void RegisterStandardTasks();

}  // namespace bt
