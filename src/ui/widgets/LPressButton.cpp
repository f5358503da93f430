/*
 * Turns a press on the button into one tap click or a run of repeated clicks. Pointer down records
 * the start time; Update watches the held press and, past the threshold, sets m_IsLongPress and
 * starts the RepeatInvoke coroutine, which clicks and pulses until the release or a disabled
 * button ends it. The flag outlives the release, which is how OnPointerClick knows to drop the
 * click that closes a hold; the next press on an interactable button clears it.
 */
#include "ui/widgets/LPressButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Graphic.h"

namespace HuntGame {

// Settings copy; press state and running animations belong to the original.
LPressButton::LPressButton(const LPressButton& other)
    : Button(other),
      longPressThreshold(other.longPressThreshold),
      repeatInvokeInterval(other.repeatInvokeInterval),
      smoothTime(other.smoothTime),
      onceClickSmallScale(other.onceClickSmallScale),
      onceClickSmallDuration(other.onceClickSmallDuration),
      onceClickBiggerScale(other.onceClickBiggerScale),
      onceClickBiggerDuration(other.onceClickBiggerDuration),
      onceClickNormalScale(other.onceClickNormalScale),
      onceClickNormalDuration(other.onceClickNormalDuration),
      longPressBiggerScale(other.longPressBiggerScale),
      longPressBiggerDuration(other.longPressBiggerDuration),
      longPressSmallScale(other.longPressSmallScale),
      longPressSmallDuration(other.longPressSmallDuration),
      longPressEnable(other.longPressEnable),
      particleEnable(other.particleEnable) {}

float LPressButton::Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

engine::Transform* LPressButton::ImageTransform() const {
  engine::Graphic* image = targetGraphic();
  return image != nullptr ? image->transform() : nullptr;
}

void LPressButton::Start() {
  Super::Start();
  m_PressPs = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
}

void LPressButton::Update() {
  // Testing m_IsLongPress lets one press start one coroutine, even when that coroutine has already
  // ended by itself.
  if (IsPressed() && longPressEnable && !m_IsLongPress && Now() - m_StartTime > longPressThreshold) {
    m_IsLongPress = true;
    m_Velocity = 0;
    // Zero makes the first repeat due on the coroutine's first pass: with the defaults, Now() is
    // past 0.2 s here and the interval is 0.1 s.
    m_RepeatStartTime = 0;
    m_RepeatInterval = repeatInvokeInterval;
    m_RepeatCoroutine = StartCoroutine(RepeatInvoke());
  }
}

engine::Routine LPressButton::RepeatInvoke() {
  for (;;) {
    if (!m_IsLongPress) co_return;
    if (!IsInteractable() || !longPressEnable) {
      ResetImageScale();
      co_return;
    }
    const float now = Now();
    if (now - m_RepeatStartTime > m_RepeatInterval) {
      Press();
      // Steps with the scaled frame time: at time scale 0 the interval holds.
      m_RepeatInterval = engine::Mathf::SmoothDamp(m_RepeatInterval, kMinRepeatInterval, m_Velocity, smoothTime,
                                                   engine::Time::deltaTime());
      m_RepeatStartTime = now;
      // The pulse shortens with the interval: at 0.05 s against a starting 0.1 s the rate is 0.5,
      // so each default 0.15 s half takes 0.075 s.
      PlayPulse(m_RepeatInterval / repeatInvokeInterval);
    }
    co_await nullptr;
  }
}

void LPressButton::OnPointerDown(engine::PointerEventData& eventData) {
  Super::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  m_IsLongPress = false;
  m_StartTime = Now();
}

void LPressButton::OnPointerUp(engine::PointerEventData& eventData) {
  Super::OnPointerUp(eventData);
  // The scale is reset here because StopRepeat kills the pulse, and a killed sequence leaves the
  // image at the scale it had reached.
  ResetImageScale();
  // On a button that is no longer interactable the coroutine ends itself at its next check.
  if (IsInteractable()) StopRepeat();
}

void LPressButton::OnPointerExit(engine::PointerEventData& eventData) {
  Super::OnPointerExit(eventData);
  ResetImageScale();
}

void LPressButton::OnPointerClick(engine::PointerEventData& eventData) {
  if (m_IsLongPress) return;
  PlayTapAnimation();
  Super::OnPointerClick(eventData);
}

void LPressButton::ResetImageScale() {
  if (engine::Transform* t = ImageTransform()) t->SetLocalScale(engine::Vector3::one());
}

void LPressButton::PlayClickPs() {
  if (particleEnable && m_PressPs.Get() != nullptr) m_PressPs->Play();
}

void LPressButton::PlayTapAnimation() {
  if (!IsInteractable()) return;
  if (engine::Transform* t = ImageTransform()) {
    pkg::Sequence seq = pkg::Tweens::Sequence();
    seq.Append(pkg::Tweens::Scale(t, onceClickSmallScale, onceClickSmallDuration))
        .Append(pkg::Tweens::Scale(t, onceClickBiggerScale, onceClickBiggerDuration))
        .Append(pkg::Tweens::Scale(t, onceClickNormalScale, onceClickNormalDuration));
    seq.SetUpdate(true);
  }
  PlayClickPs();
}

void LPressButton::PlayPulse(float rate) {
  // Finishes the previous pulse first, so that two sequences do not drive the same scale. With the
  // defaults a pulse lasts 0.3 s times the rate, three times the interval, so it can still be
  // running when the next is due.
  if (m_LongPressSeq.IsActive()) m_LongPressSeq.Complete();
  if (engine::Transform* t = ImageTransform()) {
    m_LongPressSeq = pkg::Tweens::Sequence();
    m_LongPressSeq.Append(pkg::Tweens::Scale(t, longPressBiggerScale, longPressBiggerDuration * rate))
        .Append(pkg::Tweens::Scale(t, longPressSmallScale, longPressSmallDuration * rate));
    m_LongPressSeq.SetUpdate(true);
  }
  PlayClickPs();
}

void LPressButton::StopRepeat() {
  if (m_RepeatCoroutine) StopCoroutine(m_RepeatCoroutine);
  m_RepeatCoroutine = {};
  if (m_LongPressSeq.IsActive()) m_LongPressSeq.Kill();
}

}  // namespace HuntGame
