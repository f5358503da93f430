/*
 * Sums what a group's children need along each axis, then sizes and positions them from those
 * totals. CalculateLayoutInputHorizontal has to run first, because it rebuilds the child list that
 * the other three passes work on, and each placement needs the totals of its own axis. Setters,
 * enabling and disabling mark the group for a rebuild, while StateChanged finds changes on the
 * children or the group's rect by comparing them with the snapshot from RememberState. The file
 * also reads paddings from JSON and registers the groups' fields.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

// Returns an empty string on success and a message otherwise. Values gather in a local and reach
// out only at the end, so a failed read leaves out as it was. Keys not given become 0 rather than
// keeping the old value: {"left": 5} gives 5, 0, 0, 0.
std::string FieldCodec<RectOffset>::Read(const nlohmann::json& v, FieldContext&, RectOffset& out) {
  if (!v.is_object()) return "expected an object of left, right, top, bottom";
  RectOffset r;
  for (auto it = v.begin(); it != v.end(); ++it) {
    int* target = it.key() == "left"     ? &r.left
                  : it.key() == "right"  ? &r.right
                  : it.key() == "top"    ? &r.top
                  : it.key() == "bottom" ? &r.bottom
                                         : nullptr;
    if (target == nullptr) return "unknown key \"" + it.key() + "\"";
    std::int64_t n = 0;
    // Limits of a million either way fit an int, and so does the sum of two sides in horizontal()
    // or vertical().
    std::string error = fields::ReadInteger(it.value(), -1000000, 1000000, n);
    if (!error.empty()) return it.key() + ": " + error;
    *target = static_cast<int>(n);
  }
  out = r;
  return {};
}

// A copy lays itself out afresh.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other), m_Padding(other.m_Padding), m_ChildAlignment(other.m_ChildAlignment) {}

LayoutGroup::~LayoutGroup() {
  // The registry is handed this group's address in OnEnable, so it must drop it before the object
  // goes. After OnDisable the pointer is null and nothing is left to do.
  if (m_Registry != nullptr) m_Registry->Unregister(*this);
}

void LayoutGroup::OnEnable() {
  // A group that is already registered is not registered a second time. With no current registry
  // the pointer stays null, and the next enabling tries again.
  if (m_Registry == nullptr) {
    m_Registry = CanvasUpdateRegistry::Current();
    if (m_Registry != nullptr) m_Registry->Register(*this);
  }
  // Whatever was remembered before the group was disabled may be out of date, so StateChanged
  // answers true until RememberState runs again.
  m_StateKnown = false;
  SetDirty();
}

void LayoutGroup::OnDisable() {
  if (m_Registry != nullptr) m_Registry->Unregister(*this);
  // Cleared so that the destructor does not unregister again and the next OnEnable looks up the
  // registry current at that time.
  m_Registry = nullptr;
  SetDirty();
}

void LayoutGroup::SetDirty() {
  // Without a game object there is no rect to mark, so a setter called that early just stores its
  // value.
  if (gameObject() != nullptr) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Counted even if the same children are found again: the sizes in m_InputSizes go by position in
  // this list, and InputsNow uses the count to tell one collection from the next.
  ++m_Collections;
  m_RectChildren.clear();
  for (Transform* t : transform()->children()) {
    RectTransform* rt = RectTransform::Of(t);
    if (rt == nullptr || !t->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(rt)) continue;
    m_RectChildren.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  m_TotalMinSize[axis] = totalMin;
  m_TotalPreferredSize[axis] = totalPreferred;
  m_TotalFlexibleSize[axis] = totalFlexible;
}

// Reads the enum value as row * 3 + column. Value 5 is column 2 and row 1, which gives 1.0 across
// (right) and 0.5 down (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(m_ChildAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// A 200 wide rect with paddings 10 and 20 and content of 70 requires 100, so the surplus is 100
// and centred content starts at 10 + 100 * 0.5 = 60. If the content does not fit, the surplus is
// negative, and centred or end-aligned content starts before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

namespace {
// With both anchors on one point the size delta is the child's size, which the placing code below
// relies on.
void AnchorTopLeft(RectTransform* rect) {
  if (rect->anchorMin() != Vector2(0.0f, 1.0f)) rect->SetAnchorMin(Vector2(0.0f, 1.0f));
  if (rect->anchorMax() != Vector2(0.0f, 1.0f)) rect->SetAnchorMax(Vector2(0.0f, 1.0f));
}
// Only changed values are written, so a layout that places everything where it was stamps nothing.
void SetAxis(RectTransform* rect, int axis, float anchored) {
  // The other axis's coordinate is written back as read, since it belongs to the other placement
  // pass.
  Vector2 p = rect->anchoredPosition();
  if (p[axis] == anchored) return;
  p[axis] = anchored;
  rect->SetAnchoredPosition(p);
}
}  // namespace

// The anchored position is that of the pivot, hence the shift by a part of the size. On axis 1
// positions grow upwards while pos counts down, so the sign turns and the distance from the top to
// the pivot is 1 - pivot. With pos 10, size 40, pivot 0.25 and scale 1, axis 0 gives 10 + 10 = 20
// and axis 1 gives -10 - 30 = -40.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
  if (rect == nullptr) return;
  AnchorTopLeft(rect);
  const float size = rect->sizeDelta()[axis];
  const float pivot = rect->pivot()[axis];
  SetAxis(rect, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
}

// The size is written unscaled; the scale factor enters just the pivot shift. Size 40 at scale 2
// with pivot 0.5 and pos 10 is anchored at 10 + 40 = 50 on axis 0.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  if (rect == nullptr) return;
  AnchorTopLeft(rect);
  Vector2 sd = rect->sizeDelta();
  if (sd[axis] != size) {
    sd[axis] = size;
    rect->SetSizeDelta(sd);
  }
  const float pivot = rect->pivot()[axis];
  SetAxis(rect, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
}

// Makes one entry per child, inactive ones and those without a RectTransform included, so that
// entry i belongs to children()[i]. The ignored flag is asked for active rects and is false for
// the rest.
void LayoutGroup::CollectState(std::vector<ChildState>& out) const {
  out.clear();
  for (Transform* t : transform()->children()) {
    const bool rect = t->IsA<RectTransform>();
    const bool active = t->gameObject()->activeInHierarchy();
    const bool ignored = rect && active && LayoutUtility::IgnoresLayout(static_cast<const RectTransform*>(t));
    out.push_back({t, active, ignored, rect ? static_cast<const RectTransform*>(t)->sizeDelta() : Vector2::zero(),
                   t->localScale()});
  }
}

// Walks the live children against the snapshot in sibling order, so a reordering counts as a
// change too. The group's own rect is compared by size, not by position.
bool LayoutGroup::StateChanged() const {
  if (!m_StateKnown) return true;
  const Rect r = rectTransform()->rect();
  if (r.width != m_StateSize.x || r.height != m_StateSize.y) return true;
  const auto& children = transform()->children();
  if (children.size() != m_State.size()) return true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ChildState& s = m_State[i];
    const Transform* t = children[i];
    if (s.transform != t || s.active != t->gameObject()->activeInHierarchy() || s.scale != t->localScale())
      return true;
    if (t->IsA<RectTransform>()) {
      const auto* rt = static_cast<const RectTransform*>(t);
      if (s.sizeDelta != rt->sizeDelta()) return true;
      // Activity is known to be equal here. An inactive child was stored as not ignored without
      // asking, so comparing its flag could report a change on each call.
      if (s.active && s.ignored != LayoutUtility::IgnoresLayout(rt)) return true;
    }
  }
  return false;
}

// Replaces the snapshot as a whole; StateChanged compares with this until the next call or the
// next OnEnable.
void LayoutGroup::RememberState() {
  CollectState(m_State);
  const Rect r = rectTransform()->rect();
  m_StateSize = Vector2(r.width, r.height);
  m_StateKnown = true;
}

// A child whose size the group does not control counts with its present size as both min and
// preferred. If it is 80 wide and force expand is on, it gives 80, 80, 1: its cell may grow,
// though the child itself stays 80.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Collects the counters whose equality shows that sizes read earlier still hold. Without an engine
// the behaviour serial is unknown, so the result is invalid and nothing is reused.
HorizontalOrVerticalLayoutGroup::InputsAt HorizontalOrVerticalLayoutGroup::InputsNow() const {
  const Engine* engine = Engine::Current();
  InputsAt at;
  at.valid = engine != nullptr;
  at.marks = LayoutRebuilder::markCount();
  at.transforms = Transform::latestStamp();
  at.collections = collections();
  at.serial = engine != nullptr ? engine->behaviourStateSerial() : 0;
  at.engine = engine;
  at.group = this;
  return at;
}

// Works on the list from the last collection and keeps each child's sizes for the placement. With
// paddings 10 and 10, spacing 5 and children preferring 50 and 30, the total along the group is 20
// + 55 + 35 - 5 = 105; across it, the same sizes would give max(70, 50) = 70.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
  const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  // True when the axis runs across the group: axis 0 of a vertical group or axis 1 of a horizontal
  // one.
  const bool alongOtherAxis = isVertical != (axis == 1);
  LayoutAxisTotals totals(combinedPadding, m_Spacing, alongOtherAxis);
  const auto& children = rectChildren();
  std::vector<ChildSizes>& kept = m_InputSizes[axis];
  kept.clear();
  bool builtIn = true;
  for (const RectTransform* child : children) {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    if (controlSize) {
      const LayoutRoles& roles = LayoutUtility::RolesOf(child);
      LayoutUtility::GetSizes(roles, axis, min, preferred, flexible);
      // Stays true when the group does not control the size: the sizes are then plain size deltas,
      // and a transform change shows in the stamp.
      builtIn = builtIn && roles.builtInElements;
      if (forceExpand) flexible = std::max(flexible, 1.0f);
    } else {
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    }
    // Kept before scaling, because the placement applies the scale itself; keeping scaled values
    // would apply it twice.
    kept.push_back({min, preferred, flexible});
    if (useScale) {
      const float scale = child->localScale()[axis];
      min *= scale;
      preferred *= scale;
      flexible *= scale;
    }
    totals.Add(min, preferred, flexible);
  }
  totals.Finish(!children.empty());
  SetLayoutInputForAxis(totals.min, totals.preferred, totals.flexible, axis);
  m_InputsAt[axis] = InputsNow();
  // A subclass may move children in ways that change their siblings' sizes: it reads them afresh.
  const TypeInfo* type = &GetType();
  m_InputsAt[axis].valid = m_InputsAt[axis].valid && builtIn &&
                           (type == &HorizontalLayoutGroup::StaticType() || type == &VerticalLayoutGroup::StaticType());
}

// Needs the totals CalcAlongAxis stored for the same axis. Across the group each child is fitted
// into the inner size on its own; along the group the children share the space and follow one
// another.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Rect r = rectTransform()->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
  const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  // Copied: a subclass's placement may run code that changes the hierarchy, or lay this group out again.
  // The copy reuses a buffer unless that happens.
  std::vector<RectTransform*> local;
  const bool reentered = m_Placing;
  std::vector<RectTransform*>& children = reentered ? local : m_PlacingChildren;
  children.assign(rectChildren().begin(), rectChildren().end());
  m_Placing = true;
  // Clears the flag on both ways out of the method. A nested call leaves it set, as the outer call
  // is still walking the member buffers.
  struct Done {
    HorizontalOrVerticalLayoutGroup* group;
    bool reentered;
    ~Done() {
      if (!reentered) group->m_Placing = false;
    }
  } done{this, reentered};
  // Compared field by field: the placement's own writes stamp transforms, so this is read once, up front.
  const InputsAt now = InputsNow();
  const InputsAt& then = m_InputsAt[axis];
  // One differing counter is enough to have each child read again through GetChildSizes. The
  // comparison of counts keeps sizes[i] within bounds.
  const bool reuse = then.valid && now.valid && then.marks == now.marks && then.transforms == now.transforms &&
                     then.collections == now.collections && then.serial == now.serial &&
                     then.engine == now.engine && then.group == now.group &&
                     m_InputSizes[axis].size() == children.size();
  // Copied too: a nested rebuild from a subclass's placement refills the kept sizes.
  std::vector<ChildSizes> localSizes;
  std::vector<ChildSizes>& sizes = reentered ? localSizes : m_PlacingSizes;
  if (reuse) sizes.assign(m_InputSizes[axis].begin(), m_InputSizes[axis].end());
  auto childSizes = [&](std::size_t i, float& min, float& preferred, float& flexible) {
    if (reuse) {
      min = sizes[i].min;
      preferred = sizes[i].preferred;
      flexible = sizes[i].flexible;
    } else {
      GetChildSizes(children[i], axis, controlSize, forceExpand, min, preferred, flexible);
    }
  };
  if (alongOtherAxis) {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const float innerSize = size - padding;
    const float startPadding = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    for (std::size_t i = 0; i < children.size(); ++i) {
      RectTransform* child = children[i];
      float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
      childSizes(i, min, preferred, flexible);
      const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
      // In a rect of 200 with 20 of padding, a child with min 50 and preferred 100 gets 100; with
      // any flexible size the upper limit is 200, so it fills the inner 180. A min of 190 wins
      // over the inner size and the child overflows.
      const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      // GetStartOffset, on the rect read above.
      const float start = startPadding + (size - (required * scaleFactor + padding)) * alignment;
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scaleFactor);
      } else {
        // The child keeps its size and is aligned inside its cell: a child of 100 in a cell of
        // 180, centred, moves by 40.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell, scaleFactor);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
  float itemFlexibleMultiplier = 0.0f;
  // The total already holds padding and spacing, so the surplus is what remains beyond all
  // preferred sizes.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    // Without flexible children the block moves as a whole by the alignment; padding is taken off
    // the total because GetStartOffset adds it again. Otherwise the surplus is shared out: 100
    // left over and a flexible total of 4 give 25 per unit.
    if (GetTotalFlexibleSize(axis) == 0.0f)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0.0f)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Between the totals, children grow evenly from min to preferred: totals 100 and 200 in a size
  // of 150 give 0.5, so a child of 40 to 80 gets 60. Below the min total the factor is 0 and the
  // children overflow at their min sizes. Equal totals are left out to avoid dividing by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* child = children[i];
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    childSizes(i, min, preferred, flexible);
    const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell, scaleFactor);
    }
    // Advances by the cell rather than by the child's own size, so an uncontrolled child does not
    // pull the next one closer.
    pos += childSize * scaleFactor + m_Spacing;
  }
}

// The collection comes first, as CalcAlongAxis reads the list it fills.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
// Uses the list collected by the horizontal pass and does not collect again.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// Differs from the horizontal group just in the direction flag, which swaps the axis that is
// summed with the one that takes the largest child.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

void HorizontalOrVerticalLayoutGroup::RegisterBaseFields() {
  // The members are protected in LayoutGroup, so C++ lets this class form pointers to them only
  // through its own name. Their type is still a pointer to a LayoutGroup member, which suits this
  // builder.
  ComponentTypeBuilder<LayoutGroup>()
      .Field("m_Padding", &HorizontalOrVerticalLayoutGroup::m_Padding)
      .Field("m_ChildAlignment", &HorizontalOrVerticalLayoutGroup::m_ChildAlignment);
  ComponentTypeBuilder<HorizontalOrVerticalLayoutGroup>()
      .Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
      .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
      .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
      .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
      .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
      .Field("m_ChildScaleWidth", &HorizontalOrVerticalLayoutGroup::m_ChildScaleWidth)
      .Field("m_ChildScaleHeight", &HorizontalOrVerticalLayoutGroup::m_ChildScaleHeight);
}

// Registers the concrete type under its name; the fields it shares with the vertical group are
// described once, in RegisterBaseFields.
void HorizontalLayoutGroup::RegisterType() { ComponentTypes::Register<HorizontalLayoutGroup>("engine.HorizontalLayoutGroup"); }
void VerticalLayoutGroup::RegisterType() { ComponentTypes::Register<VerticalLayoutGroup>("engine.VerticalLayoutGroup"); }

}  // namespace engine
