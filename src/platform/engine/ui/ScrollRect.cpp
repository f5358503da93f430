/*
 * Moves a content rectangle under a viewport, by dragging or by normalized position. Both routes
 * measure the two rectangles in the viewport's local space and end in SetContentAnchoredPosition,
 * which holds locked axes still and notifies listeners. A drag records its starting point in
 * OnBeginDrag, and OnDrag derives each position from that start and then clamps it with
 * CalculateOffset. Only the drag route clamps.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = m_Viewport.Get()) return v;
  return rectTransform();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  const Rect r = viewRect()->rect();
  return {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax())};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  const RectTransform* c = m_Content.Get();
  if (c == nullptr) return {};
  // One inverse for the four corners.
  const Matrix4x4 toView = viewRect()->worldToLocalMatrix();
  // Builds an axis-aligned box around the corners, so a content rotated against the viewport is
  // still enclosed.
  Vector2 lo(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  Vector2 hi = -lo;
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector2 p(toView.MultiplyPoint3x4(corner));
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return {lo, hi};
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (m_Content.Get() == nullptr) return 0.0f;
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const float viewMin = axis == 0 ? view.min.x : view.min.y;
  const float contentMin = axis == 0 ? content.min.x : content.min.y;
  const float hidden = axis == 0 ? content.size().x - view.size().x : content.size().y - view.size().y;
  // Nothing is hidden on this axis, so the division below would be by zero or a negative length.
  if (hidden <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
  // With the view from -50 to 50 and the content from -100 to 200, 200 units are hidden and the
  // result is 50 / 200 = 0.25.
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = m_Content.Get();
  if (c == nullptr) return;
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const float hidden = axis == 0 ? content.size().x - view.size().x : content.size().y - view.size().y;
  const float viewMin = axis == 0 ? view.min.x : view.min.y;
  const float contentMin = axis == 0 ? content.min.x : content.min.y;
  Vector2 pos = c->anchoredPosition();
  float& along = axis == 0 ? pos.x : pos.y;
  // Shifts the content by the gap between its wanted and current minimum edge. With the view's
  // minimum at 0, 200 hidden, a value of 0.5 and the content's minimum at -50, the wanted edge is
  // -100, so the position moves by -50.
  const float target = along + (viewMin - value * hidden) - contentMin;
  // Also turns down a value that is not a number: the comparison is false.
  if (std::fabs(along - target) > 0.01f) {
    along = target;
    SetContentAnchoredPosition(pos);
  }
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset = Vector2::zero();
  const Bounds2 view = ViewBounds();
  Bounds2 content = ContentBounds();
  content.min = content.min + delta;
  content.max = content.max + delta;
  auto axisOffset = [](float viewMin, float viewMax, float contentMin, float contentMax) {
    // A content smaller than the view sticks to the view's start edge.
    if (contentMax - contentMin <= viewMax - viewMin) return viewMin - contentMin;
    // At most one edge can be uncovered here, as the content is longer than the view. For a view
    // from 0 to 100, content from 20 to 320 returns -20, and content from -220 to 80 returns 20.
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0.0f;
  };
  if (m_Horizontal) offset.x = axisOffset(view.min.x, view.max.x, content.min.x, content.max.x);
  if (m_Vertical) {
    // Vertically the start edge is the top.
    const float h = content.max.y - content.min.y;
    // Handled before the shared helper, which would align a short content to the minimum edge, the
    // bottom.
    if (h <= view.max.y - view.min.y) offset.y = view.max.y - content.max.y;
    else offset.y = axisOffset(view.min.y, view.max.y, content.min.y, content.max.y);
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(const Vector2& position) {
  RectTransform* c = m_Content.Get();
  if (c == nullptr) return;
  Vector2 p = position;
  if (!m_Horizontal) p.x = c->anchoredPosition().x;
  if (!m_Vertical) p.y = c->anchoredPosition().y;
  // An unchanged position raises no event, for instance when a drag pushes against an edge.
  if (p == c->anchoredPosition()) return;
  // Must come before the event, whose value is measured from the content's new place.
  c->SetAnchoredPosition(p);
  // The position is measured only for someone to hear it.
  if (m_OnValueChanged.ListenerCount() != 0) m_OnValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || m_Content.Get() == nullptr)
    return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  // Measured in the viewport's space and stored only once the conversion succeeds, so a drag never
  // begins without a valid start.
  m_PointerStartLocalCursor = local;
  m_ContentStartPosition = m_Content->anchoredPosition();
  m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!m_Dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* c = m_Content.Get();
  if (c == nullptr) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  // Taken from the drag's start instead of adding up steps, so clamping loses nothing: after
  // overshooting an edge, the content stays there until the pointer comes back to where it hit the
  // limit.
  Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
  if (!m_Horizontal) position.x = c->anchoredPosition().x;
  if (!m_Vertical) position.y = c->anchoredPosition().y;
  // The offset takes a delta from the current position, because the content's bounds are measured
  // where it is now, not where the drag began.
  position = position + CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  m_Dragging = false;
}

// Disabling ends the drag, so after re-enabling OnDrag does nothing until another OnBeginDrag.
void ScrollRect::OnDisable() { m_Dragging = false; }

void ScrollRect::RegisterType() {
  ComponentTypes::Register<ScrollRect>("engine.ScrollRect")
      .Field("m_Content", &ScrollRect::m_Content)
      .Field("m_Viewport", &ScrollRect::m_Viewport)
      .Field("m_Horizontal", &ScrollRect::m_Horizontal)
      .Field("m_Vertical", &ScrollRect::m_Vertical);
}

}  // namespace engine
