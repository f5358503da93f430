#pragma once
// The component that runs one tree asset on its scene object.
//
// Run rules: StartRun starts from the root and runs the first tick before it returns (the frame's only
// tick). A run ends on StopRun, on disable/deactivate/destroy, or when the root completes; then running
// tasks get OnEnd (reverse pre-order), every task gets OnRunComplete once (pre-order) and the held release
// actions run (latest first). The generation changes at every run start, run end and DoInterrupt; after
// each hook the executor compares it and abandons a tick whose generation changed, so hooks may finish,
// restart or destroy their own tree. The tick's state lives on the C++ stack.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Component.h"

namespace bt {

class Interrupt;

class TreeComponent : public engine::Behaviour {
  ENGINE_COMPONENT(TreeComponent, engine::Behaviour)

  TreeComponent() = default;
  // A copy takes the settings and the asset; its tasks are built at its own first start.
  TreeComponent(const TreeComponent& other);
  ~TreeComponent() override;

  // The engine's OnEnable starts a run when set.
  bool StartOnEnable = true;

  // Marks memory outside the tree that its ticks read (its actor, its record), so that it is fetched with the
  // tree's own lines. A few slots, the oldest replaced; the address is never read through.
  void HintHot(const void* p) {
    for (const void* h : m_Hot)
      if (h == p) return;
    m_Hot[m_HotNext] = p;
    m_HotNext = static_cast<std::uint8_t>((m_HotNext + 1) % kHotSlots);
  }

  // A different asset ends the current run; its tasks are built at the next start.
  void SetAsset(TreeAssetPtr asset);
  const TreeAssetPtr& Asset() const { return m_Asset; }

  void StartRun();
  void StopRun();
  bool IsRunning() const { return m_Running; }
  std::uint64_t Generation() const { return m_Generation; }
  // One tick of the current run; nothing when idle. Update calls it once per frame.
  void Tick();

  // Pre-order; empty until the first start.
  const std::vector<Task*>& Tasks() const { return m_TaskList; }
  std::shared_ptr<SharedVariable> GetVariable(std::string_view name) const;
  Task* TaskById(int id) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  friend class Task;
  friend class TaskHandle;
  friend struct TickScope;
  friend class Interrupt;

  enum class Hook { Awake, Start, Update, End, ConditionalAbort, RunComplete };
  // A tree's tasks, built side by side in one allocation in pre-order.
  class TaskBlock {
   public:
    TaskBlock() = default;
    TaskBlock(TaskBlock&& other) noexcept;
    TaskBlock& operator=(TaskBlock&& other) noexcept;
    ~TaskBlock() { Release(); }
    // False (and empty) when a node's type cannot be built.
    bool Build(const std::vector<TreeNodeSpec>& nodes);
    const std::vector<Task*>& tasks() const { return m_Tasks; }
    bool empty() const { return m_Tasks.empty(); }
    void Release();
    const void* data() const { return m_Memory; }
    std::size_t size() const { return m_Size; }
    // Per node: its children in order, and one result byte per child, in the same block.
    Task** Children(int node) const { return m_ChildArrays + m_ChildStart[static_cast<std::size_t>(node)]; }
    std::uint8_t* SlotResults(int node) const { return m_SlotBytes + m_ChildStart[static_cast<std::size_t>(node)]; }

   private:
    void* m_Memory = nullptr;
    std::size_t m_Size = 0;
    std::size_t m_Align = 0;
    std::vector<Task*> m_Tasks;
    std::vector<std::size_t> m_ChildStart;
    Task** m_ChildArrays = nullptr;
    std::uint8_t* m_SlotBytes = nullptr;
  };
  struct Watch {
    Composite* composite;
    Composite* parent;  // sequential parent, for lower-priority watches
    Conditional* conditional;
    int slot;
    bool inverted;
  };

  bool Build();
  void RetireTasks();
  void TickBody();
  bool EvaluateAborts(const TickScope& tick);
  // Ends the running tasks of [first, last] in reverse pre-order; false once the generation moved on.
  bool EndTasks(int first, int last, bool conditionalAbort, std::uint64_t generation);
  void EndRun();
  void InterruptBelow(Task& task);

  // Only a running leaf that runs on stays inline in its parent's loop (small enough to be inlined at -O2);
  // starts, ends and parents are calls.
  inline TaskStatus RunTask(Task& task, const TickScope& tick);
  TaskStatus RunTaskFully(Task& task, const TickScope& tick);
  // Ends a task that answered `status`; Inactive when the tick was abandoned.
  TaskStatus CompleteTask(Task& task, TaskStatus status, const TickScope& tick);
  inline TaskStatus CallUpdate(Task& task);
  bool CallHook(Task& task, Hook hook);
  // The two hooks every pass calls, without CallHook's switch.
  bool CallStart(Task& task);
  void CallEnd(Task& task);
  void ReportException(const Task& task, Hook hook, const char* what) const;

  // What a tick reads, in one cache line: with many trees, each tick's lines are what it costs.
  alignas(64) std::uint64_t m_Generation = 1;
  std::uint64_t m_TickGeneration = 0;
  Task* m_Root = nullptr;
  std::vector<Watch> m_Watches;
  // Prefetching: trees tick in a steady order, and a tick walks its memory by dependent loads. Each tree copies
  // where its tick reads into the tree that ticked before it, which asks for those lines one tree ahead. The
  // addresses are never read through: a stale one costs a wasted fetch.
  static constexpr std::size_t kHotSlots = 6;
  struct Ahead {
    const void* tree = nullptr;
    const void* block = nullptr;
    std::size_t blockSize = 0;
    const void* watches = nullptr;
    std::array<const void*, kHotSlots> hot{};
  };
  std::array<const void*, kHotSlots> m_Hot{};
  std::uint8_t m_HotNext = 0;
  Ahead m_Ahead;
  void FetchAhead();
  int m_TickDepth = 0;
  bool m_Running = false;
  bool m_Ending = false;
  bool m_RestartPending = false;
  std::int64_t m_LastTickFrame = -1;

  std::vector<Task*> m_TaskList;
  std::uint32_t m_Build = 0;
  std::int64_t m_RestartFrame = 0;

  TreeAssetPtr m_Asset;
  TreeAssetPtr m_BuiltAsset;
  TaskBlock m_Tasks;
  std::vector<std::pair<std::string, std::shared_ptr<SharedVariable>>> m_Variables;
  std::vector<std::function<void()>> m_Releases;
  // Tasks of a replaced asset whose hooks may still be on the stack.
  std::vector<std::pair<TreeAssetPtr, TaskBlock>> m_Retired;
};

inline TaskStatus TreeComponent::CallUpdate(Task& task) {
  try {
    return task.OnUpdate();
  } catch (const std::exception& e) {
    ReportException(task, Hook::Update, e.what());
  } catch (...) {
    ReportException(task, Hook::Update, "unknown exception");
  }
  return TaskStatus::Failure;
}

inline TaskStatus TreeComponent::RunTask(Task& task, const TickScope& tick) {
  if (task.m_Running && task.m_Leaf) {
    const TaskStatus status = CallUpdate(task);
    if (status == TaskStatus::Running && !tick.Abandoned()) return status;
    return CompleteTask(task, status, tick);
  }
  return RunTaskFully(task, tick);
}

inline TaskStatus TickScope::Run(Task& task) const { return tree.RunTask(task, *this); }
inline TaskStatus TickScope::Update(Task& leaf) const { return tree.CallUpdate(leaf); }

}  // namespace bt
