/*
 * Places the object by elapsed time instead of adding steps, so frame rate does not change the
 * path. Play must set both ends and the start time first.
 */
#include "sim/ParticleFlyToPoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace HuntSim {

void ParticleFlyToPoint::Play(engine::Vector3 beginPos, engine::Vector3 tarPos) {
  _beginPos = beginPos;
  _tarPos = tarPos;
  moveToTarBeginTime = static_cast<float>(engine::Time::time());
  transform()->SetPosition(beginPos);
  if (!initPar) {
    initPar = true;
    particle = GetComponent<engine::ParticleSystem>();
  }
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

void ParticleFlyToPoint::Update() {
  if (moveToTarDuration >= 1000) return;
  const float elapsed = static_cast<float>(engine::Time::time()) - moveToTarBeginTime;
  // With a duration of 2, half a second gives t = 0.25; the clamp then holds it at the target.
  const float t = moveToTarDuration > 0 ? engine::Mathf::Clamp01(elapsed / moveToTarDuration) : 1.0f;
  transform()->SetPosition(engine::Vector3::Lerp(_beginPos, _tarPos, t));
}

}  // namespace HuntSim
