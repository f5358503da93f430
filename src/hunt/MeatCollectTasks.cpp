/*
 * Brings a hunter to a dead animal's meat, collects it piece by piece and walks him off.
 * GetPickUpMeatPosAction waits for the meat to load and picks a spot near the closest piece.
 * CollectDeadAnimalAction orders the pieces once at its start, then OnUpdate moves the hunter by
 * lerps over absolute times while his NavMeshAgent is off. Advance settles the previous piece and
 * begins the next, and after the last one BeginWalkOff settles that piece and clears the targets.
 * The agent's old state must come back however the task ends, which RestoreAgent sees to.
 */
#include "hunt/MeatCollectTasks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/packages/Tween.h"
#include "sim/AnimalActor.h"
#include "sim/HuntDog.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {
namespace {

using engine::Vector3;
using HuntGame::TSBridge;

constexpr int kPointType = 4;

std::string NameOf(const engine::Object* o) { return engine::Object::ToString(o); }

void LogMissing(const char* type, const char* what, engine::GameObject* on, const std::string& comment) {
  engine::Debug::LogError(std::string(type) + ": " + what + " missing on " + NameOf(on) +
                          (comment.empty() ? std::string() : " (" + comment + ")"));
}

// Null for a missing actor as well as for one without the component, so callers need a single
// test.
HunterActor* HunterOf(engine::GameObject* actor) {
  return actor != nullptr ? actor->GetComponent<HunterActor>() : nullptr;
}

// A yaw towards `at`, at the hunter's own height.
void Face(engine::Transform* self, const Vector3& at) {
  Vector3 dir = at - self->position();
  dir.y = 0;
  // Standing on the point gives no direction to look in, so the present rotation is kept.
  if (dir.sqrMagnitude() > 1e-10f) self->SetRotation(engine::Quaternion::LookRotation(dir));
}

}  // namespace

// Keeps the cheapest of 11 random draws; on a tie the earlier one stays. Distance to the meat
// weighs 1.5 times the hunter's own way, so spots near the meat win: with the hunter at 0 and the
// meat at 10 on a line, a spot at 5 scores 12.5, one at 8 scores 11 and one at 10 scores 10.
Vector3 BestPickUpSpot(const Vector3& hunter, const Vector3& meat, const PointDraw& draw) {
  auto score = [&](const Vector3& q) { return Vector3::Distance(hunter, q) + 1.5f * Vector3::Distance(q, meat); };
  Vector3 best = draw();
  float bestScore = score(best);
  for (int i = 0; i < 10; ++i) {
    const Vector3 q = draw();
    const float s = score(q);
    if (s < bestScore) {
      best = q;
      bestScore = s;
    }
  }
  return best;
}

// Keeps the cheapest of 20 draws, with the walk weighing more than closeness to prefer. With the
// hunter at 0 and prefer at 20, a spot at 2 scores 21, one at 8 scores 24 and one at -2 scores 25:
// a short walk in the preferred direction wins.
Vector3 BestWalkOffSpot(const Vector3& hunter, const Vector3& prefer, const PointDraw& draw,
                        const std::function<void(const Vector3&)>& taken) {
  auto score = [&](const Vector3& q) { return 1.5f * Vector3::Distance(q, hunter) + Vector3::Distance(q, prefer); };
  Vector3 best;
  float bestScore = 0;
  for (int i = 0; i < 20; ++i) {
    const Vector3 q = draw();
    const float s = score(q);
    // The first draw is accepted whatever it scores, so best is set and taken is called at least
    // once. The last call to taken carries the spot that is returned.
    if (i == 0 || s < bestScore) {
      best = q;
      bestScore = s;
      if (taken) taken(q);
    }
  }
  return best;
}

