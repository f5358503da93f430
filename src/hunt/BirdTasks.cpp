/*
 * Tasks for bird flocks and for the customers shooting at them. A clip task instantiates a random
 * timeline template, hangs the bird under it and remembers the copy in the record's CurTimeline
 * tag, through which a later task can find and remove it. The tasks share their state mainly
 * through record tags: AlarmBatchBirds marks the records of a ground, and IsBirdAlarmed,
 * BirdPlayTimeline and CustomerWaitAlarmBird react to the marks. Customers get gapless formation
 * numbers and pick birds nobody else is aiming at. Work is mostly done in OnStart, with OnUpdate
 * reporting the result or counting time.
 */
#include "hunt/BirdTasks.h"

#include <algorithm>
#include <memory>

#include "hunt/SpreadTasks.h"
#include "hunt/V2AnimalTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/SimTasks.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using engine::Vector3;
using ObjRef = engine::Ref<engine::GameObject>;
using Reg = HuntGroundRegistry;

namespace {

// Name of the timeline output that drives the bird; StartClip binds the bird's animator to it, so
// the templates must use this exact name.
constexpr std::string_view kBirdStream = "Animation Track (1)";

// A bird without the tag counts as resting.
bool IsAlarmed(BehaviorInfo& self) {
  return self.GetTag<std::string>(K::BirdAlarmState, std::string("Resting")) == "Alarmed";
}

// A director on the object itself wins over one on its children.
engine::PlayableDirector* DirectorOf(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  if (auto* d = go->GetComponent<engine::PlayableDirector>()) return d;
  return go->GetComponentInChildren<engine::PlayableDirector>(true);
}

}  // namespace

// ---- Clips

void BirdTimelineBase::AbortTimeline() { CleanUp(m_StopsDirector); }

// The bird is a child of the clip, so it must be detached before the clip is destroyed or it would
// be destroyed along with it. Its world pose is kept, leaving it where the clip had brought it.
// With no current clip this merely detaches the bird and clears the tag.
void BirdTimelineBase::CleanUp(bool stopFirst) {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  if (engine::GameObject* bird = v2::ObjectOf(*self)) bird->transform()->SetParent(nullptr, true);
  if (engine::GameObject* clip = self->GetTag<ObjRef>(K::CurTimeline, ObjRef()).Get()) {
    if (stopFirst)
      if (engine::PlayableDirector* d = DirectorOf(clip)) d->Stop();
    engine::Destroy(clip);
  }
  self->SetTag<ObjRef>(K::CurTimeline, ObjRef());
}

bool BirdTimelineBase::StartClip(BehaviorInfo& self, bool stopFirst) {
  timeUsed = 0;
  engine::GameObject* bird = v2::ObjectOf(self);
  if (bird == nullptr) return false;
  // The record holds a count and one name per index for each timeline type. m_Key is the buffer in
  // which both keys are built, so the count is read before the name's key replaces it.
  const int count = self.GetTag<int>(K::BirdTimelineCount(m_Key, TimelineType), 0);
  const int index = engine::Random::Range(0, count);
  const std::string name = self.GetTag<std::string>(K::BirdTimeline(m_Key, TimelineType, index), std::string());
  const std::string path = HuntGame::AssetUtility::GetPrefabAsset(name);
  // Logs why when the name is unset or the template is missing.
  auto tpl = HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(path);
  // Up to here only timeUsed has changed, so after a failure the bird is still attached to its
  // earlier clip.
  if (tpl == nullptr) return false;
  engine::GameObject* copy = engine::Instantiate(*tpl, nullptr);
  engine::PlayableDirector* director = DirectorOf(copy);
  // A template without a director could never play, so the fresh copy is destroyed at once and the
  // bird stays untouched.
  if (director == nullptr) {
    engine::Debug::LogWarning("BirdPlayTimeline: no director in " + path);
    if (copy != nullptr) engine::Destroy(copy);
    return false;
  }
  const int yaw = engine::Random::Range(0, 360);
  // The copy takes the bird's position and a random heading, so the same clip flies off in varying
  // directions. This comes before the bird is attached; moving the copy afterwards would drag the
  // bird with it.
  copy->transform()->SetPositionAndRotation(bird->transform()->position(),
                                            engine::Quaternion::Euler(0.0f, static_cast<float>(yaw), 0.0f));
  // The old clip goes only once the new one is known to be usable. It must also go before the tag
  // is set, because CleanUp destroys whatever CurTimeline holds and would otherwise remove the new
  // copy.
  CleanUp(stopFirst);
  self.SetTag<ObjRef>(K::CurTimeline, ObjRef(copy));
  // Binds the bird's own animator to the matching track, as a template cannot know the bird in
  // advance. If several outputs carry the name, the last one is used; if none does, the clip
  // starts without this binding.
  if (director->playableAsset) {
    const engine::TrackAsset* track = nullptr;
    for (const auto& output : director->playableAsset->outputs())
      if (output.streamName == kBirdStream) track = output.sourceObject.get();
    if (track != nullptr)
      director->SetGenericBinding(track, bird->GetComponentInChildren<engine::Animator>(true));
  }
  bird->transform()->SetParent(copy->transform(), true);
  duration = director->duration();
  return true;
}

