/*
 * Turns named timeline markers into calls on the receiver. OnSignal looks the name up in a
 * constant table whose entries unpack the argument as the operation needs it: nothing, a text or a
 * transform. From there an operation runs a script callback, with or without stopping the timeline
 * first, or passes a sound request to TSBridge. The group sound takes two markers, which share
 * tmpGroup.
 */
#include "ui/guide/GuideSignalReceiver.h"

#include <utility>

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "util/TimelineExtension.h"

namespace HuntGame {

namespace {

// Accepts a transform, a game object or another component and reduces each to its transform. An
// empty reference fails all three casts and gives null.
engine::Transform* TransformOf(const engine::SignalArgument& argument) {
  engine::Object* o = argument.object.Get();
  if (auto* t = dynamic_cast<engine::Transform*>(o)) return t;
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go->transform();
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->transform();
  return nullptr;
}

using Receiver = GuideSignalReceiver;
using Operation = void (*)(Receiver&, const engine::SignalArgument&);

// The sixteen operations a marker can name.
constexpr std::pair<std::string_view, Operation> kOperations[] = {
    {"ShowMoney", [](Receiver& r, const engine::SignalArgument&) { r.ShowMoney(); }},
    {"ShowAnimalMoney1", [](Receiver& r, const engine::SignalArgument&) { r.ShowAnimalMoney1(); }},
    {"ShowAnimalMoney2", [](Receiver& r, const engine::SignalArgument&) { r.ShowAnimalMoney2(); }},
    {"Guide_Horse_ShowAngryDialog", [](Receiver& r, const engine::SignalArgument&) { r.Guide_Horse_ShowAngryDialog(); }},
    {"Guide_Horse_CustomerBeginLeave",
     [](Receiver& r, const engine::SignalArgument&) { r.Guide_Horse_CustomerBeginLeave(); }},
    {"Guide_RaityLoots_PigDie", [](Receiver& r, const engine::SignalArgument&) { r.Guide_RaityLoots_PigDie(); }},
    {"Guide_RaityLoots_FollowDrops", [](Receiver& r, const engine::SignalArgument&) { r.Guide_RaityLoots_FollowDrops(); }},
    {"PopUp", [](Receiver& r, const engine::SignalArgument&) { r.PopUp(); }},
    {"Pause", [](Receiver& r, const engine::SignalArgument&) { r.Pause(); }},
    {"Guide_Hospital_Dialog1", [](Receiver& r, const engine::SignalArgument&) { r.Guide_Hospital_Dialog1(); }},
    {"Guide_Hospital_Dialog2", [](Receiver& r, const engine::SignalArgument&) { r.Guide_Hospital_Dialog2(); }},
    {"Guide_Hospital_Dialog3", [](Receiver& r, const engine::SignalArgument&) { r.Guide_Hospital_Dialog3(); }},
    {"CarriedToHospital", [](Receiver& r, const engine::SignalArgument&) { r.CarriedToHospital(); }},
    {"Play3dAudioFollowGunShot",
     [](Receiver& r, const engine::SignalArgument& a) { r.Play3dAudioFollowGunShot(TransformOf(a)); }},
    {"Play3dAudioGuideByGroupA", [](Receiver& r, const engine::SignalArgument& a) { r.Play3dAudioGuideByGroupA(a.text); }},
    {"Play3dAudioGuideByGroupB",
     [](Receiver& r, const engine::SignalArgument& a) { r.Play3dAudioGuideByGroupB(TransformOf(a)); }},
};

}  // namespace

void GuideSignalReceiver::Awake() { timeline = GetComponent<engine::PlayableDirector>(); }

// The name must match an entry exactly, case included. An unknown name is logged and otherwise
// ignored, so a misspelt marker does not stop the timeline.
void GuideSignalReceiver::OnSignal(std::string_view method, const engine::SignalArgument& argument) {
  for (const auto& [name, operation] : kOperations) {
    if (name == method) {
      operation(*this, argument);
      return;
    }
  }
  engine::Debug::LogWarning("GuideSignalReceiver " + gameObject()->name + ": no operation " + std::string(method));
}

// The speed is set to 0 before the callback runs; in the other order, a callback that resumes the
// timeline at once would be stopped again. Without a director the callback still runs.
void GuideSignalReceiver::StopAndCall(const Callback& callback) {
  if (timeline) TimelineExtension::SetSpeed(timeline.Get(), 0);
  Call(callback);
}

// The bridge's sound slots are Required and would log when unset; here an unset one is simply skipped.
void GuideSignalReceiver::Play3dAudioFollowGunShot(engine::Transform* trans) {
  if (TSBridge::Play3dAudioFollowGunShot.IsSet()) TSBridge::Play3dAudioFollowGunShot(TransformRef(trans));
}

// Uses the group that the Play3dAudioGuideByGroupA marker stored, so that marker has to come
// first. The group is not cleared afterwards: a second B marker without a new A plays the same
// group.
void GuideSignalReceiver::Play3dAudioGuideByGroupB(engine::Transform* trans) {
  if (TSBridge::Play3dAudioGuideByGroup.IsSet()) TSBridge::Play3dAudioGuideByGroup(TransformRef(trans), tmpGroup);
}

}  // namespace HuntGame
