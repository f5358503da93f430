/*
 * Captures and restores single aspects of an object. Each call looks its target up again through a
 * reference, so a snapshot whose target is gone does nothing.
 */
#include "sim/Snapshots.h"

#include "platform/engine/Transform.h"

namespace HuntSim {

void DestroySnapshot::Revert() {
  if (engine::GameObject* go = _go.Get()) engine::Destroy(go);
}

void ActiveSnapshot::Record() {
  if (engine::GameObject* go = _go.Get()) isActive = go->activeSelf();
}

void ActiveSnapshot::Revert() {
  if (engine::GameObject* go = _go.Get()) go->SetActive(isActive);
}

void PositionSnapshot::Record() {
  if (engine::GameObject* go = _go.Get()) _position = go->transform()->position();
}

void PositionSnapshot::Revert() {
  if (engine::GameObject* go = _go.Get()) go->transform()->SetPosition(_position);
}

void AnimatorSnapshot::Record() {
  if (engine::Animator* a = _animator.Get()) {
    // Only the state on layer 0 and the playback speed are kept, not how far the state had played.
    _animNameHash = a->GetCurrentAnimatorStateInfo(0).shortNameHash;
    _speed = a->speed;
  }
}

void AnimatorSnapshot::Revert() {
  if (engine::Animator* a = _animator.Get()) {
    a->speed = _speed;
    a->Play(_animNameHash);
  }
}

// Pauses the movement without putting the object back where it was.
void SplineMoveSnapshot::Revert() {
  if (pkg::SplineMove* m = _splineMove.Get()) m->Pause();
}

}  // namespace HuntSim
