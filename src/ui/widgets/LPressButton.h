#pragma once
// A button that repeats its click while held: a tap squeezes and bounces the image and clicks once; a hold
// past the threshold clicks again and again with an interval shrinking smoothly toward 0.02 s, pulsing the
// image each time. Animations run on unscaled time and the hold on real time, so both go on at time scale 0.
#include "platform/engine/Routine.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/packages/Tween.h"

namespace HuntGame {

class LPressButton : public engine::Button {
  ENGINE_COMPONENT(LPressButton, engine::Button)

  static constexpr float kMinRepeatInterval = 0.02f;

  LPressButton() = default;
  LPressButton(const LPressButton& other);

  float longPressThreshold = 0.2f;
  float repeatInvokeInterval = 0.1f;
  float smoothTime = 0.1f;
  float onceClickSmallScale = 0.7f;
  float onceClickSmallDuration = 0.15f;
  float onceClickBiggerScale = 1.2f;
  float onceClickBiggerDuration = 0.15f;
  float onceClickNormalScale = 1;
  float onceClickNormalDuration = 0.15f;
  float longPressBiggerScale = 1.2f;
  float longPressBiggerDuration = 0.15f;
  float longPressSmallScale = 0.9f;
  float longPressSmallDuration = 0.15f;
  bool longPressEnable = true;
  bool particleEnable = true;

  void Start() override;
  void Update() override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void ResetImageScale();
  void PlayClickPs();

  bool isLongPress() const { return m_IsLongPress; }
  float repeatInterval() const { return m_RepeatInterval; }

 private:
  engine::Routine RepeatInvoke();
  void PlayTapAnimation();
  void PlayPulse(float rate);
  void StopRepeat();
  engine::Transform* ImageTransform() const;
  static float Now();

  bool m_IsLongPress = false;
  float m_StartTime = 0;
  engine::Coroutine m_RepeatCoroutine;
  float m_RepeatStartTime = 0;
  float m_RepeatInterval = 0;
  engine::Ref<engine::ParticleSystem> m_PressPs;
  float m_Velocity = 0;
  pkg::Sequence m_LongPressSeq;
};

}  // namespace HuntGame