void BirdPlayTimeline::OnStart() {
  BehaviorInfo* self = Info();
  m_Started = self != nullptr && StartClip(*self, true);
  if (!m_Started) return;
  // A negative margin switches its feature off, and -1 is the default. The vanish tag is an
  // absolute time: started at 100 with an 8 second clip and margin 2, it holds 106. The fade is a
  // delay from now: margin 3 gives 5 seconds, while a 2 second clip would give -1 and is raised to
  // 0.
  if (willVanishBeforeEnd.Get() >= 0)
    self->SetTag<float>(K::WillVanishAtTime,
                        static_cast<float>(engine::Time::time() + duration - willVanishBeforeEnd.Get()));
  // Every clip fades before its end, not only clips shorter than the margin.
  if (willFadeOutBeforeEnd.Get() >= 0)
    if (AnimalActor* animal = v2::AnimalOf(*self))
      animal->FadeOutAfter(std::max(0.0f, static_cast<float>(duration) - willFadeOutBeforeEnd.Get()), 1.0f);
}

TaskStatus BirdPlayTimeline::OnUpdate() {
  BehaviorInfo* self = Info();
  if (!m_Started || self == nullptr) return TaskStatus::Failure;
  // Each reason counts only when its switch is on. An attack aborts only if it came from a
  // customer and not from a machine gun, and death is read from the record no longer being free.
  const bool aborted =
      (abortByAlarm && IsAlarmed(*self)) ||
      (abortByAttack && self->GetTag<int>(K::AttackedByCustomer, 0) == 1 &&
       self->GetTag<int>(K::AttackedByMachinegun, 0) == 0) ||
      (abortByDeath && !self->isFree) ||
      (abortByHgState && Reg::GetHgState(self->HuntGroundId) == abortOnHgState);
  // Tested before the time, so an abort on the clip's last tick still ends in Failure.
  if (aborted) {
    CleanUp(true);
    return TaskStatus::Failure;
  }
  timeUsed += engine::Time::deltaTime();
  if (timeUsed >= duration) {
    CleanUp(true);
    return TaskStatus::Success;
  }
  const float vanish = willVanishBeforeEnd.Get();
  // The tag makes this happen once: with an 8 second clip and margin 2 it is set on the first tick
  // at or past 6 seconds. From then on FindNotAimedAliveBird no longer offers the bird, and its
  // lock display is closed.
  if (vanish >= 0 && duration - vanish <= timeUsed && !self->GetTag<bool>(K::AnimalWillVanish, false)) {
    self->SetTag<bool>(K::AnimalWillVanish, true);
    if (AnimalActor* animal = v2::AnimalOf(*self)) animal->CloseLockUI();
  }
  return TaskStatus::Running;
}

