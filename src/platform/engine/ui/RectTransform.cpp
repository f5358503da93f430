/*
 * Derives a rectangle and the local x, y from the parent's rect, the anchors, the pivot and the
 * size delta. Setters change those inputs and mark the transform; RefreshAt recomputes the cached
 * rect when the chain stamp differs from the one it was computed at. A refresh asks the parent for
 * its rect first, so it resolves ancestors before itself. A direct position write goes the other
 * way, through LocalPositionWritten.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/ui/LayoutPlan.h"

namespace engine {

// The cached rect, its stamps, the layout roles and the layout plan are not copied; they start at
// their defaults.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      m_AnchorMin(other.m_AnchorMin),
      m_AnchorMax(other.m_AnchorMax),
      m_AnchoredPosition(other.m_AnchoredPosition),
      m_SizeDelta(other.m_SizeDelta),
      m_Pivot(other.m_Pivot) {
  m_DerivedPosition = true;
}

RectTransform::RectTransform() { m_DerivedPosition = true; }

RectTransform::~RectTransform() = default;

Rect RectTransform::ParentRect() const {
  // The flag doubles as the type test that makes the static cast valid, which is why both
  // constructors set it.
  if (m_Parent != nullptr && m_Parent->m_DerivedPosition) return static_cast<const RectTransform*>(m_Parent)->rect();
  return Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // The pivot picks a point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent
  // spanning -100 to 100, the reference is -100 + 200 * 0.5 = 0.
  const Vector2 anchor = m_AnchorMin + Vector2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
  return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::RefreshAt(std::uint64_t stamp) const {
  // Nothing here takes a stamp, so once computed at the chain's stamp the rect is current as of the latest.
  m_RectSeenAt = latestStamp();
  if (stamp == m_RectAt) return;
  const Rect parent = ParentRect();
  // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; a pivot of 0.5 then
  // places the rect from -90 to 90.
  const Vector2 size = Vector2::Scale(parent.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
  m_Rect = Rect(-Vector2::Scale(m_Pivot, size), size);
  const Vector2 local = AnchorReference(parent) + m_AnchoredPosition;
  // Only the derived part of the pose changes here; the stamps already say it may have.
  auto* self = const_cast<RectTransform*>(this);
  self->m_LocalPosition.x = local.x;
  self->m_LocalPosition.y = local.y;
  m_RectAt = stamp;
}

void RectTransform::RefreshDerivedPosition() const { Refresh(); }

void RectTransform::LocalPositionWritten() {
  // Inverts the sum in RefreshAt, so recomputing from the anchors returns the x, y just written.
  m_AnchoredPosition = Vector2(m_LocalPosition) - AnchorReference(ParentRect());
  m_RectAt = 0;
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Must be read before the size delta changes, as it is derived from it.
  const Vector2 max = offsetMax();
  m_SizeDelta = max - v;
  m_AnchoredPosition = v + Vector2::Scale(m_SizeDelta, m_Pivot);
  MarkChanged();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 min = offsetMin();
  m_SizeDelta = v - min;
  m_AnchoredPosition = min + Vector2::Scale(m_SizeDelta, m_Pivot);
  MarkChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The pose first: it refreshes the rect on the way, so the rect read after it walks no chain.
  const Matrix4x4& m = World().matrix;
  const Rect r = rect();
  return {m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0.0f)),
          m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const float parentSize = ParentRect().size()[i];
  // Only the part the anchors don't supply is stored: for size 150, a parent of 200 and anchors
  // 0.25 and 0.75, the delta is 50.
  m_SizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
  MarkChanged();
}

}  // namespace engine