// Greedy chain: each step measures from the piece chosen last, not from the hunter. From 0 with
// pieces at 5, -4 and 6 the order is 1, 0, 2. The result holds indices into pieces, each of them
// once.
std::vector<int> NearestMeatChain(const Vector3& from, const std::vector<engine::Ref<engine::GameObject>>& pieces) {
  std::vector<int> order;
  std::vector<bool> placed(pieces.size(), false);
  Vector3 at = from;
  for (;;) {
    int best = -1;
    float bestDist = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (placed[i]) continue;
      engine::GameObject* p = pieces[i].Get();
      if (p == nullptr) continue;
      const float d = Vector3::Distance(at, p->transform()->position());
      if (best < 0 || d < bestDist) {
        best = static_cast<int>(i);
        bestDist = d;
      }
    }
    if (best < 0) break;
    placed[static_cast<std::size_t>(best)] = true;
    order.push_back(best);
    at = pieces[static_cast<std::size_t>(best)].Get()->transform()->position();
  }
  // Gone pieces go to the end instead of being dropped, so the collector still reaches them and
  // can count them.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!placed[i]) order.push_back(static_cast<int>(i));
  return order;
}

// ---------------------------------------------------------------------------------------------
// GetPickUpMeatPosAction

void GetPickUpMeatPosAction::OnStart() {
  engine::GameObject* actor = GetActor();
  hunter = HunterOf(actor);
  if (!hunter) LogMissing("GetPickUpMeatPosAction", "HunterActor", actor, Comment());
}