// Passes false, so a previous clip is destroyed without stopping its director first. Vanishing and
// fading are not set up for these clips.
void BirdPlayTimelineOnPrepare::OnStart() {
  BehaviorInfo* self = Info();
  m_Started = self != nullptr && StartClip(*self, false);
}

TaskStatus BirdPlayTimelineOnPrepare::OnUpdate() {
  BehaviorInfo* self = Info();
  if (!m_Started || self == nullptr) return TaskStatus::Failure;
  // The clip stays: a later clip task or BirdCloseTimeline removes it.
  if (abortByHgState && Reg::GetHgState(self->HuntGroundId) == abortOnHgState) return TaskStatus::Failure;
  // Time is counted here rather than read from the director; reaching the duration detaches the
  // bird and destroys the clip.
  timeUsed += engine::Time::deltaTime();
  if (timeUsed >= duration) {
    CleanUp(false);
    return TaskStatus::Success;
  }
  return TaskStatus::Running;
}

// Detaches the bird before destroying the clip, for the same reason as in CleanUp. It works from
// the tag alone, so it also removes a clip left behind by another task, and it succeeds when there
// is none.
void BirdCloseTimeline::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  if (engine::GameObject* bird = v2::ObjectOf(*self)) bird->transform()->SetParent(nullptr, true);
  if (engine::GameObject* clip = self->GetTag<ObjRef>(K::CurTimeline, ObjRef()).Get()) engine::Destroy(clip);
  self->SetTag<ObjRef>(K::CurTimeline, ObjRef());
}

TaskStatus BirdCloseTimeline::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

// ---- Batches and alarm

void GetBirdBatch::OnStart() {
  // Yields -1 for a record without a batch, whereas the batch filters below read a missing tag as
  // 0.
  if (BehaviorInfo* self = Info()) birdBatch.Set(self->GetTag<int>(K::BirdBatch, -1));
}

TaskStatus GetBirdBatch::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

TaskStatus IsBirdAlarmed::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && IsAlarmed(*self) ? TaskStatus::Success : TaskStatus::Failure;
}

void AlarmBatchBirds::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int n = birdBatch.Get();
  std::string key;
  K::BirdAlarmedBatch(key, n);
  // The batch flag goes to every record of the ground, customers included, because
  // CustomerWaitAlarmBird looks for it on its own record. The alarm state goes only to animals of
  // this batch.
  Reg::ProcessBehavoirInfos(self->HuntGroundId, [n, &key](const Reg::InfoPtr& r) {
    if (!r) return;
    r->SetTag<bool>(key, true);
    if (r->actorType == "Animal" && r->GetTag<int>(K::BirdBatch, 0) == n)
      r->SetTag<std::string>(K::BirdAlarmState, std::string("Alarmed"));
  });
}

TaskStatus AlarmBatchBirds::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

TaskStatus CheckBatchBirdAllDeath::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  const int n = birdBatch;
  // Looks for one bird of the batch that is still free; finding none means Success, which also
  // holds for a batch without any birds.
  auto alive = Reg::FindBehavoirInfo(self->HuntGroundId, [n](const Reg::InfoPtr& r) {
    return r && r->actorType == "Animal" && r->GetTag<int>(K::BirdBatch, 0) == n && r->isFree;
  });
  return alive ? TaskStatus::Failure : TaskStatus::Success;
}

void BirdGetEscapePosAction::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int b = self->GetTag<int>(K::BirdBatch, -1);
  const int k = engine::Random::Range(0, 4);
  // Ground 3, batch 2 and draw 1 give "HuntVer2BehaviorPoses/HuntGround3/area2/esp1". posStr
  // receives this path even when no such point exists.
  const std::string path = "HuntVer2BehaviorPoses/HuntGround" + std::to_string(self->HuntGroundId) + "/area" +
                           std::to_string(b) + "/esp" + std::to_string(k);
  posStr.Set(path);
  if (engine::GameObject* point = BehaviorPointFinder::instance().FindPoint(path).Get()) {
    posV3.Set(point->transform()->position());
    return;
  }
  engine::Debug::LogWarning("BirdGetEscapePosAction: no escape point " + path);
  // Without a point the bird's own position is used, or zero without a bird, so posV3 is set on
  // this route too and the task still succeeds.
  engine::GameObject* bird = v2::ObjectOf(*self);
  posV3.Set(bird != nullptr ? bird->transform()->position() : Vector3::zero());
}

