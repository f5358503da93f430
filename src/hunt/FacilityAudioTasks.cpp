/*
 * Plays a facility's sound with a pitch ramp and waits for the ramp's duration. OnStart hands the
 * whole ramp to the audio control, while OnUpdate only counts the time beside it and stops the
 * sound after a falling ramp.
 */
#include "hunt/FacilityAudioTasks.h"

#include <string>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace HuntSim {

// Settled once on awake: a ramp from 1 to 0.2 falls and stops the sound, while 0 to 1 or an equal
// pair leaves it playing.
void FadeFacilityAudioAction::OnAwake() { stopAtEnd = start - end > 0; }

void FadeFacilityAudioAction::OnStart() {
  elapsed = 0;
  engine::GameObject* go = target.Get().Get();
  HuntGame::SpecFacilityAuidoControl* control =
      go != nullptr ? go->GetComponent<HuntGame::SpecFacilityAuidoControl>() : nullptr;
  audioControl = control;
  m_Failed = control == nullptr;
  if (m_Failed) {
    engine::Debug::LogError("FadeFacilityAudioAction: SpecFacilityAuidoControl missing on " +
                            engine::Object::ToString(go != nullptr ? go : OwnerObject()) +
                            (Comment().empty() ? std::string() : " (" + Comment() + ")"));
    return;
  }
  control->Play();
  control->PitchTransition(start, end, time);
}

bt::TaskStatus FadeFacilityAudioAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  // Checked before the time is added, so the tick that reaches the end still answers Running and
  // the next one finishes; a time of 0 finishes on the first tick.
  if (elapsed >= time) {
    if (stopAtEnd)
      if (HuntGame::SpecFacilityAuidoControl* control = audioControl.Get()) control->Stop();
    return bt::TaskStatus::Success;
  }
  // The ramp is heard in real time, whatever the game's time scale.
  elapsed += engine::Time::unscaledDeltaTime();
  return bt::TaskStatus::Running;
}

void FadeFacilityAudioAction::OnEnd() { elapsed = 0; }

void RegisterFacilityAudioTasks() {
  using F = FadeFacilityAudioAction;
  bt::TaskFactory::Register<F, BTActionBase>("FadeFacilityAudioAction")
      .Field("target", &F::target)
      .Field("start", &F::start)
      .Field("end", &F::end)
      .Field("time", &F::time)
      .Field("audioControl", &F::audioControl)
      .Field("elapsed", &F::elapsed)
      .Field("stopAtEnd", &F::stopAtEnd);
}

}  // namespace HuntSim
