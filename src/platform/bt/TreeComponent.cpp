/*
 * Runs tree assets: builds a tree's tasks into one memory block, ticks them, re-checks
 * conditionals for aborts and ends runs. StartRun builds when needed and ticks once at once; later
 * frames go through Update and Tick into TickBody, which evaluates aborts before it runs the root.
 * Tasks sit in pre-order, so a subtree is the index range from a task to its node's last. Hooks
 * can stop or restart the run from inside a tick; m_Generation then changes, and the tick compares
 * it with the number it began with before it touches run state again.
 */
#include "platform/bt/TreeComponent.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace bt {
namespace {

const std::string kNoComment;

// The tree ticked last, to learn which tree follows which; handles never come back to life, so a stale one reads
// as empty.
engine::Ref<TreeComponent> g_LastTicked;

const char* HookName(int hook) {
  // Indexed by the numeric value of Hook, so the order must match that enum.
  static const char* const names[] = {"OnAwake", "OnStart", "OnUpdate", "OnEnd", "OnConditionalAbort", "OnRunComplete"};
  return names[hook];
}

TaskStatus Invert(TaskStatus s) {
  if (s == TaskStatus::Success) return TaskStatus::Failure;
  if (s == TaskStatus::Failure) return TaskStatus::Success;
  return s;
}

std::string ObjectName(const engine::Component& c) { return c.gameObject() ? c.gameObject()->name : std::string(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Task

engine::GameObject* Task::OwnerObject() const { return m_Owner ? m_Owner->gameObject() : nullptr; }

const std::string& Task::Comment() const { return m_Node ? m_Node->comment : kNoComment; }

std::string_view Task::TypeName() const {
  return m_Node && m_Node->type ? std::string_view(m_Node->type->Name()) : std::string_view();
}

Task* Task::Parent() const {
  if (m_Owner == nullptr || m_Node == nullptr || m_Node->parent < 0) return nullptr;
  return m_Owner->m_TaskList[static_cast<std::size_t>(m_Node->parent)];
}

TaskHandle Task::Handle() const { return TaskHandle(m_Owner, m_Index, m_Owner ? m_Owner->m_Build : 0); }

// Queues clean-up for EndRun, or calls it at once when no run is active. That includes calls from
// end hooks, as EndRun has already cleared m_Running.
void Task::HoldUntilRunEnd(std::function<void()> release) {
  if (!release) return;
  if (m_Owner != nullptr && m_Owner->m_Running) {
    m_Owner->m_Releases.push_back(std::move(release));
    return;
  }
  release();
}

TaskHandle::TaskHandle(TreeComponent* tree, int index, std::uint32_t build)
    : m_Tree(tree), m_Index(index), m_Build(build) {}

// The build number rejects handles from an earlier build: one taken at build 1 gives null once
// m_Build is 2, even if its index exists again. After a failed rebuild the number is unchanged but
// the list is empty, so the range check gives null.
Task* TaskHandle::Get() const {
  TreeComponent* tree = m_Tree.Get();
  if (tree == nullptr || tree->m_Build != m_Build || m_Index < 0 ||
      m_Index >= static_cast<int>(tree->m_TaskList.size()))
    return nullptr;
  return tree->m_TaskList[static_cast<std::size_t>(m_Index)];
}

TaskStatus Action::Execute(const TickScope& tick) { return tick.Update(*this); }
TaskStatus Conditional::Execute(const TickScope& tick) { return tick.Update(*this); }

// Slot results are not cleared: EvaluateAborts reads a slot only below m_Current or m_Completed,
// and both restart at 0 here.
void Composite::BeginPass() {
  m_Current = 0;
  m_Completed = 0;
  m_PendingSlot = -1;
}


// Ends what still runs below parent, not parent itself. False means a hook changed the run and the
// caller must leave its state alone.
bool TickScope::EndChildren(Task& parent) const {
  const int last = parent.m_Node->last;
  if (parent.m_Index >= last) return true;
  return tree.EndTasks(parent.m_Index + 1, last, false, generation);
}

// ---------------------------------------------------------------------------------------------
// Component

TreeComponent::TreeComponent(const TreeComponent& other)
    : engine::Behaviour(other), StartOnEnable(other.StartOnEnable), m_Asset(other.m_Asset) {}

TreeComponent::~TreeComponent() = default;

// The old tasks stay allocated until a later StartRun rebuilds, so a task may replace the tree it
// is running in. No new run is started here.
void TreeComponent::SetAsset(TreeAssetPtr asset) {
  if (asset == m_Asset) return;
  StopRun();
  m_Asset = std::move(asset);
}

std::shared_ptr<SharedVariable> TreeComponent::GetVariable(std::string_view name) const {
  for (const auto& [n, v] : m_Variables)
    if (n == name) return v;
  return nullptr;
}

Task* TreeComponent::TaskById(int id) const {
  for (Task* t : m_TaskList)
    if (t->Id() == id) return t;
  return nullptr;
}

// The tasks stay where they are and only ownership of the memory moves, so Task pointers remain
// valid. The source is emptied so that its Release has nothing to destroy or free.
TreeComponent::TaskBlock::TaskBlock(TaskBlock&& other) noexcept
    : m_Memory(std::exchange(other.m_Memory, nullptr)),
      m_Size(std::exchange(other.m_Size, 0)),
      m_Align(std::exchange(other.m_Align, 0)),
      m_Tasks(std::move(other.m_Tasks)),
      m_ChildStart(std::move(other.m_ChildStart)),
      m_ChildArrays(std::exchange(other.m_ChildArrays, nullptr)),
      m_SlotBytes(std::exchange(other.m_SlotBytes, nullptr)) {
  other.m_Tasks.clear();
}

TreeComponent::TaskBlock& TreeComponent::TaskBlock::operator=(TaskBlock&& other) noexcept {
  if (this != &other) {
    Release();
    m_Memory = std::exchange(other.m_Memory, nullptr);
    m_Size = std::exchange(other.m_Size, 0);
    m_Align = std::exchange(other.m_Align, 0);
    m_Tasks = std::move(other.m_Tasks);
    m_ChildStart = std::move(other.m_ChildStart);
    m_ChildArrays = std::exchange(other.m_ChildArrays, nullptr);
    m_SlotBytes = std::exchange(other.m_SlotBytes, nullptr);
    other.m_Tasks.clear();
  }
  return *this;
}

// Tasks constructed in place need explicit destructor calls, made in reverse order of
// construction. The aligned delete must get the alignment that Build passed to new.
void TreeComponent::TaskBlock::Release() {
  for (auto it = m_Tasks.rbegin(); it != m_Tasks.rend(); ++it) (*it)->~Task();
  m_Tasks.clear();
  if (m_Memory != nullptr) ::operator delete(m_Memory, std::align_val_t(m_Align));
  m_Memory = nullptr;
  m_Size = 0;
  m_ChildArrays = nullptr;
  m_SlotBytes = nullptr;
  m_ChildStart.clear();
}

// Lays out tasks, then child pointers, then one result byte per child link in a single allocation.
// Returns false before allocating if a node has no concrete type; an exception from a constructor
// is passed on after clean-up.
bool TreeComponent::TaskBlock::Build(const std::vector<TreeNodeSpec>& nodes) {
  Release();
  std::size_t size = 0;
  std::size_t align = alignof(std::max_align_t);
  std::vector<std::size_t> offsets;
  offsets.reserve(nodes.size());
  for (const TreeNodeSpec& node : nodes) {
    if (node.type == nullptr || node.type->IsAbstract()) return false;
    const std::size_t a = node.type->Align();
    // Rounds up to the task's alignment: size 20 with alignment 8 gives 27 / 8 * 8 = 24.
    size = (size + a - 1) / a * a;
    offsets.push_back(size);
    size += node.type->Size();
    align = std::max(align, a);
  }
  std::size_t links = 0;
  m_ChildStart.clear();
  for (const TreeNodeSpec& node : nodes) {
    // Running totals: child counts 2, 0 and 3 give starts 0, 2 and 2, so node 2 owns links 2 to 4.
    m_ChildStart.push_back(links);
    links += node.children.size();
  }
  size = (size + alignof(Task*) - 1) / alignof(Task*) * alignof(Task*);
  const std::size_t childOffset = size;
  size += links * sizeof(Task*);
  const std::size_t slotOffset = size;
  size += links;
  m_Align = align;
  m_Memory = ::operator new(std::max<std::size_t>(size, 1), std::align_val_t(align));
  m_Size = size;
  m_ChildArrays = reinterpret_cast<Task**>(static_cast<std::byte*>(m_Memory) + childOffset);
  m_SlotBytes = reinterpret_cast<std::uint8_t*>(static_cast<std::byte*>(m_Memory) + slotOffset);
  std::fill(m_SlotBytes, m_SlotBytes + links, std::uint8_t{0});
  // Reserved up front so that push_back cannot fail after a task is constructed, which would leave
  // it without a destructor call.
  m_Tasks.reserve(nodes.size());
  try {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      m_Tasks.push_back(nodes[i].type->Construct(static_cast<std::byte*>(m_Memory) + offsets[i]));
  } catch (...) {
    Release();
    throw;
  }
  // Links wait for a second pass because children follow their parent in pre-order and do not
  // exist when it is constructed.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (std::size_t c = 0; c < nodes[i].children.size(); ++c)
      m_ChildArrays[m_ChildStart[i] + c] = m_Tasks[static_cast<std::size_t>(nodes[i].children[c])];
  return true;
}

// Moves the tasks aside instead of destroying them, because one of them may still be on the call
// stack. The asset goes along, as m_Node points into its node list.
void TreeComponent::RetireTasks() {
  if (m_Tasks.empty()) return;
  m_Retired.emplace_back(std::move(m_BuiltAsset), std::move(m_Tasks));
  m_TaskList.clear();
  m_Root = nullptr;
  m_Watches.clear();
  m_Variables.clear();
  m_BuiltAsset.reset();
}

// Keeps the existing tasks when the asset is unchanged, so handles and variable objects carry over
// from run to run and OnAwake is not repeated.
bool TreeComponent::Build() {
  if (m_BuiltAsset == m_Asset && !m_Tasks.empty()) return true;
  RetireTasks();
  const std::vector<TreeNodeSpec>& nodes = m_Asset->Nodes();
  if (nodes.empty() || !m_Tasks.Build(nodes)) {
    engine::Debug::LogError("Tree asset \"" + m_Asset->Name() + "\" has tasks that cannot be built",
                            "on \"" + ObjectName(*this) + "\"");
    return false;
  }
  ++m_Build;
  m_BuiltAsset = m_Asset;
  m_TaskList = m_Tasks.tasks();
  m_Root = m_TaskList.front();
  const int n = static_cast<int>(nodes.size());
  for (int i = 0; i < n; ++i) {
    Task& t = *m_TaskList[static_cast<std::size_t>(i)];
    const TreeNodeSpec& node = nodes[static_cast<std::size_t>(i)];
    t.m_Owner = this;
    t.m_Node = &node;
    t.m_Index = i;
    t.m_Leaf = node.type->Kind() == TaskKind::Action || node.type->Kind() == TaskKind::Conditional;
    t.m_Hooks = node.type->Hooks();
  }
  for (int i = 0; i < n; ++i) {
    Task& t = *m_TaskList[static_cast<std::size_t>(i)];
    const TreeNodeSpec& node = nodes[static_cast<std::size_t>(i)];
    if (auto* comp = dynamic_cast<Composite*>(&t)) {
      comp->m_Children = m_Tasks.Children(i);
      comp->m_SlotResult = m_Tasks.SlotResults(i);
      comp->m_ChildCount = node.children.size();
      comp->m_Abort = node.abort;
    } else if (auto* dec = dynamic_cast<Decorator*>(&t); dec != nullptr && !node.children.empty()) {
      dec->m_Child = m_TaskList[static_cast<std::size_t>(node.children.front())];
    }
  }

  for (const TreeVariableSpec& spec : m_Asset->Variables()) {
    // Cloned because the asset is shared between components. This precedes the field setters,
    // which can look variables up by name.
    std::shared_ptr<SharedVariable> var = spec.prototype->Clone();
    var->SetIdentity(spec.name, true);
    m_Variables.emplace_back(spec.name, std::move(var));
  }

  struct Context final : BuildContext {
    const TreeComponent* tree;
    std::unordered_map<int, Task*> ids;
    std::shared_ptr<SharedVariable> Variable(const std::string& name) const override { return tree->GetVariable(name); }
    Task* TaskById(int id) const override {
      auto it = ids.find(id);
      return it == ids.end() ? nullptr : it->second;
    }
  } context;
  context.tree = this;
  for (Task* t : m_TaskList)
    if (t->Id() >= 0) context.ids[t->Id()] = t;
  // Setters run once all tasks exist, so a field can refer to a task later in the tree.
  for (int i = 0; i < n; ++i)
    for (const TaskSetter& set : nodes[static_cast<std::size_t>(i)].fields) set(*m_TaskList[static_cast<std::size_t>(i)], context);

  // Watches in the pre-order of their conditionals.
  for (Task* t : m_TaskList) {
    auto* comp = dynamic_cast<Composite*>(t);
    if (comp == nullptr || comp->m_Abort == AbortType::None || !comp->IsSequential()) continue;
    auto* parent = dynamic_cast<Composite*>(comp->Parent());
    // A null parent switches LowerPriority off in EvaluateAborts; the Self half still works.
    if (parent != nullptr && !parent->IsSequential()) parent = nullptr;
    for (int slot = 0; slot < static_cast<int>(comp->m_ChildCount); ++slot) {
      Task* child = comp->m_Children[slot];
      bool inverted = false;
      auto* cond = dynamic_cast<Conditional*>(child);
      if (auto* inverter = dynamic_cast<Inverter*>(child); cond == nullptr && inverter != nullptr) {
        cond = dynamic_cast<Conditional*>(inverter->Child());
        inverted = cond != nullptr;
      }
      if (cond != nullptr) m_Watches.push_back({comp, parent, cond, slot, inverted});
    }
  }
  // The loop above goes composite by composite, which can differ from pre-order: if composite 0
  // has children 1 and 3, and composite 1 holds conditional 2, it collects 3 before 2. Order
  // matters because the first watch that changes wins the tick.
  std::sort(m_Watches.begin(), m_Watches.end(),
            [](const Watch& a, const Watch& b) { return a.conditional->m_Index < b.conditional->m_Index; });

  for (Task* t : m_TaskList) CallHook(*t, Hook::Awake);
  return true;
}

// Ends a run in progress, then starts afresh and runs the first tick before returning. Refused
// while EndRun is calling hooks, so the task list cannot be rebuilt under its loops.
void TreeComponent::StartRun() {
  if (m_Ending) {
    engine::Debug::LogError("TreeComponent: start refused while the run is ending", "on \"" + ObjectName(*this) + "\"");
    return;
  }
  if (!m_Asset) {
    engine::Debug::LogError("TreeComponent: start refused without a tree asset", "on \"" + ObjectName(*this) + "\"");
    return;
  }
  if (!isActiveAndEnabled()) {
    engine::Debug::LogError("TreeComponent: start refused on a disabled or inactive component",
                            "on \"" + ObjectName(*this) + "\"");
    return;
  }
  if (m_Running) EndRun();
  if (m_Running || m_Ending || !isActiveAndEnabled()) return;  // an end hook took over
  // At depth 0 no tick of this component is on the stack, so no retired task is still executing in
  // one.
  if (m_TickDepth == 0) m_Retired.clear();
  if (!Build()) return;
  m_RestartPending = false;
  ++m_Generation;
  m_Running = true;
  for (Task* t : m_TaskList) {
    t->m_Running = false;
    t->m_Status = 0;
    t->BeginPass();
  }
  m_LastTickFrame = engine::Time::frameCount();
  TickBody();
}

// Dropping the pending restart keeps Update from reviving a tree that finished and was then
// stopped.
void TreeComponent::StopRun() {
  m_RestartPending = false;
  EndRun();
}

void TreeComponent::Tick() {
  if (!m_Running || m_Ending) return;
  // Equal numbers mean a tick of this same run is on the stack. After a restart from a hook the
  // generation has moved on.
  if (m_TickGeneration == m_Generation) {
    engine::Debug::LogError("TreeComponent: nested tick refused", "on \"" + ObjectName(*this) + "\"");
    return;
  }
  TickBody();
}

namespace {
// Addresses only: a line that is gone costs a wasted fetch, never a read.
void FetchLines(const void* at, std::size_t bytes) {
  const auto first = reinterpret_cast<std::uintptr_t>(at);
  for (std::uintptr_t p = first; p < first + bytes; p += 64) __builtin_prefetch(reinterpret_cast<const void*>(p));
}
}  // namespace

// Learns the order in which trees tick. When B ticks after A, B's addresses are stored in A, so
// the next tick of A prefetches B's memory ahead of B's turn. A tree following itself stores
// nothing.
void TreeComponent::FetchAhead() {
  if (TreeComponent* last = g_LastTicked.Get(); last != nullptr && last != this)
    last->m_Ahead = Ahead{this, m_Tasks.data(), m_Tasks.size(), m_Watches.data(), m_Hot};
  g_LastTicked = this;
  const Ahead& a = m_Ahead;
  if (a.tree == nullptr) return;
  FetchLines(a.tree, sizeof(TreeComponent));
  FetchLines(a.block, a.blockSize);
  FetchLines(a.watches, 1);
  for (const void* h : a.hot) FetchLines(h, 1);
}

void TreeComponent::TickBody() {
  FetchAhead();
  const TickScope tick{*this, m_Generation, m_Generation};
  // Put back afterwards, because a start from a hook runs a tick of the new run inside the old
  // one.
  const std::uint64_t saved = m_TickGeneration;
  m_TickGeneration = tick.generation;
  ++m_TickDepth;
  TaskStatus status = TaskStatus::Running;
  if (m_Watches.empty() || EvaluateAborts(tick)) {
    // The root is mostly a running parent: its pass is run here rather than through a call.
    Task& root = *m_Root;
    if (root.m_Running && !root.m_Leaf) {
      status = root.Execute(tick);
      if (status != TaskStatus::Running || tick.Abandoned()) status = CompleteTask(root, status, tick);
    } else {
      status = RunTask(root, tick);
    }
  }
  --m_TickDepth;
  m_TickGeneration = saved;
  // An abandoned tick must not end the run, which may by now be a newer one.
  if (tick.Abandoned() || status == TaskStatus::Running) return;
  EndRun();
  if (m_Asset && m_Asset->RestartOnComplete() && !m_Running) {
    // The restart waits for a later frame, so a tree that finishes in its first tick cannot loop
    // within one frame: finished in frame 10, it starts again in frame 11 at the earliest.
    m_RestartPending = true;
    m_RestartFrame = engine::Time::frameCount();
  }
}

// Enters a task if it is not running, updates it once and completes it if it finished. Inactive
// tells the caller that a hook abandoned the tick.
TaskStatus TreeComponent::RunTaskFully(Task& task, const TickScope& tick) {
  if (!task.m_Running) {
    task.m_Running = true;
    task.m_Status = static_cast<std::uint8_t>(TaskStatus::Running);
    if (task.m_Hooks & Task::kCallsBeginPass) task.BeginPass();
    const bool ok = (task.m_Hooks & Task::kCallsStart) == 0 || CallStart(task);
    if (tick.Abandoned()) return TaskStatus::Inactive;
    // OnEnd is called even though OnStart threw, so it must cope with a half-finished start.
    if (!ok) {
      task.m_Running = false;
      task.m_Status = static_cast<std::uint8_t>(TaskStatus::Failure);
      CallHook(task, Hook::End);
      return tick.Abandoned() ? TaskStatus::Inactive : TaskStatus::Failure;
    }
  }
  const TaskStatus status = task.m_Leaf ? CallUpdate(task) : task.Execute(tick);
  if (status == TaskStatus::Running && !tick.Abandoned()) return status;
  return CompleteTask(task, status, tick);
}

TaskStatus TreeComponent::CompleteTask(Task& task, TaskStatus status, const TickScope& tick) {
  if (tick.Abandoned()) return TaskStatus::Inactive;
  // Cleared before OnEnd, so that if the hook ends the run, EndRun skips this task and does not
  // call OnEnd twice.
  task.m_Running = false;
  task.m_Status = static_cast<std::uint8_t>(status);
  if (task.m_Hooks & Task::kCallsEnd) CallEnd(task);
  return tick.Abandoned() ? TaskStatus::Inactive : status;
}

// Re-checks conditionals that have already given a result and, on a change, moves the tree back to
// that point. Self needs the composite to be running beyond the conditional; LowerPriority needs
// it finished and its parent running a later child. Returns false only if a hook abandoned the
// tick.
bool TreeComponent::EvaluateAborts(const TickScope& tick) {
  for (const Watch& w : m_Watches) {
    Composite& c = *w.composite;
    bool self = false;
    bool lower = false;
    if (c.m_Running) {
      self = WatchesSelf(c.m_Abort) && w.slot < c.m_Current;
    } else if (WatchesLowerPriority(c.m_Abort) && w.slot < c.m_Completed && w.parent != nullptr) {
      lower = w.parent->m_Running && w.parent->m_Current > c.m_Node->slot;
    }
    if (!self && !lower) continue;
    // Say a Selector's slot 0 is a Sequence with LowerPriority whose conditional gave Failure, and
    // slot 1 is running. If the conditional now gives Success, slot 1 is ended, the Selector goes
    // back to slot 0 and the Sequence resumes with that Success.
    TaskStatus result = CallUpdate(*w.conditional);
    if (tick.Abandoned()) return false;
    // The stored result belongs to the Inverter's slot, so the new one is inverted before the two
    // are compared.
    if (w.inverted) result = Invert(result);
    if (result == TaskStatus::Running || result == static_cast<TaskStatus>(c.m_SlotResult[w.slot])) continue;

    Composite& owner = self ? c : *w.parent;
    Task& branch = *owner.m_Children[owner.m_Current];
    if (!EndTasks(branch.m_Index, branch.m_Node->last, true, tick.generation)) return false;
    if (lower) {
      Composite& parent = *w.parent;
      parent.m_Current = c.m_Node->slot;
      parent.m_Completed = c.m_Node->slot;
      // Re-entered by hand instead of through RunTask, because it must resume at the watched slot
      // rather than at slot 0.
      c.m_Running = true;
      c.m_Status = static_cast<std::uint8_t>(TaskStatus::Running);
      c.BeginPass();
      const bool ok = CallHook(c, Hook::Start);
      if (tick.Abandoned()) return false;
      if (!ok) {
        c.m_Running = false;
        c.m_Status = static_cast<std::uint8_t>(TaskStatus::Failure);
        CallHook(c, Hook::End);
        if (tick.Abandoned()) return false;
        parent.m_PendingSlot = c.m_Node->slot;
        parent.m_PendingStatus = TaskStatus::Failure;
        return true;
      }
    }
    // These follow BeginPass, which would reset them. The pending pair carries the new result into
    // the pass that comes next.
    c.m_Current = w.slot;
    c.m_Completed = w.slot;
    c.m_PendingSlot = w.slot;
    c.m_PendingStatus = result;
    return true;  // at most one abort per tick
  }
  return true;
}

// Counts down so that children end before their parents. m_Running is cleared before the hooks, so
// a task is not ended again if a hook ends the run. False means the generation changed and the
// remaining tasks are left alone.
bool TreeComponent::EndTasks(int first, int last, bool conditionalAbort, std::uint64_t generation) {
  for (int i = last; i >= first; --i) {
    Task& t = *m_TaskList[static_cast<std::size_t>(i)];
    if (!t.m_Running) continue;
    t.m_Running = false;
    if (conditionalAbort) {
      CallHook(t, Hook::ConditionalAbort);
      if (m_Generation != generation) return false;
    }
    CallHook(t, Hook::End);
    if (m_Generation != generation) return false;
  }
  return true;
}

// Ends the tasks below this one while the task itself and the run stay alive. Raising the
// generation first makes a tick now on the stack unwind.
void TreeComponent::InterruptBelow(Task& task) {
  if (m_Ending || !m_Running) return;
  const std::uint64_t generation = ++m_Generation;
  if (task.m_Index < task.m_Node->last) EndTasks(task.m_Index + 1, task.m_Node->last, false, generation);
}

// Order matters: m_Ending blocks re-entry and new starts, and m_Running is off before the first
// hook. Running tasks get OnEnd in reverse pre-order, then OnRunComplete goes to all tasks, even
// those that did not run, and the release actions come last.
void TreeComponent::EndRun() {
  if (!m_Running || m_Ending) return;
  m_Ending = true;
  m_Running = false;
  ++m_Generation;
  for (auto it = m_TaskList.rbegin(); it != m_TaskList.rend(); ++it) {
    Task& t = **it;
    if (!t.m_Running) continue;
    t.m_Running = false;
    CallHook(t, Hook::End);
  }
  for (Task* t : m_TaskList) CallHook(*t, Hook::RunComplete);
  // Newest first: actions queued as 1, 2, 3 run as 3, 2, 1. Each is removed before its call, so
  // one that throws is logged and not repeated, and the rest still run.
  while (!m_Releases.empty()) {
    std::function<void()> release = std::move(m_Releases.back());
    m_Releases.pop_back();
    try {
      release();
    } catch (const std::exception& e) {
      engine::Log::WriteException(engine::ELogSource::Engine, e.what(),
                                  "TreeComponent release action on \"" + ObjectName(*this) + "\"");
    } catch (...) {
      engine::Log::WriteException(engine::ELogSource::Engine, "unknown exception",
                                  "TreeComponent release action on \"" + ObjectName(*this) + "\"");
    }
  }
  m_Ending = false;
}

bool TreeComponent::CallStart(Task& task) {
  try {
    task.OnStart();
    return true;
  } catch (const std::exception& e) {
    ReportException(task, Hook::Start, e.what());
  } catch (...) {
    ReportException(task, Hook::Start, "unknown exception");
  }
  return false;
}

void TreeComponent::CallEnd(Task& task) {
  try {
    task.OnEnd();
  } catch (const std::exception& e) {
    ReportException(task, Hook::End, e.what());
  } catch (...) {
    ReportException(task, Hook::End, "unknown exception");
  }
}

// Exceptions stop here so that one failing task does not break the loops that call hooks. The
// Update case drops the task's status, so it cannot replace CallUpdate.
bool TreeComponent::CallHook(Task& task, Hook hook) {
  try {
    switch (hook) {
      case Hook::Awake: task.OnAwake(); break;
      case Hook::Start: task.OnStart(); break;
      case Hook::Update: task.OnUpdate(); break;
      case Hook::End: task.OnEnd(); break;
      case Hook::ConditionalAbort: task.OnConditionalAbort(); break;
      case Hook::RunComplete: task.OnRunComplete(); break;
    }
    return true;
  } catch (const std::exception& e) {
    ReportException(task, hook, e.what());
  } catch (...) {
    ReportException(task, hook, "unknown exception");
  }
  return false;
}

// The context reads like Wait.OnUpdate (id 7, "pause") on "Guard", which leads back to the node in
// the asset.
void TreeComponent::ReportException(const Task& task, Hook hook, const char* what) const {
  std::string context = std::string(task.TypeName()) + "." + HookName(static_cast<int>(hook)) + " (id " +
                        std::to_string(task.Id()) + ", \"" + task.Comment() + "\") on \"" + ObjectName(*this) + "\"";
  engine::Log::WriteException(engine::ELogSource::Engine, what, context);
}

void TreeComponent::OnEnable() {
  // The asset test keeps a component without a tree quiet, where StartRun would log an error.
  if (StartOnEnable && m_Asset) StartRun();
}

void TreeComponent::OnDisable() { StopRun(); }

void TreeComponent::OnDestroy() { StopRun(); }

void TreeComponent::Update() {
  const std::int64_t frame = engine::Time::frameCount();
  if (m_RestartPending) {
    if (frame > m_RestartFrame) StartRun();
    return;
  }
  // StartRun in frame 5 has already ticked and set m_LastTickFrame to 5, so Update does nothing
  // more in frame 5 and ticks in frame 6.
  if (m_Running && m_LastTickFrame != frame) {
    m_LastTickFrame = frame;
    Tick();
  }
}

}  // namespace bt
