#pragma once
// The safe-area and notch adapter. This build has no notch utility, so the full screen measured when the
// adapter is enabled is its safe area.
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class UIAdapter : public engine::Behaviour {
  ENGINE_COMPONENT(UIAdapter, engine::Behaviour)

  UIAdapter() = default;

  static inline engine::Ref<UIAdapter> Instance;

  void Awake() override;
  void OnEnable() override;

  float GetDefaultWidth() const { return _DefaultWidth; }
  float GetDefaultHeight() const { return _DefaultHeight; }
  // (anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y) in normalised parent coordinates.
  engine::Vector4 GetAnchor() const;
  float GetWorldUiScale() const;
  bool InitDone() const { return m_InitDone; }

  float worldUiScale = -1;

 private:
  float _DefaultWidth = 0;
  float _DefaultHeight = 0;
  float _DefaultDpi = 0;
  engine::Rect safeAreaRect;
  engine::Vector2 anchorMin = engine::Vector2(0, 0);
  engine::Vector2 anchorMax = engine::Vector2(1, 1);
  bool m_InitDone = false;
};

}  // namespace HuntGame
