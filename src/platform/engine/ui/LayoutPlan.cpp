#include "platform/engine/ui/LayoutPlan.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/Text.h"

// The arithmetic below is HorizontalOrVerticalLayoutGroup's and LayoutGroup's, step for step, so that both
// ways give the same floats; change them together.

namespace engine {

namespace {
constexpr int kUnsetPriority = -2147483647;

inline bool IsTopLeft(const Vector2& v) { return (v.x == 0.0f && v.y == 1.0f) || v == Vector2(0.0f, 1.0f); }

inline void AnchorTopLeft(RectTransform* rect) {
  if (!IsTopLeft(rect->anchorMin())) rect->SetAnchorMin(Vector2(0.0f, 1.0f));
  if (!IsTopLeft(rect->anchorMax())) rect->SetAnchorMax(Vector2(0.0f, 1.0f));
}

inline void SetAxis(RectTransform* rect, int axis, float anchored) {
  Vector2 p = rect->anchoredPosition();
  if (p[axis] == anchored) return;
  p[axis] = anchored;
  rect->SetAnchoredPosition(p);
}

inline void PlaceKeepingSize(RectTransform* rect, int axis, float pos, float scaleFactor) {
  AnchorTopLeft(rect);
  const float size = rect->sizeDelta()[axis];
  const float pivot = rect->pivot()[axis];
  SetAxis(rect, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
}

inline void PlaceWithSize(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  AnchorTopLeft(rect);
  Vector2 sd = rect->sizeDelta();
  if (sd[axis] != size) {
    sd[axis] = size;
    rect->SetSizeDelta(sd);
  }
  const float pivot = rect->pivot()[axis];
  SetAxis(rect, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
}
}  // namespace

std::unique_ptr<LayoutPlan> LayoutPlan::Build(RectTransform* root, const Engine* engine) {
  if (root == nullptr || engine == nullptr || !root->gameObject()->activeInHierarchy()) return nullptr;
  std::unique_ptr<LayoutPlan> plan(new LayoutPlan());
  plan->m_Engine = engine;
  plan->m_Hierarchy = Transform::hierarchyChanges();
  std::vector<Node>& nodes = plan->m_Nodes;
  // Pre-order; a node's placed children are listed once its subtree is done, so each list is contiguous.
  auto visit = [&](auto& self, RectTransform* rt, bool placed) -> bool {
    const auto index = static_cast<std::uint32_t>(nodes.size());
    Node node{};
    node.placed = placed;
    node.firstElement = static_cast<std::uint32_t>(plan->m_Elements.size());
    const auto& components = rt->gameObject()->components();
    for (std::size_t k = 1; k < components.size(); ++k) {  // the first is the transform
      Component* c = components[k].get();
      if (!c->IsA<UIBehaviour>()) continue;
      auto* b = static_cast<UIBehaviour*>(c);
      if (!b->isActiveAndEnabled()) continue;
      ILayoutElement* element = b->AsLayoutElement();
      if (element == nullptr && b->AsLayoutController() == nullptr && b->AsLayoutIgnorer() == nullptr) continue;
      const TypeInfo* type = &b->GetType();
      if (type == &HorizontalLayoutGroup::StaticType() || type == &VerticalLayoutGroup::StaticType()) {
        if (node.group != nullptr) return false;  // two groups fight over the children: the generic walk
        node.group = static_cast<HorizontalOrVerticalLayoutGroup*>(b);
        node.vertical = type == &VerticalLayoutGroup::StaticType();
      } else if (type == &Text::StaticType() || type == &Image::StaticType() ||
                 type == &LayoutElement::StaticType()) {
        node.text = node.text || type == &Text::StaticType();
        plan->m_Elements.push_back(element);
      } else {
        return false;
      }
    }
    node.elementCount = static_cast<std::uint32_t>(plan->m_Elements.size()) - node.firstElement;
    nodes.push_back(node);
    plan->m_Rects.push_back(rt);
    if (node.group != nullptr)
      plan->m_Groups.push_back(index);
    else if (node.elementCount != 0)
      plan->m_Leaves.push_back(index);
    if (node.group == nullptr && node.text) plan->m_Texts.push_back(index);
    std::vector<std::uint32_t> children;
    std::vector<RectTransform*> rectChildren;
    for (Transform* t : rt->children()) {
      RectTransform* child = RectTransform::Of(t);
      if (child == nullptr || !t->gameObject()->activeInHierarchy()) continue;
      const bool byGroup = nodes[index].group != nullptr && !LayoutUtility::IgnoresLayout(child);
      const auto childIndex = static_cast<std::uint32_t>(nodes.size());
      if (!self(self, child, byGroup)) return false;
      if (byGroup) {
        children.push_back(childIndex);
        rectChildren.push_back(child);
      }
    }
    Node& done = nodes[index];
    done.firstChild = static_cast<std::uint32_t>(plan->m_Children.size());
    done.childCount = static_cast<std::uint32_t>(children.size());
    plan->m_Children.insert(plan->m_Children.end(), children.begin(), children.end());
    if (done.group != nullptr) {
      // What the group's own collection would find; its readers see the list the plan places.
      ++done.group->m_Collections;
      done.group->m_RectChildren = std::move(rectChildren);
    }
    return true;
  };
  if (!visit(visit, root, false)) return nullptr;
  for (auto& sizes : plan->m_Sizes) sizes.assign(nodes.size(), Sizes{0.0f, 0.0f, 0.0f});
  return plan;
}

bool LayoutPlan::Current(const Engine* engine) const {
  return engine == m_Engine && m_Hierarchy == Transform::hierarchyChanges();
}

void LayoutPlan::Run() {
  Inputs(0);
  Place(0);
  Inputs(1);
  Place(1);
}

float LayoutPlan::Size(std::uint32_t index, int axis) const {
  const RectTransform* rect = m_Rects[index];
  if (m_Nodes[index].placed) return rect->sizeDelta()[axis];
  const Rect r = rect->rect();
  return axis == 0 ? r.width : r.height;
}

namespace {
// LayoutUtility::GetSizes's choice for one value.
inline void Take(float v, int priority, float& value, int& best) {
  if (v < 0.0f) return;
  if (priority > best || (priority == best && v > value)) {
    value = v;
    best = priority;
  }
}
}  // namespace

void LayoutPlan::ReadOther(Node& node, int axis, std::uint64_t marks) {
  Best* b = node.other[axis];
  for (int p = 0; p < 3; ++p) b[p] = {0.0f, kUnsetPriority};
  for (std::uint32_t k = 0; k < node.elementCount; ++k) {
    const ILayoutElement* e = m_Elements[node.firstElement + k];
    const int priority = e->layoutPriority();
    if (axis == 0) {
      Take(e->minWidth(), priority, b[0].value, b[0].priority);
      Take(e->preferredWidth(), priority, b[1].value, b[1].priority);
      Take(e->flexibleWidth(), priority, b[2].value, b[2].priority);
    } else {
      Take(e->minHeight(), priority, b[0].value, b[0].priority);
      Take(e->preferredHeight(), priority, b[1].value, b[1].priority);
      Take(e->flexibleHeight(), priority, b[2].value, b[2].priority);
    }
  }
  node.otherAt[axis] = marks;
}

void LayoutPlan::RefreshOther(std::uint32_t index, int axis) {
  Node& node = m_Nodes[index];
  // Read before the elements, so that a mark their reading causes has the next pass read them again;
  // offset by one, as 0 means never read.
  const std::uint64_t marks = LayoutRebuilder::markCount() + 1;
  bool stale = node.otherAt[axis] != marks;
  if (axis == 1 && node.text) {
    const float width = Size(index, 0);
    stale = stale || node.otherWidth != width;
    node.otherWidth = width;
  }
  if (stale) ReadOther(node, axis, marks);
}

void LayoutPlan::NodeSizes(std::uint32_t index, int axis, const Best* groupTotals) {
  const Node& node = m_Nodes[index];
  Best best[3] = {{0.0f, kUnsetPriority}, {0.0f, kUnsetPriority}, {0.0f, kUnsetPriority}};
  if (node.elementCount != 0) std::copy(node.other[axis], node.other[axis] + 3, best);
  if (groupTotals != nullptr)
    for (int p = 0; p < 3; ++p) Take(groupTotals[p].value, groupTotals[p].priority, best[p].value, best[p].priority);
  m_Sizes[axis][index] = {best[0].value, std::max(best[0].value, best[1].value), best[2].value};
}

void LayoutPlan::Inputs(int axis) {
  // The leaves first: nothing they give depends on this pass. Unmarked since their last reading, only a
  // text's height can have changed, with its width.
  const std::uint64_t marks = LayoutRebuilder::markCount() + 1;
  if (m_LeavesAt[axis] != marks) {
    for (std::uint32_t i : m_Leaves) {
      RefreshOther(i, axis);
      NodeSizes(i, axis, nullptr);
    }
    m_LeavesAt[axis] = marks;
  } else if (axis == 1) {
    for (std::uint32_t i : m_Texts) {
      if (m_Nodes[i].otherWidth == Size(i, 0)) continue;
      RefreshOther(i, axis);
      NodeSizes(i, axis, nullptr);
    }
  }
  const Sizes* sizes = m_Sizes[axis].data();
  for (std::size_t gi = m_Groups.size(); gi-- > 0;) {  // children before their parents
    const std::uint32_t i = m_Groups[gi];
    const Node& node = m_Nodes[i];
    if (node.elementCount != 0) RefreshOther(i, axis);
    HorizontalOrVerticalLayoutGroup* g = node.group;
    const RectOffset& pad = g->m_Padding;
    const float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    const bool controlSize = axis == 0 ? g->m_ChildControlWidth : g->m_ChildControlHeight;
    const bool useScale = axis == 0 ? g->m_ChildScaleWidth : g->m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? g->m_ChildForceExpandWidth : g->m_ChildForceExpandHeight;
    const float spacing = g->m_Spacing;
    const bool alongOtherAxis = node.vertical != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    const std::uint32_t* children = m_Children.data() + node.firstChild;
    for (std::uint32_t k = 0; k < node.childCount; ++k) {
      const std::uint32_t c = children[k];
      float min, preferred, flexible;
      if (controlSize) {
        min = sizes[c].min;
        preferred = sizes[c].preferred;
        flexible = sizes[c].flexible;
      } else {
        min = m_Rects[c]->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
      }
      if (forceExpand) flexible = std::max(flexible, 1.0f);
      if (useScale) {
        const float scale = m_Rects[c]->localScale()[axis];
        min *= scale;
        preferred *= scale;
        flexible *= scale;
      }
      if (alongOtherAxis) {
        totalMin = std::max(min + combinedPadding, totalMin);
        totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
        totalFlexible = std::max(flexible, totalFlexible);
      } else {
        totalMin += min + spacing;
        totalPreferred += preferred + spacing;
        totalFlexible += flexible;
      }
    }
    if (!alongOtherAxis && node.childCount != 0) {
      totalMin -= spacing;
      totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    g->SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
    g->m_InputsAt[axis].valid = false;  // its own placement must not reuse sizes it did not read
    if (node.elementCount == 0) {
      // NodeSizes with the group alone: a value below 0 is unset.
      const float min = totalMin < 0.0f ? 0.0f : totalMin;
      const float preferred = totalPreferred < 0.0f ? 0.0f : totalPreferred;
      m_Sizes[axis][i] = {min, std::max(min, preferred), totalFlexible < 0.0f ? 0.0f : totalFlexible};
      continue;
    }
    // The group is an element at priority 0.
    const Best totals[3] = {{totalMin, 0}, {totalPreferred, 0}, {totalFlexible, 0}};
    NodeSizes(i, axis, totals);
  }
}

void LayoutPlan::Place(int axis) {
  const Sizes* sizes = m_Sizes[axis].data();
  for (const std::uint32_t i : m_Groups) {
    const Node& node = m_Nodes[i];
    const HorizontalOrVerticalLayoutGroup* g = node.group;
    const RectOffset& pad = g->m_Padding;
    const float size = Size(i, axis);
    const bool controlSize = axis == 0 ? g->m_ChildControlWidth : g->m_ChildControlHeight;
    const bool useScale = axis == 0 ? g->m_ChildScaleWidth : g->m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? g->m_ChildForceExpandWidth : g->m_ChildForceExpandHeight;
    const int anchor = static_cast<int>(g->m_ChildAlignment);  // GetAlignmentOnAxis
    const float alignment = axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
    const bool alongOtherAxis = node.vertical != (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    const float startPadding = static_cast<float>(axis == 0 ? pad.left : pad.top);
    const std::uint32_t* children = m_Children.data() + node.firstChild;
    auto childSizes = [&](std::uint32_t c, float& min, float& preferred, float& flexible) {
      if (controlSize) {
        min = sizes[c].min;
        preferred = sizes[c].preferred;
        flexible = sizes[c].flexible;
      } else {
        min = m_Rects[c]->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
      }
      if (forceExpand) flexible = std::max(flexible, 1.0f);
    };
    if (alongOtherAxis) {
      const float innerSize = size - padding;
      for (std::uint32_t k = 0; k < node.childCount; ++k) {
        const std::uint32_t c = children[k];
        RectTransform* child = m_Rects[c];
        float min, preferred, flexible;
        childSizes(c, min, preferred, flexible);
        const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
        const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
        const float start = startPadding + (size - (required * scaleFactor + padding)) * alignment;
        if (controlSize) {
          PlaceWithSize(child, axis, start, required, scaleFactor);
        } else {
          const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
          PlaceKeepingSize(child, axis, start + offsetInCell, scaleFactor);
        }
      }
      continue;
    }
    const float totalMin = g->GetTotalMinSize(axis);
    const float totalPreferred = g->GetTotalPreferredSize(axis);
    const float totalFlexible = g->GetTotalFlexibleSize(axis);
    float pos = startPadding;
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
      if (totalFlexible == 0.0f) {
        // GetStartOffset, on the size read above.
        const float required = (totalPreferred - padding) + padding;
        pos = startPadding + (size - required) * alignment;
      } else if (totalFlexible > 0.0f) {
        itemFlexibleMultiplier = surplus / totalFlexible;
      }
    }
    float minMaxLerp = 0.0f;
    if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    const float spacing = g->m_Spacing;
    for (std::uint32_t k = 0; k < node.childCount; ++k) {
      const std::uint32_t c = children[k];
      RectTransform* child = m_Rects[c];
      float min, preferred, flexible;
      childSizes(c, min, preferred, flexible);
      const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
      float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
      childSize += flexible * itemFlexibleMultiplier;
      if (controlSize) {
        PlaceWithSize(child, axis, pos, childSize, scaleFactor);
      } else {
        const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
        PlaceKeepingSize(child, axis, pos + offsetInCell, scaleFactor);
      }
      pos += childSize * scaleFactor + spacing;
    }
  }
}

}  // namespace engine
