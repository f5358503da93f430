/*
 * Keeps the registered actors in one linked list and updates them in registration order. The first
 * Register creates the component whose Update walks that list. Because an actor's OnUpdate may
 * register or unregister others, removals during a walk only flag nodes, and the outermost walk
 * unlinks them when it ends. Links are indices into the node array, so they stay valid when it
 * grows.
 */
#include "sim/HuntableObjectEventDispatcher.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "sim/HuntActor.h"

namespace HuntSim {
namespace {

// A doubly linked list over a node array with a free list.
class ActorList {
 public:
  void Append(HuntActor* actor) {
    int i;
    if (m_Free >= 0) {
      i = m_Free;
      m_Free = m_Nodes[static_cast<std::size_t>(i)].next;
    } else {
      i = static_cast<int>(m_Nodes.size());
      m_Nodes.emplace_back();
    }
    // Taken only after emplace_back, which may move the array and leave an earlier reference
    // dangling.
    Node& n = m_Nodes[static_cast<std::size_t>(i)];
    n.actor = actor;
    n.removed = false;
    n.prev = m_Tail;
    n.next = -1;
    if (m_Tail >= 0) {
      m_Nodes[static_cast<std::size_t>(m_Tail)].next = i;
    } else {
      m_Head = i;
    }
    m_Tail = i;
    ++m_Count;
  }

  void Remove(HuntActor* actor) {
    const engine::Ref<HuntActor> ref(actor);
    for (int i = m_Head; i >= 0; i = m_Nodes[static_cast<std::size_t>(i)].next) {
      Node& n = m_Nodes[static_cast<std::size_t>(i)];
      // Flagged nodes are passed over so that an actor removed and registered again within one
      // walk is matched at its new node.
      if (n.removed || !(n.actor == ref)) continue;
      n.removed = true;
      --m_Count;
      // Unlinking at once would turn this node's next into a free-list link and lead a running
      // walk astray. With nodes 0, 1, 2 and node 1 removed while 0 updates, 1 is flagged, skipped,
      // and freed by Sweep.
      if (m_Walking == 0) Unlink(i);
      return;
    }
  }

  void Clear() {
    // Emptying the array here would pull the nodes from under the walk.
    if (m_Walking > 0) {
      for (int i = m_Head; i >= 0; i = m_Nodes[static_cast<std::size_t>(i)].next)
        m_Nodes[static_cast<std::size_t>(i)].removed = true;
      m_Count = 0;
      return;
    }
    m_Nodes.clear();
    m_Head = m_Tail = m_Free = -1;
    m_Count = 0;
  }

  void Walk() {
    ++m_Walking;
    for (int i = m_Head; i >= 0; i = m_Nodes[static_cast<std::size_t>(i)].next) {
      if (m_Nodes[static_cast<std::size_t>(i)].removed) continue;
      HuntActor* actor = m_Nodes[static_cast<std::size_t>(i)].actor.Get();
      if (actor == nullptr || !actor->IsActive()) continue;
      engine::Engine::Guard("OnUpdate", actor, [actor] { actor->OnUpdate(); });
    }
    // A nested walk leaves the count above zero, so only the outermost one sweeps.
    if (--m_Walking == 0) Sweep();
  }

  std::size_t Count() const { return m_Count; }

 private:
  struct Node {
    engine::Ref<HuntActor> actor;
    int prev = -1;
    int next = -1;
    bool removed = false;
  };

  void Unlink(int i) {
    Node& n = m_Nodes[static_cast<std::size_t>(i)];
    if (n.prev >= 0) {
      m_Nodes[static_cast<std::size_t>(n.prev)].next = n.next;
    } else {
      m_Head = n.next;
    }
    if (n.next >= 0) {
      m_Nodes[static_cast<std::size_t>(n.next)].prev = n.prev;
    } else {
      m_Tail = n.prev;
    }
    n.actor = nullptr;
    n.prev = -1;
    n.next = m_Free;
    m_Free = i;
  }

  void Sweep() {
    for (int i = m_Head; i >= 0;) {
      // Read before Unlink, which overwrites next.
      const int next = m_Nodes[static_cast<std::size_t>(i)].next;
      if (m_Nodes[static_cast<std::size_t>(i)].removed) Unlink(i);
      i = next;
    }
  }

  std::vector<Node> m_Nodes;
  int m_Head = -1;
  int m_Tail = -1;
  int m_Free = -1;
  int m_Walking = 0;
  std::size_t m_Count = 0;
};

ActorList& sHuntableObjects() {
  static ActorList list;
  return list;
}

}  // namespace

void HuntableObjectEventDispatcher::Register(HuntActor* obj) {
  // OnDestroy clears this flag, so the next registration builds a new dispatcher.
  if (!sInitialized) {
    auto* go = engine::GameObject::Create("HuntableObjectEventDispatcher");
    sInstance = go->AddComponent<HuntableObjectEventDispatcher>();
    sInitialized = true;
  }
  sHuntableObjects().Append(obj);
}

void HuntableObjectEventDispatcher::Unregister(HuntActor* obj) {
  if (sHuntableObjects().Count() == 0) return;
  sHuntableObjects().Remove(obj);
}

std::size_t HuntableObjectEventDispatcher::Count() { return sHuntableObjects().Count(); }

void HuntableObjectEventDispatcher::Update() { sHuntableObjects().Walk(); }

void HuntableObjectEventDispatcher::OnDestroy() {
  // An older dispatcher going away leaves the current one alone.
  if (sInstance.Get() != nullptr && sInstance.Get() != this) return;
  sInitialized = false;
  sInstance = nullptr;
  sHuntableObjects().Clear();
}

void HuntableObjectEventDispatcher::ResetStatics() {
  sInitialized = false;
  sInstance = nullptr;
  sHuntableObjects().Clear();
}

}  // namespace HuntSim
