#include "platform/engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutPlan.h"

namespace engine {

namespace {
bool HasActiveGroup(const Transform* t) {
  if (t == nullptr || !t->IsA<RectTransform>() || !t->gameObject()->activeInHierarchy()) return false;
  for (const auto& c : t->gameObject()->components()) {
    if (!c->IsA<LayoutGroup>()) continue;
    if (static_cast<const Behaviour*>(c.get())->isActiveAndEnabled()) return true;
  }
  return false;
}

std::uint32_t StateSerial() {
  const Engine* engine = Engine::Current();
  return engine != nullptr ? engine->behaviourStateSerial() : 0;
}

// Over the cached roles while the calls leave every behaviour as it was; once one turns something on or
// off, the rest of the components are walked by index, re-reading the size, as the calls may add or remove.
template <class Role, class Find, class F>
void ForEachRole(RectTransform* rt, const std::vector<LayoutRoles::Entry<Role>> LayoutRoles::*list, Find find,
                 F&& fn) {
  const std::uint32_t serial = StateSerial();
  std::size_t next = 1;  // the first component is the transform
  if (serial != 0) {
    // Copied out before each call: a call that changes the state may have the roles collected again.
    const auto& entries = LayoutUtility::RolesOf(rt).*list;
    const std::size_t n = entries.size();
    LayoutRoles::Entry<Role> done{};
    for (std::size_t i = 0; i < n; ++i) {
      done = entries[i];
      fn(done.component, done.role);
      if (StateSerial() != serial) break;
      if (i + 1 == n) return;
    }
    if (n == 0) return;
    const auto& components = rt->gameObject()->components();
    next = std::min(done.index, components.size());
    for (std::size_t k = 0; k < components.size(); ++k)
      if (components[k].get() == done.component) next = k + 1;
  }
  const auto& components = rt->gameObject()->components();
  for (std::size_t k = next; k < components.size(); ++k)
    if (Role* r = find(components[k].get())) fn(components[k].get(), r);
}

template <class F>
void ForEachChildRect(RectTransform* rt, F&& fn) {
  const auto& children = rt->children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (RectTransform* child = RectTransform::Of(children[i])) fn(child);
}

void CalculateInputs(RectTransform* rt, bool horizontal) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  ForEachChildRect(rt, [&](RectTransform* child) { CalculateInputs(child, horizontal); });
  ForEachRole(rt, &LayoutRoles::elements, &LayoutUtility::ElementOf, [&](Component* c, ILayoutElement* e) {
    Engine::Guard(horizontal ? "CalculateLayoutInputHorizontal" : "CalculateLayoutInputVertical", c, [&] {
      if (horizontal)
        e->CalculateLayoutInputHorizontal();
      else
        e->CalculateLayoutInputVertical();
    });
  });
}

void Control(RectTransform* rt, bool horizontal) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  ForEachRole(rt, &LayoutRoles::controllers, &LayoutUtility::ControllerOf, [&](Component* c, ILayoutController* l) {
    Engine::Guard(horizontal ? "SetLayoutHorizontal" : "SetLayoutVertical", c, [&] {
      if (horizontal)
        l->SetLayoutHorizontal();
      else
        l->SetLayoutVertical();
    });
  });
  ForEachChildRect(rt, [&](RectTransform* child) { Control(child, horizontal); });
}
}  // namespace

RectTransform* LayoutRebuilder::FindLayoutRoot(RectTransform* rect) {
  RectTransform* root = rect;
  while (root != nullptr && HasActiveGroup(root->parent())) root = static_cast<RectTransform*>(root->parent());
  return root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  ++s_Marks;
  if (rect == nullptr || rect->gameObject() == nullptr) return;
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current()) registry->MarkLayoutRoot(*FindLayoutRoot(rect));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (layoutRoot == nullptr) return;
  const Engine* engine = Engine::Current();
  std::unique_ptr<LayoutPlan>& plan = layoutRoot->m_LayoutPlan;
  if (plan != nullptr && plan->Current(engine)) {
    plan->Run();
    return;
  }
  plan.reset();
  // A plan is made once the shape held still from one rebuild to the next, so a subtree that changes every
  // frame does not pay for making one each time.
  const bool settled = engine != nullptr && layoutRoot->m_LayoutShapeEngine == engine &&
                       layoutRoot->m_LayoutShape == Transform::hierarchyChanges();
  if (settled && !layoutRoot->m_LayoutPlanRefused) {
    plan = LayoutPlan::Build(layoutRoot, engine);
    if (plan != nullptr) {
      plan->Run();
      return;
    }
    layoutRoot->m_LayoutPlanRefused = true;  // until the shape changes
  }
  CalculateInputs(layoutRoot, true);
  Control(layoutRoot, true);
  CalculateInputs(layoutRoot, false);
  Control(layoutRoot, false);
  if (!settled) layoutRoot->m_LayoutPlanRefused = false;
  layoutRoot->m_LayoutShape = Transform::hierarchyChanges();
  layoutRoot->m_LayoutShapeEngine = engine;
}

}  // namespace engine
