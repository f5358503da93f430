/*
 * Lays out a tree of horizontal and vertical groups from flat arrays instead of walking components
 * on each run. Build turns the active hierarchy under a root into nodes in pre-order, and gives up
 * on anything whose layout it does not know. Run then takes the width axis through inputs and
 * placement before the height axis, because a text's height depends on the width it was given.
 * Settings, element sizes and child rectangles are kept between runs and read again when mark
 * counts, stamps or text widths differ. A plan holds plain pointers into the hierarchy, so Current
 * has to be true before it is run.
 */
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
// Starts a slot so low that in Take the first value of 0 or more wins by its priority; a slot
// nobody fills keeps the value 0.
constexpr int kUnsetPriority = -2147483647;

// As LayoutGroup's: the same comparison, so that both ways write the same anchors.
inline void AnchorTopLeft(RectTransform* rect) {
  if (rect->anchorMin() != Vector2(0.0f, 1.0f)) rect->SetAnchorMin(Vector2(0.0f, 1.0f));
  if (rect->anchorMax() != Vector2(0.0f, 1.0f)) rect->SetAnchorMax(Vector2(0.0f, 1.0f));
}
}  // namespace

// Returns null for a missing or inactive root, for a missing engine, and for a tree with a layout
// component that the arrays cannot stand for.
std::unique_ptr<LayoutPlan> LayoutPlan::Build(RectTransform* root, const Engine* engine) {
  if (root == nullptr || engine == nullptr || !root->gameObject()->activeInHierarchy()) return nullptr;
  std::unique_ptr<LayoutPlan> plan(new LayoutPlan());
  plan->m_Engine = engine;
  // Noted before the walk, so a hierarchy change during it leaves a plan that Current rejects.
  plan->m_Hierarchy = Transform::hierarchyChanges();
  std::vector<Node>& nodes = plan->m_Nodes;
  // Pre-order; a node's placed children are listed once its subtree is done, so each list is contiguous.
  auto visit = [&](auto& self, RectTransform* rt, bool placed) -> bool {
    // The node is remembered by index, not by reference: the recursion below appends to nodes and
    // may move them. A reference is taken again once the children are done.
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
      // Behaviours with no part in layout do not stand in the way of a plan.
      if (element == nullptr && b->AsLayoutController() == nullptr && b->AsLayoutIgnorer() == nullptr) continue;
      // The exact type is compared, not IsA: a subclass may override the passes or getters, so it
      // ends in the refusal below.
      const TypeInfo* type = &b->GetType();
      if (type == &HorizontalLayoutGroup::StaticType() || type == &VerticalLayoutGroup::StaticType()) {
        if (node.group != nullptr) return false;  // two groups fight over the children: the generic walk
        node.group = static_cast<HorizontalOrVerticalLayoutGroup*>(b);
        node.vertical = type == &VerticalLayoutGroup::StaticType();
      } else if (type == &Text::StaticType() || type == &Image::StaticType() ||
                 type == &LayoutElement::StaticType()) {
        // Remembered because a text has to be asked for its height again when its width changes,
        // even without a mark.
        node.text = node.text || type == &Text::StaticType();
        plan->m_Elements.push_back(element);
      } else {
        return false;
      }
    }
    node.elementCount = static_cast<std::uint32_t>(plan->m_Elements.size()) - node.firstElement;
    nodes.push_back(node);
    // Runs parallel to nodes, so one index serves both.
    plan->m_Rects.push_back(rt);
    // Pre-order puts a parent group before the groups inside it: Place walks this list forwards
    // and Inputs backwards. A group with elements of its own is listed here and not among the
    // leaves.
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
      // A child that its group does not place is still visited, since there may be groups below
      // it; it just stays out of the child list.
      const bool byGroup = nodes[index].group != nullptr && !LayoutUtility::IgnoresLayout(child);
      // Read before the recursion, which appends the child's node at exactly this index.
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
  // A node with neither group nor elements is never written by Inputs, so these zeros remain its
  // sizes.
  for (auto& sizes : plan->m_Sizes) sizes.assign(nodes.size(), Sizes{0.0f, 0.0f, 0.0f});
  plan->m_Kept.assign(nodes.size(), Kept{});
  plan->m_Settings.assign(plan->m_Groups.size(), Settings{});
  ++s_Builds;
  return plan;
}

