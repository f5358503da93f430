#include "platform/engine/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/LayoutGroup.h"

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

// By index, re-reading the size: a pass may add or remove components or children.
template <class Role, class Find, class F>
void ForEachRole(RectTransform* rt, Find find, F&& fn) {
  const auto& components = rt->gameObject()->components();
  // The first component is the transform.
  for (std::size_t i = 1; i < components.size(); ++i)
    if (Role* r = find(components[i].get())) fn(components[i].get(), r);
}

template <class F>
void ForEachChildRect(RectTransform* rt, F&& fn) {
  const auto& children = rt->children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i]->IsA<RectTransform>()) fn(static_cast<RectTransform*>(children[i]));
}

void CalculateInputs(RectTransform* rt, bool horizontal) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  ForEachChildRect(rt, [&](RectTransform* child) { CalculateInputs(child, horizontal); });
  ForEachRole<ILayoutElement>(rt, &LayoutUtility::ElementOf, [&](Component* c, ILayoutElement* e) {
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
  ForEachRole<ILayoutController>(rt, &LayoutUtility::ControllerOf, [&](Component* c, ILayoutController* l) {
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
  if (rect == nullptr || rect->gameObject() == nullptr) return;
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current()) registry->MarkLayoutRoot(*FindLayoutRoot(rect));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (layoutRoot == nullptr) return;
  CalculateInputs(layoutRoot, true);
  Control(layoutRoot, true);
  CalculateInputs(layoutRoot, false);
  Control(layoutRoot, false);
}

}  // namespace engine
