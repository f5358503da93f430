#pragma once
// The safe-area adapter: measures the screen when enabled, asks the Android notch utility for a cut-out
// band at the top, and turns the safe area into anchors for the forms' "FrontPanel". It also holds the
// world-label scale and the render-resolution factor.
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace HuntGame {

class UIAdapter : public engine::Behaviour {
  ENGINE_COMPONENT(UIAdapter, engine::Behaviour)

  static constexpr const char* kNotchClass = "com.utils.notch.NotchUtils";

  UIAdapter() = default;

  static inline engine::Ref<UIAdapter> Instance;
  static void ResetStatics() { Instance = nullptr; }

  void Awake() override;
  void OnEnable() override;

  float GetDefaultWidth() const { return _DefaultWidth; }
  float GetDefaultHeight() const { return _DefaultHeight; }
  // (anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y) in normalised parent coordinates.
  engine::Vector4 GetAnchor() const;
  float GetWorldUiScale() const;
  void SetResolutionMul(float mul);
  void Refresh();
  void ApplySafeArea(const engine::Rect& r);

  engine::Routine AdaptWithDelay();
  engine::Routine InitNotchAndroid();

  float _DefaultWidth = 0;
  float _DefaultHeight = 0;
  float _DefaultDpi = 0;
  float _TargetDpi = 1000;
  float resolutionMul = 1;
  engine::Rect safeAreaRect;
  engine::Vector2 anchorMin = engine::Vector2(0, 0);
  engine::Vector2 anchorMax = engine::Vector2(1, 1);
  engine::Rect LastSafeArea = engine::Rect(0, 0, 0, 0);
  bool InitDone = false;
  float worldUiScale = -1;
};

// Sets the canvas scaler's width-or-height match from the screen's aspect between a phone's and a tablet's.
class CanvasScalerAutoMatch : public engine::Behaviour {
  ENGINE_COMPONENT(CanvasScalerAutoMatch, engine::Behaviour)

  CanvasScalerAutoMatch() = default;

  static inline engine::Ref<CanvasScalerAutoMatch> Instance;
  static void ResetStatics() { Instance = nullptr; }

  engine::Vector2 minWH = engine::Vector2(1080, 1920);
  engine::Vector2 maxWH = engine::Vector2(1536, 2048);
  float ipadThreshold = 0.9f;

  void Start() override;
  bool isIPad();
  static float Remap(float x, float inputMin, float inputMax, float outPutMin, float outPutMax);
  static float Ratio(const engine::Vector2& v) { return v.x / v.y; }

 private:
  engine::CanvasScaler* Scaler();
  engine::Ref<engine::CanvasScaler> _Scaler;
};

// Publishes the unscaled time to the shaders as "_UnscaledTime".
class SetUnscaledTime : public engine::Behaviour {
  ENGINE_COMPONENT(SetUnscaledTime, engine::Behaviour)

  SetUnscaledTime() = default;
  void Update() override;
};

}  // namespace HuntGame