// Run does not check this itself. Once the hierarchy count moves on, the child lists may be wrong
// and the pointers may lead to objects that are gone.
bool LayoutPlan::Current(const Engine* engine) const {
  return engine == m_Engine && m_Hierarchy == Transform::hierarchyChanges();
}

// The order is fixed: Inputs(1) reads text heights at the widths Place(0) has just set, and each
// Place uses the sizes and totals its own Inputs left.
void LayoutPlan::Run() {
  ++s_Runs;
  ReadSettings();
  // No transform anywhere changed since the last run ended: every kept rectangle is as it was left.
  m_KeptValid = m_KeptAt != 0 && m_KeptAt == Transform::latestStamp();
  Inputs(0);
  Place(0);
  // Only the element getters run from here on, and the built-in ones write no transform; should one have,
  // the kept rectangles are dropped and read again.
  const std::uint64_t placed = Transform::latestStamp();
  // Place(0) has just passed each placed child through PlaceChild, so their kept rectangles match
  // the transforms.
  m_KeptValid = true;
  Inputs(1);
  if (Transform::latestStamp() != placed) {
    m_KeptValid = false;
    Inputs(1);
  }
  Place(1);
  // Outside a run other code may move things, so the flag does not outlive it; the stamp taken
  // next, after the last write, decides at the start of the next run.
  m_KeptValid = false;
  m_KeptAt = Transform::latestStamp();
}

// Copies each group's settings into arrays indexed by axis, so the passes need not choose between
// width and height members.
void LayoutPlan::ReadSettings() {
  // Every setter of a group marks a layout: unmarked since the last reading, the settings are as read.
  const std::uint64_t marks = LayoutRebuilder::markCount() + 1;  // 0: never read
  if (m_SettingsAt == marks) return;
  m_SettingsAt = marks;
  for (std::size_t gi = 0; gi < m_Groups.size(); ++gi) {
    const HorizontalOrVerticalLayoutGroup* g = m_Nodes[m_Groups[gi]].group;
    Settings& st = m_Settings[gi];
    const RectOffset& pad = g->m_Padding;
    st.padding[0] = static_cast<float>(pad.horizontal());
    st.padding[1] = static_cast<float>(pad.vertical());
    st.startPadding[0] = static_cast<float>(pad.left);
    st.startPadding[1] = static_cast<float>(pad.top);
    st.spacing = g->m_Spacing;
    const int anchor = static_cast<int>(g->m_ChildAlignment);  // GetAlignmentOnAxis
    st.alignment[0] = static_cast<float>(anchor % 3) * 0.5f;
    st.alignment[1] = static_cast<float>(anchor / 3) * 0.5f;
    st.controlSize[0] = g->m_ChildControlWidth;
    st.controlSize[1] = g->m_ChildControlHeight;
    st.useScale[0] = g->m_ChildScaleWidth;
    st.useScale[1] = g->m_ChildScaleHeight;
    st.forceExpand[0] = g->m_ChildForceExpandWidth;
    st.forceExpand[1] = g->m_ChildForceExpandHeight;
  }
}

// For placed nodes only: PlaceChild fills the kept rectangle, and the root or an ignoring child
// never goes through it.
inline float LayoutPlan::SizeDelta(std::uint32_t index, int axis) const {
  return m_KeptValid ? m_Kept[index].size[axis] : m_Rects[index]->sizeDelta()[axis];
}