// Without a target, or until the meat is loaded and a piece exists, this stays Running and looks
// again on the next update. A missing hunter or path finder cannot be waited for and fails.
bt::TaskStatus GetPickUpMeatPosAction::OnUpdate() {
  HunterActor* h = hunter.Get();
  if (h == nullptr) return bt::TaskStatus::Failure;
  AnimalActor* target = h->Target();
  if (target == nullptr) {
    engine::Debug::LogError("要捡肉的动物为空, 人=" + NameOf(h) + ", 调试动物名=" + h->debugTargetName +
                            ", 调试打猎类型=" + h->debugHuntType);
    return bt::TaskStatus::Running;
  }
  if (!target->loadedMeat || !target->meatObjs || target->meatObjs->empty()) return bt::TaskStatus::Running;
  const Vector3 here = h->transform()->position();
  const engine::GameObject* nearest = nullptr;
  float nearestDist = 0;
  for (const auto& ref : *target->meatObjs) {
    const engine::GameObject* piece = ref.Get();
    if (piece == nullptr) continue;  // a gone piece is never the spot's centre
    const float d = Vector3::Distance(here, piece->transform()->position());
    if (nearest == nullptr || d < nearestDist) {
      nearest = piece;
      nearestDist = d;
    }
  }
  if (nearest == nullptr) return bt::TaskStatus::Running;
  NavPathFinder* finder = h->Finder();
  if (finder == nullptr) {
    LogMissing("GetPickUpMeatPosAction", "NavPathFinder", h->gameObject(), Comment());
    return bt::TaskStatus::Failure;
  }
  const Vector3 meat = nearest->transform()->position();
  const int ground = h->HuntGroundId;
  // Draws circle the nearest piece, while the score also counts the hunter's way from where he
  // stands now.
  pos.Set(BestPickUpSpot(here, meat, [&] { return finder->GetRandomPoseInCircleOfHg(ground, kPointType, meat, 5, 0); }));
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------
// CollectDeadAnimalAction

void CollectDeadAnimalAction::OnStart() {
  // A new number for each start lets a callback left over from an earlier run recognise that it is
  // out of date.
  ++m_Serial;
  m_AgentHeld = false;
  m_AnimalGone = false;
  m_WarnedRun = false;
  m_WarnedWalk = false;
  noTarget = false;
  animal = nullptr;
  nearestMeatIds.clear();
  engine::GameObject* actor = GetActor();
  HunterActor* h = HunterOf(actor);
  hunter = h;
  if (h == nullptr) {
    LogMissing("CollectDeadAnimalAction", "HunterActor", actor, Comment());
    return;
  }
  AnimalActor* target = h->Target();
  if (target == nullptr) {
    engine::Debug::LogError("收肉目标为空!!! 猎人名" + h->gameObject()->name + ", 目标名=" + h->debugTargetName +
                            ", 行为=" + h->debugHuntType);
    // No target counts as nothing to collect: OnUpdate returns Success at once.
    noTarget = true;
    return;
  }
  NavPathFinder* finder = h->Finder();
  if (finder == nullptr) {
    LogMissing("CollectDeadAnimalAction", "NavPathFinder", h->gameObject(), Comment());
    // Emptying the reference sends OnUpdate down its Failure path, as for a missing hunter.
    hunter = nullptr;
    return;
  }
  animator = h->GetComponent<engine::Animator>();
  engine::NavMeshAgent* agent = h->GetComponent<engine::NavMeshAgent>();
  navAgent = agent;
  if (agent != nullptr) {
    // Read before switching off, because RestoreAgent puts back this value and not simply true.
    navBeginState = agent->enabled();
    // The crowd must not pull the hunter against the lerps.
    agent->SetEnabled(false);
    m_AgentHeld = true;
  }
  animal = target;
  // The order is fixed here for the whole run. With no meat list it stays empty, and the first
  // Advance goes straight to the walk-off.
  if (target->meatObjs) nearestMeatIds = NearestMeatChain(h->transform()->position(), *target->meatObjs);
  h->preferPos = finder->GetRandomPoint(h->HuntGroundId, kPointType);

  waitMeatOutRemain = waitMeatOutDuration;
  curMeatBeginCollectTime = 0;
  curMeatGotoDuration = 0;
  curMeatGotoDurationSamePos = 0;
  curMeatOnScale = false;
  // -1 means no piece begun; Advance raises it to 0 for the first. kNever in the next line keeps
  // both walk-off tests in OnUpdate false until BeginWalkOff sets a real time.
  curMeatCollectedCount = -1;
  beginGotoBackTime = kNever;
  gotoBackDuration = 0;

  // The bridge keeps this callback beyond the run, so it holds a handle and the serial instead of
  // this. It acts only if the task still exists, is running and is in the same run.
  TSBridge::RestoreCollectMeatBlockCallback = HuntGame::Callback<>(
      [handle = Handle(), serial = m_Serial] {
        auto* task = handle.As<CollectDeadAnimalAction>();
        if (task != nullptr && task->IsRunning() && task->m_Serial == serial) task->RestoreBlockedAfterFirstMeat();
      },
      "CollectDeadAnimalAction.RestoreBlockedAfterFirstMeat");
}

// The phases are tested from last to first once the wait for the meat is over: walk-off finished,
// walking off, animal gone, piece in progress, next piece. Both walk-off tests come before the
// animal test, so BeginWalkOff is not entered again when the animal vanishes during the walk.
bt::TaskStatus CollectDeadAnimalAction::OnUpdate() {
  if (noTarget) return bt::TaskStatus::Success;
  HunterActor* h = hunter.Get();
  if (h == nullptr) return bt::TaskStatus::Failure;
  if (waitMeatOutRemain > 0) {
    waitMeatOutRemain -= engine::Time::deltaTime();
    return bt::TaskStatus::Running;
  }
  const float t = static_cast<float>(engine::Time::time());
  // Tested before the lerp below, which divides by gotoBackDuration: a walk of length 0 ends here
  // and does not reach the division.
  if (t >= beginGotoBackTime + gotoBackDuration) {
    RestoreAgent();
    return bt::TaskStatus::Success;
  }
  engine::Transform* self = h->transform();
  if (t >= beginGotoBackTime) {
    self->SetPosition(
        Vector3::Lerp(beginGotoBackPos, afterCollectMeatPos, engine::Mathf::Clamp01((t - beginGotoBackTime) / gotoBackDuration)));
    return bt::TaskStatus::Running;
  }
  if (!animal) {
    // The animal went with its pieces: nothing more to pay.
    m_AnimalGone = true;
    BeginWalkOff(t);
    return bt::TaskStatus::Running;
  }
  // Rule 5 holds for a piece begun and still there; before the first piece, and for a piece gone, the
  // chain moves on.
  const int n = curMeatCollectedCount;
  engine::GameObject* current = n >= 0 && n < PieceCount() ? Piece(nearestMeatIds[static_cast<std::size_t>(n)]) : nullptr;
  // A piece takes its run plus the longer of animation and shrinking. Begun at 10 with a run of 2,
  // an animation of 1 and a scale of 0.5, it runs until 12 and advances at 13.
  if (current != nullptr &&
      t < curMeatBeginCollectTime + curMeatGotoDuration + std::max(oneMeatCollectAnimDuration, oneMeatScaleDuration)) {
    if (t >= curMeatBeginCollectTime + curMeatGotoDuration) {
      // The flag lets the animation and the tween start once, not on each update of this stretch.
      if (!curMeatOnScale) {
        curMeatOnScale = true;
        if (engine::Animator* anim = animator.Get()) anim->Play("Circulation_Reap", 0, 0);
        pkg::Tweens::Scale(current->transform(), 0.0f, oneMeatScaleDuration).SetEase(pkg::Ease::InSine);
      }
    } else if (t >= curMeatBeginCollectTime) {
      // The fraction uses the time for the full distance, although the run stops earlier, which
      // leaves the hunter short of the piece at normal speed. While blocked the divisor is kNever,
      // so he stays where he is.
      const float f = curMeatGotoDurationSamePos > 0 ? (t - curMeatBeginCollectTime) / curMeatGotoDurationSamePos : 1.0f;
      self->SetPosition(Vector3::Lerp(curMeatGotoBeginPos, current->transform()->position(), engine::Mathf::Clamp01(f)));
    }
    return bt::TaskStatus::Running;
  }
  Advance(t);
  return bt::TaskStatus::Running;
}

// Moves the index on first, then settles the piece before it. With 3 pieces, calls one to three
// begin pieces 0 to 2, the later two after settling the one before; the fourth call finds no next
// piece and leaves the last to BeginWalkOff.
void CollectDeadAnimalAction::Advance(float t) {
  const int n = ++curMeatCollectedCount;
  if (n < PieceCount()) {
    if (n > 0) {
      const int previous = nearestMeatIds[static_cast<std::size_t>(n - 1)];
      if (!Tapped(previous)) {
        Collect(previous);
        // Raised before BeginPiece reads blockAfterCollectedFirstMeat, so a script that sets the
        // flag in this call already holds the next piece.
        TSBridge::OnCollectedMeat();
      } else {
        RecordGone(previous);
      }
    }
    const int next = nearestMeatIds[static_cast<std::size_t>(n)];
    // A piece that is gone or tapped gets no run; a later update moves past it.
    if (!Tapped(next)) BeginPiece(next, t);
    return;
  }
  BeginWalkOff(t);
}

// Needs a piece that still exists, since Piece(k) is dereferenced unchecked; Advance makes sure of
// that through Tapped.
void CollectDeadAnimalAction::BeginPiece(int k, float t) {
  HunterActor* h = hunter.Get();
  engine::Transform* self = h->transform();
  const Vector3 at = Piece(k)->transform()->position();
  Face(self, at);
  curMeatBeginCollectTime = t;
  curMeatGotoBeginPos = self->position();
  const float d = Vector3::Distance(curMeatGotoBeginPos, at);
  // The two times share one speed: for a distance of 10, a collect distance of 2 and speed 4 the
  // run lasts 2 seconds and the full way would take 2.5. At 2 seconds the fraction is 0.8, so he
  // stops 2 short.
  curMeatGotoDuration = Stretch(std::max(d - oneMeatCollectDist, 0.0f), oneMeatGotoSpeedRun, "oneMeatGotoSpeedRun");
  curMeatGotoDurationSamePos = Stretch(d, oneMeatGotoSpeedRun, "oneMeatGotoSpeedRun");
  curMeatOnScale = false;
  engine::Animator* anim = animator.Get();
  // The first piece is not held, because the count is still 0 there.
  const bool blocked = TSBridge::blockAfterCollectedFirstMeat && curMeatCollectedCount > 0;
  // A run that takes no time still ends where the run would have.
  if (!blocked && curMeatGotoDurationSamePos <= 0 && d > oneMeatCollectDist)
    self->SetPosition(Vector3::Lerp(curMeatGotoBeginPos, at, (d - oneMeatCollectDist) / d));
  if (blocked) {
    // Holds the hunter in front of this piece until RestoreBlockedAfterFirstMeat puts real times
    // in place.
    curMeatGotoDuration = kNever;
    curMeatGotoDurationSamePos = kNever;
    if (anim != nullptr) anim->Play("Idle");
  } else if (anim != nullptr) {
    anim->Play("Run");
  }
}

void CollectDeadAnimalAction::BeginWalkOff(float t) {
  HunterActor* h = hunter.Get();
  engine::Transform* self = h->transform();
  const int n = curMeatCollectedCount;
  beginGotoBackPos = self->position();
  NavPathFinder* finder = h->Finder();
  const Vector3 here = beginGotoBackPos;
  const int ground = h->HuntGroundId;
  // Fallback for a missing finder: the walk has length 0 and the next update ends the task.
  afterCollectMeatPos = here;
  if (finder != nullptr) {
    // The return value is not needed: the callback stores each better spot, and the last one
    // stored is the best. The shared afterCollectGoToPos is written along with it for other tasks.
    BestWalkOffSpot(
        here, h->preferPos, [&] { return finder->GetRandomPoseInCircleOfHg(ground, kPointType, here, 8, 0); },
        [this](const Vector3& q) {
          afterCollectMeatPos = q;
          afterCollectGoToPos.Set(q);
        });
  }
  beginGotoBackTime = t;
  gotoBackDuration =
      Stretch(Vector3::Distance(beginGotoBackPos, afterCollectMeatPos), oneMeatGotoSpeedWalk, "oneMeatGotoSpeedWalk");
  Face(self, afterCollectMeatPos);
  if (gotoBackDuration <= 0) self->SetPosition(afterCollectMeatPos);
  if (engine::Animator* anim = animator.Get()) anim->Play("Walk");
  AnimalActor* a = animal.Get();
  if (a != nullptr && !m_AnimalGone) {
    // Advance settles a piece only when another follows, so the last one is paid or counted here.
    if (n > 0 && n <= PieceCount()) {
      const int last = nearestMeatIds[static_cast<std::size_t>(n - 1)];
      if (!Tapped(last))
        Collect(last);
      else
        RecordGone(last);
    }
    a->isCollectedMeat = true;
  }
  h->SetTarget(nullptr);
  // Their setters clear the hunter's target too.
  if (auto* trap = dynamic_cast<HuntTrap*>(Trap.Get().Get())) trap->SetTargetValue(nullptr);
  if (auto* dog = dynamic_cast<HuntDog*>(Dog.Get().Get())) dog->SetTarget(nullptr);
}

// Pays an equal share for each piece: a rate of 1 over 4 pieces gives 0.25. Without the animal
// there is nobody to pay for, so nothing happens.
void CollectDeadAnimalAction::Collect(int k) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  const float percent = TSBridge::CollectBodyMoneyRate(a->Id()) / static_cast<float>(TSBridge::MeatCount(a->Id(), a->stars));
  a->ShowCoin(percent, k);
  if (engine::GameObject* piece = Piece(k)) {
    piece->name = "MeatObjCollected";
    piece->SetActive(false);
  }
  a->SetMeatCollectedAndCheckNotifyDisappeared(k);
}

