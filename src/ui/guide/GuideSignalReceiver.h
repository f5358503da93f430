#pragma once
// The guide's timeline markers: each operation hands its moment to the scripts through a callback they set;
// the dialog and popup ones first freeze the timeline where it is, for the scripts to resume later.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/SignalReceiver.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class GuideSignalReceiver : public engine::Behaviour, public engine::ITimelineSignalHandler {
  ENGINE_COMPONENT(GuideSignalReceiver, engine::Behaviour)

  using Callback = script::Delegate<void()>;

  GuideSignalReceiver() = default;

  engine::Ref<engine::PlayableDirector> timeline;
  Callback OnShowMoney;
  Callback OnShowAnimalMoney1;
  Callback OnShowAnimalMoney2;
  Callback On_Guide_Horse_ShowAngryDialog;
  Callback On_Guide_Horse_CustomerBeginLeave;
  Callback On_Guide_RaityLoots_PigDie;
  Callback On_Guide_RaityLoots_FollowDrops;
  Callback OnPopUp;
  Callback OnPause;
  Callback On_Guide_Hospital_Dialog1;
  Callback On_Guide_Hospital_Dialog2;
  Callback On_Guide_Hospital_Dialog3;
  Callback OnCarried;
  std::string tmpGroup;

  void ShowMoney() { Call(OnShowMoney); }
  void ShowAnimalMoney1() { Call(OnShowAnimalMoney1); }
  void ShowAnimalMoney2() { Call(OnShowAnimalMoney2); }
  void Guide_Horse_ShowAngryDialog() { Call(On_Guide_Horse_ShowAngryDialog); }
  void Guide_Horse_CustomerBeginLeave() { Call(On_Guide_Horse_CustomerBeginLeave); }
  void Guide_RaityLoots_PigDie() { Call(On_Guide_RaityLoots_PigDie); }
  void Guide_RaityLoots_FollowDrops() { Call(On_Guide_RaityLoots_FollowDrops); }
  void PopUp() { StopAndCall(OnPopUp); }
  void Pause() { StopAndCall(OnPause); }
  void Guide_Hospital_Dialog1() { StopAndCall(On_Guide_Hospital_Dialog1); }
  void Guide_Hospital_Dialog2() { StopAndCall(On_Guide_Hospital_Dialog2); }
  void Guide_Hospital_Dialog3() { StopAndCall(On_Guide_Hospital_Dialog3); }
  void CarriedToHospital() { Call(OnCarried); }
  void Play3dAudioFollowGunShot(engine::Transform* trans);
  void Play3dAudioGuideByGroupA(const std::string& group) { tmpGroup = group; }
  void Play3dAudioGuideByGroupB(engine::Transform* trans);

  void Awake() override;
  // A marker's method by name; the transform operations take {"ref": id}, the group a text.
  void OnSignal(std::string_view method, const engine::SignalArgument& argument) override;

 private:
  static void Call(const Callback& callback) {
    if (callback) callback();
  }
  void StopAndCall(const Callback& callback);
};

}  // namespace HuntGame
