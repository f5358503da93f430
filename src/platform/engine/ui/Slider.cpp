/*
 * Keeps a value inside a range and turns it into anchors for the fill and handle rectangles. Value
 * changes funnel through Set, which clamps, stores, redraws and optionally raises the event. A
 * left press or drag becomes a fraction of the track's length, then a value through
 * SetNormalizedValue, so pointer input obeys the same clamping as code. Changing a bound, the
 * direction or a rectangle moves the visuals even when the value stays put, so those setters
 * redraw on their own.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

// Halves round away from zero with whole numbers: in a range of 0 to 10, 2.5 becomes 3 and 12
// becomes 10.
float Slider::ClampValue(float v) const {
  float clamped = Mathf::Clamp(v, m_MinValue, m_MaxValue);
  if (m_WholeNumbers) clamped = std::round(clamped);
  return clamped;
}

// Clamps again on reading, because m_Value is also registered as a field and may hold a number
// that never went through Set.
float Slider::value() const { return ClampValue(m_Value); }

void Slider::Set(float v, bool sendCallback) {
  const float clamped = ClampValue(v);
  // Compares after clamping, so pushing past an end that is already reached neither redraws nor
  // raises the event.
  if (m_Value == clamped) return;
  m_Value = clamped;
  UpdateVisuals();
  if (sendCallback) m_OnValueChanged.Invoke(clamped);
}

void Slider::SetMinValue(float v) {
  m_MinValue = v;
  Set(m_Value, true);
  // Set returns early when the value still fits, yet its fraction has moved: 5 in 0 to 10 sits at
  // 0.5, but in -10 to 10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  m_MaxValue = v;
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  m_WholeNumbers = v;
  Set(m_Value, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0.0f;
  return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }

void Slider::SetDirection(Direction d) {
  m_Direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  m_FillRect = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  m_HandleRect = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = m_FillRect.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    // The fill grows from the starting edge and spans the full cross axis. With n = 0.25 it covers
    // x from 0 to 0.25 left to right, and from 0.75 to 1 right to left.
    if (reverse()) (a == 0 ? lo.x : lo.y) = 1.0f - n;
    else (a == 0 ? hi.x : hi.y) = n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = m_HandleRect.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    // Both anchors get the same coordinate along the axis, so the handle follows a point there
    // while still spanning the cross axis.
    const float at = reverse() ? 1.0f - n : n;
    (a == 0 ? lo.x : lo.y) = at;
    (a == 0 ? hi.x : hi.y) = at;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The handle moves within its parent's rect, else the fill within its parent's, else the slider's own.
  RectTransform* area = rectTransform();
  if (RectTransform* h = m_HandleRect.Get(); h != nullptr && h->parent() != nullptr && h->parent()->IsA<RectTransform>())
    area = static_cast<RectTransform*>(h->parent());
  else if (RectTransform* f = m_FillRect.Get(); f != nullptr && f->parent() != nullptr && f->parent()->IsA<RectTransform>())
    area = static_cast<RectTransform*>(f->parent());
  const Rect r = area->rect();
  const float size = axis() == 0 ? r.width : r.height;
  // A collapsed track has no fraction to compute, and this keeps the division below from dividing
  // by zero.
  if (size <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  // Measures from the rect's low edge rather than its pivot: with r.x = -50, a width of 200 and
  // local.x = 0, the pointer is at 50 / 200 = 0.25.
  const float from = axis() == 0 ? local.x - r.x : local.y - r.y;
  const float n = Mathf::Clamp01(from / size);
  SetNormalizedValue(reverse() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base class sees every press, including those with other buttons that the slider then
  // ignores.
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
  // Brings a stored value into range silently; the redraw that follows is still needed when the
  // value was already valid.
  Set(m_Value, false);
  UpdateVisuals();
}

void Slider::RegisterType() {
  ComponentTypes::Register<Slider>("engine.Slider")
      .Field("m_FillRect", &Slider::m_FillRect)
      .Field("m_HandleRect", &Slider::m_HandleRect)
      .Field("m_Direction", &Slider::m_Direction)
      .Field("m_MinValue", &Slider::m_MinValue)
      .Field("m_MaxValue", &Slider::m_MaxValue)
      .Field("m_WholeNumbers", &Slider::m_WholeNumbers)
      .Field("m_Value", &Slider::m_Value);
}

}  // namespace engine
