#pragma once
// Layout groups place their active children that do not ignore layout, in sibling order. Each axis runs in
// two passes: the inputs (min, preferred and flexible totals) bottom-up, then the placement top-down. All
// four passes and SetChildAlongAxis are virtual, so a subclass can change how children are moved.
// Placed children are anchored top-left (anchors (0, 1)). See docs/canvas-ui.md for the rules.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class CanvasUpdateRegistry;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// {"left": l, "right": r, "top": t, "bottom": b}, each optional (0).
template <>
struct FieldCodec<RectOffset> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, RectOffset& out);
};

// A horizontal or vertical group's input totals along one axis, summed child by child: the one rule that the
// group and its compact layout plan share.
struct LayoutAxisTotals {
  LayoutAxisTotals(float padding, float spacing, bool alongOtherAxis)
      : min(padding), preferred(padding), m_Padding(padding), m_Spacing(spacing), m_AlongOtherAxis(alongOtherAxis) {}

  // A child's sizes, already scaled when the group uses child scale.
  void Add(float childMin, float childPreferred, float childFlexible) {
    if (m_AlongOtherAxis) {
      min = std::max(childMin + m_Padding, min);
      preferred = std::max(childPreferred + m_Padding, preferred);
      flexible = std::max(childFlexible, flexible);
    } else {
      min += childMin + m_Spacing;
      preferred += childPreferred + m_Spacing;
      flexible += childFlexible;
    }
  }
  // After the last child: no spacing after it, and preferred never below min.
  void Finish(bool anyChild) {
    if (!m_AlongOtherAxis && anyChild) {
      min -= m_Spacing;
      preferred -= m_Spacing;
    }
    preferred = std::max(min, preferred);
  }

  float min;
  float preferred;
  float flexible = 0.0f;

 private:
  float m_Padding;
  float m_Spacing;
  bool m_AlongOtherAxis;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"LayoutGroup", &UIBehaviour::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  ~LayoutGroup() override;

  const RectOffset& padding() const { return m_Padding; }
  void SetPadding(const RectOffset& value) { SetProperty(m_Padding, value); }
  TextAnchor childAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

  // Collects the children; the horizontal totals come from the subclass.
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return m_TotalMinSize[0]; }
  float preferredWidth() const override { return m_TotalPreferredSize[0]; }
  float flexibleWidth() const override { return m_TotalFlexibleSize[0]; }
  float minHeight() const override { return m_TotalMinSize[1]; }
  float preferredHeight() const override { return m_TotalPreferredSize[1]; }
  float flexibleHeight() const override { return m_TotalFlexibleSize[1]; }
  int layoutPriority() const override { return 0; }
  ILayoutElement* AsLayoutElement() override { return this; }
  ILayoutController* AsLayoutController() override { return this; }

  // The children the last input pass collected.
  const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class CanvasUpdateRegistry;
  friend class LayoutPlan;

  template <class V>
  void SetProperty(V& field, V value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  // Counts the child collections, so that anything kept per child knows when the list was made again.
  std::uint64_t collections() const { return m_Collections; }
  float GetTotalMinSize(int axis) const { return m_TotalMinSize[axis]; }
  float GetTotalPreferredSize(int axis) const { return m_TotalPreferredSize[axis]; }
  float GetTotalFlexibleSize(int axis) const { return m_TotalFlexibleSize[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where content of this size (padding excluded) starts along the axis, by the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: left/centre/right, top/middle/bottom.
  float GetAlignmentOnAxis(int axis) const;
  // pos is measured from the left (axis 0) or down from the top (axis 1), in the group's rect. The first
  // keeps the child's size along the axis; the second sets it.
  virtual void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor);
  virtual void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);

  RectOffset m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

 private:
  // What a change of makes a new layout necessary, short of the setters: the own size and, per child, its
  // presence, activity, ignoring, size delta and scale. A moved child does not count.
  struct ChildState {
    const Transform* transform;
    bool active;
    bool ignored;
    Vector2 sizeDelta;
    Vector3 scale;
    friend bool operator==(const ChildState&, const ChildState&) = default;
  };
  bool StateChanged() const;
  void RememberState();
  void CollectState(std::vector<ChildState>& out) const;

  std::vector<RectTransform*> m_RectChildren;
  std::uint64_t m_Collections = 0;
  float m_TotalMinSize[2] = {0.0f, 0.0f};
  float m_TotalPreferredSize[2] = {0.0f, 0.0f};
  float m_TotalFlexibleSize[2] = {0.0f, 0.0f};
  CanvasUpdateRegistry* m_Registry = nullptr;
  std::vector<ChildState> m_State;
  Vector2 m_StateSize;
  bool m_StateKnown = false;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"HorizontalOrVerticalLayoutGroup", &LayoutGroup::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  float spacing() const { return m_Spacing; }
  void SetSpacing(float value) { SetProperty(m_Spacing, value); }
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  void SetChildForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  void SetChildForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }
  bool childControlWidth() const { return m_ChildControlWidth; }
  void SetChildControlWidth(bool value) { SetProperty(m_ChildControlWidth, value); }
  bool childControlHeight() const { return m_ChildControlHeight; }
  void SetChildControlHeight(bool value) { SetProperty(m_ChildControlHeight, value); }
  bool childScaleWidth() const { return m_ChildScaleWidth; }
  void SetChildScaleWidth(bool value) { SetProperty(m_ChildScaleWidth, value); }
  bool childScaleHeight() const { return m_ChildScaleHeight; }
  void SetChildScaleHeight(bool value) { SetProperty(m_ChildScaleHeight, value); }

 protected:
  // The totals along an axis: summed along the group's direction (with spacing), the largest across it.
  void CalcAlongAxis(int axis, bool isVertical);
  // Sizes and places the children along an axis.
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
  friend class LayoutPlan;

  float m_Spacing = 0.0f;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;
  bool m_ChildControlWidth = true;
  bool m_ChildControlHeight = true;
  bool m_ChildScaleWidth = false;
  bool m_ChildScaleHeight = false;

 private:
  std::vector<RectTransform*> m_PlacingChildren;
  bool m_Placing = false;
  // The children's sizes per axis as the input pass read them. The placement reuses them while nothing that
  // could change them happened since: no layout mark, no transform change, no behaviour turned on or off,
  // no new child list, only built-in elements on the children and no subclass placing them.
  struct ChildSizes {
    float min;
    float preferred;
    float flexible;
  };
  struct InputsAt {
    bool valid = false;
    std::uint64_t marks = 0;
    std::uint64_t transforms = 0;
    std::uint64_t collections = 0;
    std::uint32_t serial = 0;
    const void* engine = nullptr;
    const void* group = nullptr;  // a copy of the group does not inherit them
  };
  InputsAt InputsNow() const;
  std::vector<ChildSizes> m_InputSizes[2];
  InputsAt m_InputsAt[2];
  std::vector<ChildSizes> m_PlacingSizes;

 public:
  // The template fields shared by both groups, with the padding and alignment.
  static void RegisterBaseFields();
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  HorizontalLayoutGroup() = default;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void RegisterType();
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  VerticalLayoutGroup() = default;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void RegisterType();
};

}  // namespace engine
