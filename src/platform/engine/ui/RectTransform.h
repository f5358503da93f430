#pragma once
// A transform with a rectangle: anchors in the parent's rect, a pivot and a size. The local x, y follow from
// the parent's rect and the anchors (z is the transform's own); a write to the position moves the anchored
// position instead. Every rect value is a stamped transform change, so reads are current without a pass.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class LayoutPlan;

// The layout roles of an object's active and enabled components, in component order (see LayoutUtility).
struct LayoutRoles {
  template <class Role>
  struct Entry {
    Component* component;
    Role* role;
    std::size_t index;  // in the object's component list
  };
  std::vector<Entry<ILayoutElement>> elements;
  std::vector<Entry<ILayoutController>> controllers;
  std::vector<ILayoutIgnorer*> ignorers;
  // Every element is a built-in text, image, layout element or group: its sizes change only through a
  // setter that marks the layout, a transform change or a behaviour turning on or off.
  bool builtInElements = true;
};

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform, Transform)

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();
  RectTransform(const RectTransform& other);
  ~RectTransform() override;

  // The transform as a RectTransform, or null: the layout walks ask this of every child, without a type walk.
  static RectTransform* Of(Transform* t) {
    return t != nullptr && t->m_DerivedPosition ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) {
    return t != nullptr && t->m_DerivedPosition ? static_cast<const RectTransform*>(t) : nullptr;
  }

  const Vector2& anchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(const Vector2& v) { Set(m_AnchorMin, v); }
  const Vector2& anchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(const Vector2& v) { Set(m_AnchorMax, v); }
  const Vector2& anchoredPosition() const { return m_AnchoredPosition; }
  void SetAnchoredPosition(const Vector2& v) { Set(m_AnchoredPosition, v); }
  const Vector2& sizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(const Vector2& v) { Set(m_SizeDelta, v); }
  const Vector2& pivot() const { return m_Pivot; }
  void SetPivot(const Vector2& v) { Set(m_Pivot, v); }

  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }
  Vector2 offsetMax() const { return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one() - m_Pivot); }
  // Each keeps the other offset: the size delta and the anchored position move to match.
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // In local space, relative to the pivot. Inline: layout and its callers read it for every node. While
  // no transform anywhere changed since the last check, the parent chain is not walked again.
  Rect rect() const {
    const std::uint64_t latest = latestStamp();
    if (m_RectSeenAt != latest) {
      if (chainStamp() != m_RectAt) Refresh();
      m_RectSeenAt = latest;
    }
    return m_Rect;
  }
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // The size along one axis becomes `size` under the current anchors, about the pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

 protected:
  void RefreshDerivedPosition() const override;
  void LocalPositionWritten() override;

 private:
  void Set(Vector2& field, const Vector2& v) {
    field = v;
    MarkChanged();
  }
  // The parent's rect, or an empty one at the origin when the parent has no rect (or there is none).
  Rect ParentRect() const;
  // Where the anchored position is measured from, in the parent's space.
  Vector2 AnchorReference(const Rect& parentRect) const;
  void Refresh() const { RefreshAt(chainStamp()); }
  // `stamp` is this transform's current chain stamp. The world pose refreshes through it.
  friend class Transform;
  void RefreshAt(std::uint64_t stamp) const;

  Vector2 m_AnchorMin = Vector2(0.5f, 0.5f);
  Vector2 m_AnchorMax = Vector2(0.5f, 0.5f);
  Vector2 m_AnchoredPosition = Vector2::zero();
  Vector2 m_SizeDelta = Vector2(100.0f, 100.0f);
  Vector2 m_Pivot = Vector2(0.5f, 0.5f);
  mutable Rect m_Rect;
  mutable std::uint64_t m_RectAt = 0;  // the chain stamp m_Rect and the local x, y were computed at
  mutable std::uint64_t m_RectSeenAt = 0;  // the latest stamp at which m_Rect was last found current
  // Kept by LayoutUtility::RolesOf: layout reads the roles of every node several times a pass.
  friend class LayoutUtility;
  // The engine and behaviour-state serial the roles were collected at; serial 0: never.
  mutable LayoutRoles m_LayoutRoles;
  mutable const Engine* m_LayoutRolesEngine = nullptr;
  mutable std::uint32_t m_LayoutRolesAt = 0;
  // Kept by LayoutRebuilder for rebuilds from this rectangle: the flattened subtree, and the shape
  // (Transform::hierarchyChanges) and engine of the last rebuild that had none, with whether one was refused.
  friend class LayoutRebuilder;
  std::unique_ptr<LayoutPlan> m_LayoutPlan;
  std::uint64_t m_LayoutShape = 0;
  const Engine* m_LayoutShapeEngine = nullptr;
  bool m_LayoutPlanRefused = false;
};

}  // namespace engine