TaskStatus BirdGetEscapePosAction::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

// ---- Customers of a bird hunt

void GetCustomerBirdHuntingFormation::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int ground = self->HuntGroundId;
  std::string key;
  K::CustomerFormation(key, huntType);
  int shooters = 0;
  Reg::ProcessBehavoirInfos(ground, [&key, &shooters](const Reg::InfoPtr& r) {
    if (!r || r->actorType != "Customer") return;
    // Customers who cannot shoot lose their number, which opens a gap for the others to close up.
    if (!v2::CanShoot(*r)) {
      r->SetTag<int>(key, -1);
      return;
    }
    // Newcomers start at 99, behind the numbers already handed out, and are moved forward below.
    // Customers who have a number keep it for now.
    if (r->GetTag<int>(key, -1) < 0) r->SetTag<int>(key, 99);
    ++shooters;
  });
  const auto holder = [ground, &key](int number) {
    return Reg::FindBehavoirInfo(ground, [&key, number](const Reg::InfoPtr& r) {
      return r && r->actorType == "Customer" && v2::CanShoot(*r) && r->GetTag<int>(key, -1) == number;
    });
  };
  // Closes the gaps by giving each free number to the holder of the next higher one. With 0, 2 and
  // 99 held, 2 becomes 1 and then 99 becomes 2. Several newcomers may share 99, since each search
  // moves just one of them. The search runs to 100 so that it includes 99.
  for (int i = 0; i < shooters; ++i) {
    if (holder(i)) continue;
    bool moved = false;
    for (int j = i + 1; j <= 100 && !moved; ++j) {
      if (auto next = holder(j)) {
        next->SetTag<int>(key, i);
        moved = true;
      }
    }
    if (!moved)
      engine::Debug::LogWarning("找不到后续顾客打鸟阵型序号, 猎场=" + std::to_string(ground) + ", i=" + std::to_string(i));
  }
  // Read after the renumbering, which may have changed this record's number too; it is -1 for a
  // customer who cannot shoot.
  FormationSeq.Set(self->GetTag<int>(key, -1));
}

TaskStatus GetCustomerBirdHuntingFormation::OnUpdate() {
  return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure;
}

// The key is built once per run, so a change to birdBatch while waiting has no effect until the
// task starts again.
void CustomerWaitAlarmBird::OnStart() { K::BirdAlarmedBatch(m_Key, birdBatch.Get()); }

TaskStatus CustomerWaitAlarmBird::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // Keeps waiting until AlarmBatchBirds sets the flag on this record; the wait has no time limit
  // of its own.
  return self->GetTag<bool>(m_Key, false) ? TaskStatus::Success : TaskStatus::Running;
}

void FindNotAimedAliveBird::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int ground = self->HuntGroundId;
  const int batch = birdBatch.Get();
  // The set is a member and survives between runs, so old targets must be dropped before
  // collecting the current ones.
  m_Aimed.Clear();
  Reg::ProcessBehavoirInfos(ground, [this](const Reg::InfoPtr& r) {
    if (r && r->actorType == "Customer") m_Aimed.Add(r->GetTag<int>(K::AimingAnimal, -1));
  });
  // Takes the first bird of the batch that has an actor, is in no customer's sights, has not been
  // shot by anyone and is not about to vanish. The collected targets include the one this customer
  // held before.
  auto bird = Reg::FindBehavoirInfo(ground, [this, batch](const Reg::InfoPtr& r) {
    return r && r->player && r->actorType == "Animal" && r->GetTag<int>(K::BirdBatch, 0) == batch &&
           !m_Aimed.Contains(r->UID) && r->GetTag<int>(K::LastShotMe, -1) == -1 &&
           !r->GetTag<bool>(K::AnimalWillVanish, false);
  });
  const int uid = bird ? bird->UID : -1;
  // Writing the choice to the tag reserves the bird, as later searches by other customers will
  // skip it. When nothing was found, -1 releases the earlier target and makes OnUpdate fail.
  self->SetTag<int>(K::AimingAnimal, uid);
  OutFoundAnimalUid.Set(uid);
}

