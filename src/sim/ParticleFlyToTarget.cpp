/*
 * Moves the object toward a live target each frame, then fires OnArrive and clears it, so one
 * arrival is reported once. A destroyed or forgotten target also counts as arrival.
 */
#include "sim/ParticleFlyToTarget.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace HuntSim {

void ParticleFlyToTarget::Play(engine::Vector3 beginPos, engine::Transform* tar) {
  _beginPos = beginPos;
  _tar = tar;
  moveToTarBeginTime = static_cast<float>(engine::Time::time());
  transform()->SetPosition(beginPos);
  if (!initPar) {
    initPar = true;
    particle = GetComponent<engine::ParticleSystem>();
  }
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

void ParticleFlyToTarget::Update() {
  if (engine::Transform* tar = _tar.Get()) {
    engine::Transform* self = transform();
    const float d = engine::Vector3::Distance(self->position(), tar->position());
    const float step = engine::Time::deltaTime() * moveSpd;
    // Snapping within two steps prevents overshoot: at speed 100 and 0.02 s the step is 2, so
    // distances under 4 end on the target.
    if (d < step * 2) {
      self->SetPosition(tar->position());
    } else {
      self->LookAt(tar->position());
      self->Translate(engine::Vector3::forward() * step);
      // A zero step at distance 0 still arrives.
      if (d != 0) return;
    }
  }
  if (!OnArrive.IsSet()) return;
  moveToTarBeginTime = std::numeric_limits<float>::lowest();
  OnArrive();
  OnArrive = script::Delegate<void()>();
}

}  // namespace HuntSim
