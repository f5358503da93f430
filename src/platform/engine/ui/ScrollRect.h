#pragma once
// A content rectangle moved inside a viewport by dragging. The drag moves the content with the pointer, clamped
// so that the content never uncovers the viewport along a movable axis (content smaller than the viewport
// stays at its start edge). No inertia and no elastic edges.
#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENGINE_COMPONENT(ScrollRect, UIBehaviour)

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other)
      : UIBehaviour(other),
        m_Content(other.m_Content),
        m_Viewport(other.m_Viewport),
        m_Horizontal(other.m_Horizontal),
        m_Vertical(other.m_Vertical) {}

  RectTransform* content() const { return m_Content.Get(); }
  void SetContent(RectTransform* rect) { m_Content = Ref<RectTransform>(rect); }
  // Null: the scroll rect's own rectangle is the viewport.
  RectTransform* viewport() const { return m_Viewport.Get(); }
  void SetViewport(RectTransform* rect) { m_Viewport = Ref<RectTransform>(rect); }
  bool horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool v) { m_Horizontal = v; }
  bool vertical() const { return m_Vertical; }
  void SetVertical(bool v) { m_Vertical = v; }

  // 0 with the content's left (bottom) edge on the viewport's, 1 with its right (top) edge on the viewport's.
  // A content no larger than the viewport answers 0 or 1 by which side sticks out; a setter does nothing there.
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

  // The viewport's rectangle in use.
  RectTransform* viewRect() const;
  bool dragging() const { return m_Dragging; }

  // Raised with the normalized position whenever the content moves.
  Event<Vector2>& onValueChanged() { return m_OnValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void OnDisable() override;

  static void RegisterType();

 protected:
  virtual void SetContentAnchoredPosition(const Vector2& position);

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  // The viewport's rect and the content's corners, both in the viewport's local space.
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // How far the content must move to cover the viewport again after moving by `delta`.
  Vector2 CalculateOffset(const Vector2& delta) const;

  Ref<RectTransform> m_Content;
  Ref<RectTransform> m_Viewport;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  bool m_Dragging = false;
  Vector2 m_PointerStartLocalCursor = Vector2::zero();
  Vector2 m_ContentStartPosition = Vector2::zero();
  Event<Vector2> m_OnValueChanged;
};

}  // namespace engine
