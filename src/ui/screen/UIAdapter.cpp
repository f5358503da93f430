/*
 * Fits the UI to the device's screen. On enable the adapter records the screen's size and density,
 * then a coroutine waits for the notch query, and Refresh turns the resulting safe rectangle into
 * normalised anchors. Separately, the scaler component derives its match value from the aspect
 * ratio at Start, and isIPad later reads that value back. The last component feeds a time value to
 * the shaders on each update.
 */
#include "ui/screen/UIAdapter.h"

#include <cmath>
#include <variant>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Shader.h"
#include "util/NumberFormat.h"

namespace HuntGame {

void UIAdapter::Awake() { Instance = this; }

void UIAdapter::OnEnable() {
  // Measured before the coroutine starts, because ApplySafeArea divides by these sizes.
  _DefaultWidth = static_cast<float>(engine::Screen::width());
  _DefaultHeight = static_cast<float>(engine::Screen::height());
  _DefaultDpi = engine::Screen::dpi();
  safeAreaRect = engine::Rect(0, 0, _DefaultWidth, _DefaultHeight);
  // Until a safe area is applied the forms keep the full screen, not collapsed (0, 0, 0, 0) anchors.
  anchorMin = engine::Vector2(0, 0);
  anchorMax = engine::Vector2(1, 1);
  StartCoroutine(AdaptWithDelay());
}

engine::Routine UIAdapter::AdaptWithDelay() {
  co_await InitNotchAndroid();
  Refresh();
  // Raised after Refresh, so whoever sees the flag set also finds the anchors worked out.
  InitDone = true;
}

engine::Routine UIAdapter::InitNotchAndroid() {
  engine::AndroidBridge::CallStatic(kNotchClass, "init", {engine::AndroidBridge::CurrentActivity()});
  for (;;) {
    // Asked again after each yield while the answer is false; true goes on to the notch query.
    const engine::AndroidValue done = engine::AndroidBridge::CallStatic(kNotchClass, "isInitDone");
    co_await nullptr;
    // Not a boolean: there is no notch class, and the full screen stays the safe area.
    if (!std::holds_alternative<bool>(done)) co_return;
    if (std::get<bool>(done)) break;
  }
  const engine::AndroidValue hasNotch = engine::AndroidBridge::CallStatic(kNotchClass, "hasNotch");
  if (std::holds_alternative<bool>(hasNotch) && std::get<bool>(hasNotch)) {
    const engine::AndroidValue height = engine::AndroidBridge::CallStatic(kNotchClass, "getNotchHeight");
    // A height that is not a 32-bit integer counts as 0, which leaves the full screen.
    const float h = std::holds_alternative<std::int32_t>(height) ? static_cast<float>(std::get<std::int32_t>(height)) : 0;
    const float w = static_cast<float>(engine::Screen::width());
    // The origin is at the bottom, so a smaller height cuts the band off the top: 1080 by 2000
    // with a notch of 100 gives a height of 1900.
    safeAreaRect = engine::Rect(0, 0, w, static_cast<float>(engine::Screen::height()) - h);
  }
  co_await nullptr;
}

void UIAdapter::Refresh() {
  // LastSafeArea starts as an empty rectangle, so the first full-screen area also counts as a
  // change.
  if (!(safeAreaRect == LastSafeArea)) ApplySafeArea(safeAreaRect);
}

void UIAdapter::ApplySafeArea(const engine::Rect& r) {
  LastSafeArea = r;
  // With a 1080 by 2000 screen and a safe height of 1900 the anchors become (0, 0) and (1, 0.95).
  anchorMin = engine::Vector2(r.x / _DefaultWidth, r.y / _DefaultHeight);
  anchorMax = engine::Vector2((r.x + r.width) / _DefaultWidth, (r.y + r.height) / _DefaultHeight);
  engine::Debug::Log("New safe area applied to " + gameObject()->name + ": x=" + NumberFormat::FormatG7(r.x) +
                     ", y=" + NumberFormat::FormatG7(r.y) + ", w=" + NumberFormat::FormatG7(r.width) +
                     ", h=" + NumberFormat::FormatG7(r.height) + " on full extents w=" +
                     NumberFormat::FormatG7(_DefaultWidth) + ", h=" + NumberFormat::FormatG7(_DefaultHeight));
}

// Needs the density read in OnEnable; before that it is 0 and so is the factor. A density of 400
// with mul 1 gives 400 * 1 / 1000 = 0.4.
void UIAdapter::SetResolutionMul(float mul) {
  resolutionMul = mul;
  engine::QualitySettings::resolutionScalingFixedDPIFactor = _DefaultDpi * mul / _TargetDpi;
}

engine::Vector4 UIAdapter::GetAnchor() const { return engine::Vector4(anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y); }

// The default of -1 reads as 1.
float UIAdapter::GetWorldUiScale() const { return std::fabs(worldUiScale); }

// --- CanvasScalerAutoMatch ---

engine::CanvasScaler* CanvasScalerAutoMatch::Scaler() {
  if (!_Scaler) _Scaler = GetComponent<engine::CanvasScaler>();
  return _Scaler.Get();
}

void CanvasScalerAutoMatch::Start() {
  const float r = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // With the default sizes the range runs from 1080/1920 = 0.5625 to 1536/2048 = 0.75, so a ratio
  // of 0.65625 gives 0.5. From the threshold of 0.9 on, a ratio of about 0.731, the match snaps to
  // 1.
  const float m = Remap(r, Ratio(minWH), Ratio(maxWH), 0, 1);
  if (engine::CanvasScaler* scaler = Scaler())
    scaler->SetMatchWidthOrHeight(m < ipadThreshold ? m : 1.0f);
  else
    engine::Debug::LogError("CanvasScalerAutoMatch: no CanvasScaler on " + gameObject()->name);
  // Set last, so a caller coming through Instance finds the match already written.
  Instance = this;
}

bool CanvasScalerAutoMatch::isIPad() {
  engine::CanvasScaler* scaler = Scaler();
  return scaler != nullptr && scaler->matchWidthOrHeight() >= ipadThreshold;
}

// Linear map with x clamped to the input range first, so the result stays within the output range.
// The two input bounds must differ, as their difference is the divisor.
float CanvasScalerAutoMatch::Remap(float x, float inputMin, float inputMax, float outPutMin, float outPutMax) {
  return (outPutMax - outPutMin) / (inputMax - inputMin) * (engine::Mathf::Clamp(x, inputMin, inputMax) - inputMin) +
         outPutMin;
}

void SetUnscaledTime::Update() {
  engine::Shader::SetGlobalFloat("_UnscaledTime", static_cast<float>(engine::Time::unscaledTime()));
}

}  // namespace HuntGame