// Counts a piece only if its object is gone and it is not yet marked. One that was tapped but
// still exists is left alone, and none is counted twice.
void CollectDeadAnimalAction::RecordGone(int k) {
  AnimalActor* a = animal.Get();
  if (a == nullptr || Piece(k) != nullptr || !a->meatObjsIsCollected ||
      k >= static_cast<int>(a->meatObjsIsCollected->size()) || (*a->meatObjsIsCollected)[static_cast<std::size_t>(k)])
    return;
  // Unpaid, but counted, so that the animal's disappearance is still announced.
  a->SetMeatCollectedAndCheckNotifyDisappeared(k);
}

engine::GameObject* CollectDeadAnimalAction::Piece(int k) const {
  const AnimalActor* a = animal.Get();
  if (a == nullptr || !a->meatObjs || k < 0 || k >= static_cast<int>(a->meatObjs->size())) return nullptr;
  return (*a->meatObjs)[static_cast<std::size_t>(k)].Get();
}

// False promises that both the piece and the animal exist, which BeginPiece relies on and which
// allows the unchecked use of animal below. A missing click list counts as not tapped.
bool CollectDeadAnimalAction::Tapped(int k) const {
  if (Piece(k) == nullptr) return true;  // a gone piece is neither run to nor paid
  const AnimalActor* a = animal.Get();
  return a->meatObjsIsClicked && k < static_cast<int>(a->meatObjsIsClicked->size()) &&
         (*a->meatObjsIsClicked)[static_cast<std::size_t>(k)];
}

