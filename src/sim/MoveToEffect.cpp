/*
 * Detaches the effect and tweens it to the point stored by Init, so Init must come before Play;
 * the tween's end may start a delayed removal.
 */
#include "sim/MoveToEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/packages/Tween.h"

namespace HuntSim {

void MoveToEffect::Init(engine::Vector3 target_, bool destroyOnEnd_, float destroyTime_) {
  target = target_;
  destroyOnEnd = destroyOnEnd_;
  destroyTime = destroyTime_;
}

void MoveToEffect::Play() {
  transform()->SetParent(nullptr, true);
  // The tween can outlive the component, so its callback holds a Ref, which reads null after
  // destruction.
  const engine::Ref<MoveToEffect> self(this);
  pkg::Tweens::Move(transform(), target, 0.25f).SetEase(pkg::Ease::Linear).OnComplete([self] {
    MoveToEffect* e = self.Get();
    if (e != nullptr && e->destroyOnEnd) e->StartCoroutine(e->DestroyLater());
  });
}

engine::Routine MoveToEffect::DestroyLater() {
  co_await engine::WaitForSeconds{destroyTime};
  engine::Destroy(gameObject());
}

}  // namespace HuntSim
