/*
 * Turns a canvas size in pixels into one scale factor and pushes changed settings to the canvas.
 * The setters defined here store their value first and then call Reapply, because the refreshed
 * canvas has to see the new value. Without an enabled canvas on the same object, the value is only
 * stored.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScale(const Vector2& pixels) const {
  if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor;
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
  if (!(m_ReferenceResolution.x > 0.0f) || !(m_ReferenceResolution.y > 0.0f) || !(pixels.x > 0.0f) ||
      !(pixels.y > 0.0f))
    return 0.0f;  // no usable ratio: the canvas keeps its factor
  const float m = Mathf::Clamp01(m_MatchWidthOrHeight);
  const float logW = std::log2(pixels.x / m_ReferenceResolution.x);
  const float logH = std::log2(pixels.y / m_ReferenceResolution.y);
  // With reference 800x600, pixels 1600x600 and match 0.5, logW is 1 and logH is 0, so the factor
  // is 2^0.5, about 1.41; match 0 gives 2 and match 1 gives 1.
  return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Reapply() {
  if (gameObject() == nullptr) return;
  if (Canvas* canvas = gameObject()->GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled())
    canvas->Refresh();
}

void CanvasScaler::OnEnable() { Reapply(); }

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  m_UiScaleMode = mode;
  Reapply();
}

void CanvasScaler::SetScaleFactor(float value) {
  m_ScaleFactor = value;
  Reapply();
}

void CanvasScaler::SetReferenceResolution(const Vector2& value) {
  m_ReferenceResolution = value;
  Reapply();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
  m_MatchWidthOrHeight = value;
  Reapply();
}

void CanvasScaler::RegisterType() {
  ComponentTypes::Register<CanvasScaler>("engine.CanvasScaler")
      .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
      .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
      .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
      .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
      .Field("m_ReferencePixelsPerUnit", &CanvasScaler::m_ReferencePixelsPerUnit);
}

}  // namespace engine