// Seconds needed for a distance, such as 10 at speed 4 giving 2.5. A zero, negative or non-finite
// speed gives 0, which callers treat as arriving at once.
float CollectDeadAnimalAction::Stretch(float distance, const bt::SharedFloat& speed, const char* field) {
  const float v = speed.Get();
  if (v > 0 && std::isfinite(v)) return distance / v;
  // The field is recognised by address, so pass the member itself and not a copy. Each speed warns
  // once per run.
  bool& warned = &speed == &oneMeatGotoSpeedRun ? m_WarnedRun : m_WarnedWalk;
  if (!warned) {
    warned = true;
    engine::Debug::LogWarning("CollectDeadAnimalAction: " + std::string(field) + " is " + std::to_string(v) +
                              ", moving at once");
  }
  return 0;
}

// Replaces the kNever times of a held piece, measured from where the hunter stands. It does
// nothing before the first piece, once the walk-off has begun, or when the piece is gone.
void CollectDeadAnimalAction::RestoreBlockedAfterFirstMeat() {
  const int n = curMeatCollectedCount;
  if (n < 0 || n >= PieceCount() || beginGotoBackTime != kNever) return;
  engine::GameObject* piece = Piece(nearestMeatIds[static_cast<std::size_t>(n)]);
  HunterActor* h = hunter.Get();
  if (piece == nullptr || h == nullptr) return;
  const float d = Vector3::Distance(h->transform()->position(), piece->transform()->position());
  curMeatGotoDuration = Stretch(std::max(d - oneMeatCollectDist, 0.0f), oneMeatGotoSpeedRun, "oneMeatGotoSpeedRun");
  curMeatGotoDurationSamePos = Stretch(d, oneMeatGotoSpeedRun, "oneMeatGotoSpeedRun");
}