// The counterpart of GetChildSizes. For a controlled child the sizes must already be in m_Sizes,
// which is why Inputs handles inner groups before outer ones.
inline LayoutPlan::Sizes LayoutPlan::ChildSizes(std::uint32_t c, int axis, bool controlSize, bool forceExpand) const {
  Sizes out = controlSize ? m_Sizes[axis][c] : Sizes{SizeDelta(c, axis), SizeDelta(c, axis), 0.0f};
  if (forceExpand) out.flexible = std::max(out.flexible, 1.0f);
  return out;
}

// A placed node is anchored to one point, so its size delta is its size. Any other node may
// stretch with its parent and has to be asked for its rect.
inline float LayoutPlan::Size(std::uint32_t index, int axis) const {
  if (m_Nodes[index].placed) return SizeDelta(index, axis);
  const Rect r = m_Rects[index]->rect();
  return axis == 0 ? r.width : r.height;
}

namespace {
// LayoutUtility::GetSizes's choice for one value.
inline void Take(float v, int priority, float& value, int& best) {
  // A negative value is unset and leaves the slot alone. Otherwise the higher priority wins even
  // with a smaller value, so 50 at priority 1 beats 120 at 0; at equal priority the larger value
  // wins.
  if (v < 0.0f) return;
  if (priority > best || (priority == best && v > value)) {
    value = v;
    best = priority;
  }
}
}  // namespace

// Picks min, preferred and flexible separately, so they may come from different components. The
// totals of a group on the same node are left out, as they are worked out again in each pass and
// merged in NodeSizes.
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
    // Axis 1 is read after the widths are placed, so this is the width the text will have. Going
    // from 120 to 100 makes the height stale even if the mark count stands still.
    const float width = Size(index, 0);
    stale = stale || node.otherWidth != width;
    node.otherWidth = width;
  }
  if (stale) ReadOther(node, axis, marks);
}

// Merges a copy of the kept choice with the group's totals, so the kept one stays free of them and
// can serve the next run.
void LayoutPlan::NodeSizes(std::uint32_t index, int axis, const Best* groupTotals) {
  const Node& node = m_Nodes[index];
  Best best[3] = {{0.0f, kUnsetPriority}, {0.0f, kUnsetPriority}, {0.0f, kUnsetPriority}};
  if (node.elementCount != 0) std::copy(node.other[axis], node.other[axis] + 3, best);
  if (groupTotals != nullptr)
    for (int p = 0; p < 3; ++p) Take(groupTotals[p].value, groupTotals[p].priority, best[p].value, best[p].priority);
  // Preferred is raised to min: 60 and 40 become 60 and 60.
  m_Sizes[axis][index] = {best[0].value, std::max(best[0].value, best[1].value), best[2].value};
}

