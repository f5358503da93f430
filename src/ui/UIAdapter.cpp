/*
 * Records the screen in OnEnable and treats all of it as the safe area.
 */
#include "ui/UIAdapter.h"

#include <cmath>

#include "platform/engine/Screen.h"

namespace HuntGame {

void UIAdapter::Awake() { Instance = this; }

void UIAdapter::OnEnable() {
  _DefaultWidth = static_cast<float>(engine::Screen::width());
  _DefaultHeight = static_cast<float>(engine::Screen::height());
  _DefaultDpi = engine::Screen::dpi();
  safeAreaRect = engine::Rect(0, 0, _DefaultWidth, _DefaultHeight);
  anchorMin = engine::Vector2(0, 0);
  anchorMax = engine::Vector2(1, 1);
  m_InitDone = true;
}

// Packs the minimum into x and y and the maximum into z and w: 0, 0, 1, 1 after OnEnable.
engine::Vector4 UIAdapter::GetAnchor() const { return engine::Vector4(anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y); }

float UIAdapter::GetWorldUiScale() const { return std::fabs(worldUiScale); }

}  // namespace HuntGame
