#pragma once
// Tasks: the nodes of a behaviour tree. Leaves (Action, Conditional) answer OnUpdate; composites and
// decorators run their children. A task object belongs to one TreeComponent, lives as long as it and is
// reused across runs; nothing resets its fields between runs.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/bt/TaskStatus.h"
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace bt {

class TreeComponent;
class Task;
class TaskTypeEntry;
struct TickScope;
template <class T>
struct HookUse;

// A weak reference to a task: empty once its tree is gone or rebuilt. Callbacks that a task installs on
// longer-lived objects capture one of these, never the task's `this`.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(TreeComponent* tree, int index, std::uint32_t build);

  Task* Get() const;
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(Get());
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  engine::Ref<TreeComponent> m_Tree;
  int m_Index = -1;
  std::uint32_t m_Build = 0;
};

class Task {
 public:
  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task() = default;

  TreeComponent* Owner() const { return m_Owner; }
  engine::GameObject* OwnerObject() const;
  // The id given in the asset, -1 without one.
  int Id() const { return m_Node ? m_Node->id : -1; }
  const std::string& Comment() const;
  std::string_view TypeName() const;
  // Position in the tree's pre-order.
  int Index() const { return m_Index; }
  bool IsRunning() const { return m_Running; }
  // The result of the last completion in this run (Inactive before the first).
  TaskStatus Status() const { return static_cast<TaskStatus>(m_Status); }
  TaskHandle Handle() const;
  Task* Parent() const;

  // Runs `release` when the current run ends, after OnRunComplete (latest first). Outside a run it runs
  // at once.
  void HoldUntilRunEnd(std::function<void()> release);

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnEnd() {}
  virtual void OnConditionalAbort() {}
  virtual void OnRunComplete() {}

 protected:
  // The task's work for one tick once started: a leaf answers OnUpdate, a parent runs its children.
  virtual TaskStatus Execute(const TickScope& tick) = 0;
  // Per-pass state, reset right before OnStart.
  virtual void BeginPass() {}

 private:
  friend class TreeComponent;
  friend class Composite;
  friend class Decorator;
  friend struct TickScope;
  template <class T>
  friend struct HookUse;

  // Hooks a type leaves as the no-op defaults need no call; unknown types call them all.
  enum : std::uint8_t { kCallsBeginPass = 1, kCallsStart = 2, kCallsEnd = 4, kCallsAll = 7 };

  // Kept small: a tree's tasks sit side by side in one block, and a tick walks them.
  TreeComponent* m_Owner = nullptr;
  const TreeNodeSpec* m_Node = nullptr;
  int m_Index = 0;
  std::uint8_t m_Status = 0;
  bool m_Running = false;
  bool m_Leaf = false;
  std::uint8_t m_Hooks = kCallsAll;
};

class Action : public Task {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

class Conditional : public Task {
 protected:
  TaskStatus Execute(const TickScope& tick) override;
};

class Composite : public Task {
 public:
  std::span<Task* const> Children() const { return {m_Children, m_ChildCount}; }
  AbortType Abort() const { return m_Abort; }
  // Sequence and Selector: one child at a time, in order; only they take conditional aborts.
  virtual bool IsSequential() const { return false; }

 protected:
  void BeginPass() override;
  // Forgets a child's last result, so that a new pass does not take it as done.
  static void ClearStatus(Task& child) { child.m_Status = 0; }
  // Records a finished child for the conditional watches.
  void NoteChild(int slot, TaskStatus status) {
    if (status == TaskStatus::Running) return;
    m_SlotResult[slot] = static_cast<std::uint8_t>(status);
    m_Completed = slot + 1;
  }
  // The result a conditional abort left for the current child, if any.
  bool TakePending(TaskStatus& status) {
    if (m_PendingSlot < 0 || m_PendingSlot != m_Current) return false;
    status = m_PendingStatus;
    m_PendingSlot = -1;
    return true;
  }

  // Both arrays live in the tree's task block.
  Task* const* m_Children = nullptr;
  std::uint8_t* m_SlotResult = nullptr;
  std::size_t m_ChildCount = 0;
  AbortType m_Abort = AbortType::None;
  int m_Current = 0;
  int m_Completed = 0;  // children finished in the current (or last) pass, as a prefix
  int m_PendingSlot = -1;
  TaskStatus m_PendingStatus = TaskStatus::Inactive;

 private:
  friend class TreeComponent;
};

class Decorator : public Task {
 public:
  Task* Child() const { return m_Child; }

 protected:
  Task* m_Child = nullptr;

 private:
  friend class TreeComponent;
};

// Which hooks a registered type overrides. A hook named through T that resolves to Task's own is the
// no-op default; one that cannot be named here was redeclared below Task, so it counts as overridden.
template <class T>
struct HookUse {
  static constexpr std::uint8_t Mask() {
    std::uint8_t mask = 0;
    if constexpr (requires { &T::BeginPass; }) {
      if (!std::is_same_v<decltype(&T::BeginPass), void (Task::*)()>) mask |= Task::kCallsBeginPass;
    } else {
      mask |= Task::kCallsBeginPass;
    }
    if constexpr (requires { &T::OnStart; }) {
      if (!std::is_same_v<decltype(&T::OnStart), void (Task::*)()>) mask |= Task::kCallsStart;
    } else {
      mask |= Task::kCallsStart;
    }
    if constexpr (requires { &T::OnEnd; }) {
      if (!std::is_same_v<decltype(&T::OnEnd), void (Task::*)()>) mask |= Task::kCallsEnd;
    } else {
      mask |= Task::kCallsEnd;
    }
    return mask;
  }
};

// What a running tick hands down: its tree and generation. A changed generation means the tick is
// abandoned: the caller returns at once and writes nothing more.
struct TickScope {
  TreeComponent& tree;
  const std::uint64_t& live;  // the tree's current generation
  std::uint64_t generation;

  bool Abandoned() const { return live != generation; }
  // Starts the task when idle, runs it, ends it when it completes. Answers Inactive whenever the tick was
  // abandoned, so a caller checks Abandoned() only on an Inactive answer.
  TaskStatus Run(Task& task) const;
  // A leaf's OnUpdate, guarded: an exception counts as Failure.
  TaskStatus Update(Task& leaf) const;
  // Ends every running task below `parent`; false when that abandoned the tick.
  bool EndChildren(Task& parent) const;
};

}  // namespace bt