void LayoutPlan::Inputs(int axis) {
  // The leaves first: nothing they give depends on this pass. Unmarked since their last reading, only a
  // text's height can have changed, with its width.
  const std::uint64_t marks = LayoutRebuilder::markCount() + 1;
  // Each axis has its own mark, because reading the widths says nothing about the heights.
  if (m_LeavesAt[axis] != marks) {
    for (std::uint32_t i : m_Leaves) {
      RefreshOther(i, axis);
      NodeSizes(i, axis, nullptr);
    }
    m_LeavesAt[axis] = marks;
  } else if (axis == 1) {
    for (std::uint32_t i : m_Texts) {
      // The element sizes were read at this same width, so m_Sizes still holds the right height.
      if (m_Nodes[i].otherWidth == Size(i, 0)) continue;
      RefreshOther(i, axis);
      NodeSizes(i, axis, nullptr);
    }
  }
  for (std::size_t gi = m_Groups.size(); gi-- > 0;) {  // children before their parents
    const std::uint32_t i = m_Groups[gi];
    const Node& node = m_Nodes[i];
    // Components beside the group, such as a LayoutElement, may override its totals, so they are
    // brought up to date before NodeSizes merges both.
    if (node.elementCount != 0) RefreshOther(i, axis);
    Settings& st = m_Settings[gi];
    const float combinedPadding = st.padding[axis];
    const bool controlSize = st.controlSize[axis];
    const bool useScale = st.useScale[axis];
    const bool forceExpand = st.forceExpand[axis];
    const float spacing = st.spacing;
    const bool alongOtherAxis = node.vertical != (axis == 1);
    LayoutAxisTotals sum(combinedPadding, spacing, alongOtherAxis);
    const std::uint32_t* children = m_Children.data() + node.firstChild;
    for (std::uint32_t k = 0; k < node.childCount; ++k) {
      const std::uint32_t c = children[k];
      auto [min, preferred, flexible] = ChildSizes(c, axis, controlSize, forceExpand);
      if (useScale) {
        // Read from the transform, as the kept rectangle holds no scale. m_Sizes stays unscaled,
        // and Place applies the scale on its own.
        const float scale = m_Rects[c]->localScale()[axis];
        min *= scale;
        preferred *= scale;
        flexible *= scale;
      }
      sum.Add(min, preferred, flexible);
    }
    sum.Finish(node.childCount != 0);
    const float totalMin = sum.min, totalPreferred = sum.preferred, totalFlexible = sum.flexible;
    HorizontalOrVerticalLayoutGroup* g = node.group;
    // The group's public getters return these fields, so code that asks the group sees the same
    // totals as after its own input pass.
    g->m_TotalMinSize[axis] = totalMin;  // SetLayoutInputForAxis
    g->m_TotalPreferredSize[axis] = totalPreferred;
    g->m_TotalFlexibleSize[axis] = totalFlexible;
    g->m_InputsAt[axis].valid = false;  // its own placement must not reuse sizes it did not read
    st.totals[axis][0] = totalMin;
    st.totals[axis][1] = totalPreferred;
    st.totals[axis][2] = totalFlexible;
    // Totals can be negative: two children of 10 with spacing -50 and no padding sum to -30. The
    // parent then sees 0, while st.totals keeps -30 for this group's own placement.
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

// When controlSize is false the size argument is unused and callers pass 0. Positions and sizes
// are compared with the kept rectangle, so a child already in place is not written.
[[gnu::always_inline]] inline void LayoutPlan::PlaceChild(std::uint32_t c, int axis, float pos, float size, float scaleFactor,
                            bool controlSize) {
  RectTransform* rect = m_Rects[c];
  Kept& kept = m_Kept[c];
  bool wrote = false;
  // An equal stamp means the rectangle is as this method left it. Otherwise it is anchored and
  // read again; the 0 stored as stamp is replaced at the end because wrote is set.
  if (!m_KeptValid && rect->stamp() != kept.stamp) {
    AnchorTopLeft(rect);
    kept = {rect->anchoredPosition(), rect->sizeDelta(), rect->pivot(), 0};
    wrote = true;
  }
  // LayoutGroup::SetChildAlongAxis, both forms; only changed values are written.
  if (controlSize && kept.size[axis] != size) {
    kept.size[axis] = size;
    rect->SetSizeDelta(kept.size);
    wrote = true;
  }
  const float s = controlSize ? size : kept.size[axis];
  const float pivot = kept.pivot[axis];
  // With pos 20, size 50 and scale 1 on axis 1, a pivot at the top (1) gives -20 and one at the
  // bottom (0) gives -70.
  const float anchored = axis == 0 ? pos + s * pivot * scaleFactor : -pos - s * (1.0f - pivot) * scaleFactor;
  if (kept.anchored[axis] != anchored) {
    kept.anchored[axis] = anchored;
    // Both coordinates are written, so the one of the other axis in kept has to be up to date as
    // well.
    rect->SetAnchoredPosition(kept.anchored);
    wrote = true;
  }
  // Taken after the last write, or the method's own changes would look like someone else's on the
  // next run.
  if (wrote) kept.stamp = rect->stamp();
}

// Goes through the groups parents first, because a group can divide its size among its children
// only after its own parent has set it.
void LayoutPlan::Place(int axis) {
  for (std::size_t gi = 0; gi < m_Groups.size(); ++gi) {
    const std::uint32_t i = m_Groups[gi];
    const Node& node = m_Nodes[i];
    const Settings& st = m_Settings[gi];
    // Pre-order: a placed group's own rectangle was placed (and kept) earlier in this pass.
    float size;
    if (node.placed) {
      size = m_Kept[i].size[axis];
    } else {
      // The root, and children their group does not place, have no kept size.
      const Rect r = m_Rects[i]->rect();
      size = axis == 0 ? r.width : r.height;
    }
    const bool controlSize = st.controlSize[axis];
    const bool useScale = st.useScale[axis];
    const bool forceExpand = st.forceExpand[axis];
    const float alignment = st.alignment[axis];
    const bool alongOtherAxis = node.vertical != (axis == 1);
    const float padding = st.padding[axis];
    const float startPadding = st.startPadding[axis];
    const std::uint32_t* children = m_Children.data() + node.firstChild;
    if (alongOtherAxis) {
      const float innerSize = size - padding;
      for (std::uint32_t k = 0; k < node.childCount; ++k) {
        const std::uint32_t c = children[k];
        const auto [min, preferred, flexible] = ChildSizes(c, axis, controlSize, forceExpand);
        const float scaleFactor = useScale ? m_Rects[c]->localScale()[axis] : 1.0f;
        // Any flexible size lifts the upper limit from preferred to the full size: with 100 and
        // paddings of 10 in all, a child preferring 30 gets 30, or 90 if flexible.
        const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
        const float start = startPadding + (size - (required * scaleFactor + padding)) * alignment;
        if (controlSize) {
          PlaceChild(c, axis, start, required, scaleFactor, true);
        } else {
          const float offsetInCell = (required - SizeDelta(c, axis)) * alignment;
          PlaceChild(c, axis, start + offsetInCell, 0.0f, scaleFactor, false);
        }
      }
      continue;
    }
    const float totalMin = st.totals[axis][0];
    const float totalPreferred = st.totals[axis][1];
    const float totalFlexible = st.totals[axis][2];
    float pos = startPadding;
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
      if (totalFlexible == 0.0f) {
        // GetStartOffset, on the size read above.
        const float required = (totalPreferred - padding) + padding;
        // The required size above must not be shortened to totalPreferred: taking padding off and
        // adding it again can round, and GetStartOffset rounds the same way.
        pos = startPadding + (size - required) * alignment;
      } else if (totalFlexible > 0.0f) {
        itemFlexibleMultiplier = surplus / totalFlexible;
      }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero; the factor then stays 0 and the children start from their
    // min sizes.
    if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    const float spacing = st.spacing;
    // With size 300, spacing 10, no padding and two children preferring 100 and 90 with flexible 1
    // each, the total is 200 and the surplus 100, so each gains 50. They become 150 and 140, at 0
    // and 160, and end at 300.
    for (std::uint32_t k = 0; k < node.childCount; ++k) {
      const std::uint32_t c = children[k];
      const auto [min, preferred, flexible] = ChildSizes(c, axis, controlSize, forceExpand);
      const float scaleFactor = useScale ? m_Rects[c]->localScale()[axis] : 1.0f;
      float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
      childSize += flexible * itemFlexibleMultiplier;
      if (controlSize) {
        PlaceChild(c, axis, pos, childSize, scaleFactor, true);
      } else {
        // An uncontrolled child keeps its size and is shifted within its cell by the alignment,
        // while pos below still moves on by the whole cell.
        const float offsetInCell = (childSize - SizeDelta(c, axis)) * alignment;
        PlaceChild(c, axis, pos + offsetInCell, 0.0f, scaleFactor, false);
      }
      pos += childSize * scaleFactor + spacing;
    }
  }
}

}  // namespace engine
