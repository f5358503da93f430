#include "platform/engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// Rebuilds that mark layouts again are run again in the same frame, this many times at most; what is still
// dirty then waits for the next frame instead of looping.
constexpr int kMaxLayoutRounds = 4;

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++d;
  return d;
}
}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry(Engine& engine) : m_Engine(engine) {
  // Before the render records, which may read meshes.
  m_Hook = engine.AddPhaseHook(EFramePhase::Render, -100, "CanvasUpdate", [this] { PerformUpdate(); });
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
  m_Engine.RemovePhaseHook(m_Hook);
  for (Graphic* g : m_Graphics) g->m_Registry = nullptr;
  for (LayoutGroup* g : m_Groups) g->m_Registry = nullptr;
}

CanvasUpdateRegistry* CanvasUpdateRegistry::Current() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? &engine->Service<CanvasUpdateRegistry>() : nullptr;
}

void CanvasUpdateRegistry::Register(Graphic& graphic) { m_Graphics.push_back(&graphic); }
void CanvasUpdateRegistry::Unregister(Graphic& graphic) { std::erase(m_Graphics, &graphic); }
void CanvasUpdateRegistry::Register(LayoutGroup& group) { m_Groups.push_back(&group); }
void CanvasUpdateRegistry::Unregister(LayoutGroup& group) { std::erase(m_Groups, &group); }

void CanvasUpdateRegistry::MarkLayoutRoot(RectTransform& root) {
  Ref<RectTransform> ref(&root);
  if (std::find(m_LayoutRoots.begin(), m_LayoutRoots.end(), ref) == m_LayoutRoots.end()) m_LayoutRoots.push_back(ref);
}

void CanvasUpdateRegistry::RebuildLayouts() {
  // Changes no setter reported: sizes, children added, removed, (de)activated or reordered.
  const std::vector<LayoutGroup*> groups = m_Groups;
  for (LayoutGroup* g : groups)
    if (g->isActiveAndEnabled() && g->StateChanged()) LayoutRebuilder::MarkLayoutForRebuild(g->rectTransform());
  bool rebuilt = false;
  for (int round = 0; round < kMaxLayoutRounds && !m_LayoutRoots.empty(); ++round) {
    std::vector<RectTransform*> roots;
    for (const auto& r : m_LayoutRoots)
      if (RectTransform* rt = r.Get(); rt != nullptr && rt->gameObject()->activeInHierarchy()) roots.push_back(rt);
    m_LayoutRoots.clear();
    // Outer roots first; a root under one already rebuilt this round is covered by it.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    std::vector<RectTransform*> done;
    for (RectTransform* rt : roots) {
      const bool covered =
          std::any_of(done.begin(), done.end(), [rt](const RectTransform* d) { return rt->IsChildOf(d); });
      if (covered) continue;
      LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
      done.push_back(rt);
      rebuilt = true;
    }
  }
  if (!rebuilt) return;
  for (LayoutGroup* g : m_Groups)
    if (g->isActiveAndEnabled()) g->RememberState();
}

void CanvasUpdateRegistry::PerformUpdate() {
  RebuildLayouts();
  std::vector<Ref<Graphic>> graphics;
  graphics.reserve(m_Graphics.size());
  for (Graphic* g : m_Graphics) graphics.emplace_back(g);
  for (const auto& ref : graphics) {
    Graphic* g = ref.Get();
    if (g == nullptr || !g->isActiveAndEnabled() || !g->NeedsRebuild()) continue;
    Engine::Guard("Rebuild", g, [g] { g->Rebuild(); });
  }
}

}  // namespace engine
