#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the slider; the fill and
// handle rectangles follow it through their anchors.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_COMPONENT(Slider, Selectable)

  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider& other)
      : Selectable(other),
        m_FillRect(other.m_FillRect),
        m_HandleRect(other.m_HandleRect),
        m_Direction(other.m_Direction),
        m_MinValue(other.m_MinValue),
        m_MaxValue(other.m_MaxValue),
        m_WholeNumbers(other.m_WholeNumbers),
        m_Value(other.m_Value) {}

  // Clamped to the range, and rounded with wholeNumbers; onValueChanged when it changes.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return m_MinValue; }
  void SetMinValue(float v);
  float maxValue() const { return m_MaxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool v);
  // 0..1 along the range; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return m_Direction; }
  void SetDirection(Direction d);

  RectTransform* fillRect() const { return m_FillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return m_HandleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  Event<float>& onValueChanged() { return m_OnValueChanged; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  void OnEnable() override;

  static void RegisterType();

 protected:
  void Set(float v, bool sendCallback);

 private:
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  float m_MinValue = 0.0f;
  float m_MaxValue = 1.0f;
  bool m_WholeNumbers = false;
  float m_Value = 0.0f;
  Event<float> m_OnValueChanged;
};

}  // namespace engine