// Runs on success and again from OnEnd; the flag makes the second call do nothing, so an agent
// state set in between is not overwritten.
void CollectDeadAnimalAction::RestoreAgent() {
  if (!m_AgentHeld) return;
  m_AgentHeld = false;
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->SetEnabled(navBeginState);
}

// Covers a run that is aborted before its walk-off is over.
void CollectDeadAnimalAction::OnEnd() { RestoreAgent(); }

// Registers the run state next to the settings, under string names that do not follow a C++ rename
// by themselves.
void RegisterMeatCollectTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<GetPickUpMeatPosAction, BTActionBase>("GetPickUpMeatPosAction")
      .Field("pos", &GetPickUpMeatPosAction::pos)
      .Field("hunter", &GetPickUpMeatPosAction::hunter);
  using C = CollectDeadAnimalAction;
  TaskFactory::Register<C, BTActionBase>("CollectDeadAnimalAction")
      .Field("Trap", &C::Trap)
      .Field("Dog", &C::Dog)
      .Field("waitMeatOutDuration", &C::waitMeatOutDuration)
      .Field("oneMeatCollectDist", &C::oneMeatCollectDist)
      .Field("oneMeatScaleDuration", &C::oneMeatScaleDuration)
      .Field("oneMeatCollectAnimDuration", &C::oneMeatCollectAnimDuration)
      .Field("oneMeatGotoSpeedRun", &C::oneMeatGotoSpeedRun)
      .Field("oneMeatGotoSpeedWalk", &C::oneMeatGotoSpeedWalk)
      .Field("afterCollectGoToPos", &C::afterCollectGoToPos)
      .Field("hunter", &C::hunter)
      .Field("animator", &C::animator)
      .Field("navAgent", &C::navAgent)
      .Field("navBeginState", &C::navBeginState)
      .Field("animal", &C::animal)
      .Field("nearestMeatIds", &C::nearestMeatIds)
      .Field("curMeatCollectedCount", &C::curMeatCollectedCount)
      .Field("curMeatBeginCollectTime", &C::curMeatBeginCollectTime)
      .Field("curMeatGotoDuration", &C::curMeatGotoDuration)
      .Field("curMeatGotoDurationSamePos", &C::curMeatGotoDurationSamePos)
      .Field("curMeatGotoBeginPos", &C::curMeatGotoBeginPos)
      .Field("curMeatOnScale", &C::curMeatOnScale)
      .Field("waitMeatOutRemain", &C::waitMeatOutRemain)
      .Field("beginGotoBackPos", &C::beginGotoBackPos)
      .Field("afterCollectMeatPos", &C::afterCollectMeatPos)
      .Field("beginGotoBackTime", &C::beginGotoBackTime)
      .Field("gotoBackDuration", &C::gotoBackDuration)
      .Field("noTarget", &C::noTarget);
}

}  // namespace HuntSim
