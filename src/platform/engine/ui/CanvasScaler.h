#pragma once
// Sets its canvas's scaleFactor from the screen: a constant factor, or a blend of the width and height ratios
// to a reference resolution in log space. Applied by the canvas (see Canvas.h), so a screen or field change
// shows at the next Update or ForceUpdateCanvases, and a field set through a setter at once.
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
  ENGINE_COMPONENT(CanvasScaler, UIBehaviour)

  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  CanvasScaler() = default;

  ScaleMode uiScaleMode() const { return m_UiScaleMode; }
  void SetUiScaleMode(ScaleMode mode);
  float scaleFactor() const { return m_ScaleFactor; }
  void SetScaleFactor(float value);
  const Vector2& referenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(const Vector2& value);
  float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value);
  float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }

  // The factor for a canvas filling `pixels`.
  float ComputeScale(const Vector2& pixels) const;

  void OnEnable() override;

  static void RegisterType();

 private:
  friend class Canvas;
  void Reapply();

  ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
  float m_ScaleFactor = 1.0f;
  Vector2 m_ReferenceResolution = Vector2(800.0f, 600.0f);
  float m_MatchWidthOrHeight = 0.0f;
  float m_ReferencePixelsPerUnit = 100.0f;
};

}  // namespace engine