TaskStatus FindNotAimedAliveBird::OnUpdate() {
  return Info() != nullptr && OutFoundAnimalUid.Get() >= 0 ? TaskStatus::Success : TaskStatus::Failure;
}

void RegisterBirdTasks() {
  using bt::TaskFactory;
  // The fields shared by the clip tasks are registered once on the abstract base, which both then
  // name as their parent.
  TaskFactory::RegisterAbstract<BirdTimelineBase, BTActionBase>()
      .Field("TimelineType", &BirdTimelineBase::TimelineType)
      .Field("abortByHgState", &BirdTimelineBase::abortByHgState)
      .Field("abortOnHgState", &BirdTimelineBase::abortOnHgState)
      .Field("duration", &BirdTimelineBase::duration)
      .Field("timeUsed", &BirdTimelineBase::timeUsed);
  TaskFactory::Register<BirdPlayTimeline, BirdTimelineBase>("BirdPlayTimeline")
      .Field("abortByAlarm", &BirdPlayTimeline::abortByAlarm)
      .Field("abortByAttack", &BirdPlayTimeline::abortByAttack)
      .Field("abortByDeath", &BirdPlayTimeline::abortByDeath)
      .Field("willVanishBeforeEnd", &BirdPlayTimeline::willVanishBeforeEnd)
      .Field("willFadeOutBeforeEnd", &BirdPlayTimeline::willFadeOutBeforeEnd);
  TaskFactory::Register<BirdPlayTimelineOnPrepare, BirdTimelineBase>("BirdPlayTimelineOnPrepare");
  TaskFactory::Register<BirdCloseTimeline, BTActionBase>("BirdCloseTimeline");
  TaskFactory::Register<GetBirdBatch, BTActionBase>("GetBirdBatch").Field("birdBatch", &GetBirdBatch::birdBatch);
  // Although it only tests a tag, this class derives from BTActionBase and is registered as an
  // action, like CheckBatchBirdAllDeath below.
  TaskFactory::Register<IsBirdAlarmed, BTActionBase>("IsBirdAlarmed");
  TaskFactory::Register<AlarmBatchBirds, BTActionBase>("AlarmBatchBirds").Field("birdBatch", &AlarmBatchBirds::birdBatch);
  TaskFactory::Register<CheckBatchBirdAllDeath, BTActionBase>("CheckBatchBirdAllDeath")
      .Field("birdBatch", &CheckBatchBirdAllDeath::birdBatch);
  TaskFactory::Register<BirdGetEscapePosAction, BTActionBase>("BirdGetEscapePosAction")
      .Field("posStr", &BirdGetEscapePosAction::posStr)
      .Field("posV3", &BirdGetEscapePosAction::posV3);
  TaskFactory::Register<GetCustomerBirdHuntingFormation, BTActionBase>("GetCustomerBirdHuntingFormation")
      .Field("huntType", &GetCustomerBirdHuntingFormation::huntType)
      .Field("FormationSeq", &GetCustomerBirdHuntingFormation::FormationSeq);
  TaskFactory::Register<CustomerWaitAlarmBird, BTActionBase>("CustomerWaitAlarmBird")
      .Field("birdBatch", &CustomerWaitAlarmBird::birdBatch);
  TaskFactory::Register<FindNotAimedAliveBird, BTActionBase>("FindNotAimedAliveBird")
      .Field("birdBatch", &FindNotAimedAliveBird::birdBatch)
      .Field("OutFoundAnimalUid", &FindNotAimedAliveBird::OutFoundAnimalUid);
}

}  // namespace HuntSim
