/*
 * Hands out feeding points through the CurEatingPos tag of each animal's record. The check counts
 * the holders and writes a point's index, the lookup turns that index into a scene point, and the
 * clearing task gives it up, so the lookup belongs after a check that succeeded. The weighted draw
 * of a next state stands apart and does not touch the record.
 */
#include "sim/FeedTasks.h"

#include <charconv>

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"

namespace HuntSim {
namespace {

constexpr std::string_view kCurEatingPos = "CurEatingPos";

void AppendInt(std::string& out, int value) {
  // A 32-bit int needs at most 11 characters with its sign, so to_chars cannot run out of room.
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

}  // namespace

bt::TaskStatus FeedAnimalCheckWillGoToEat::OnUpdate() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  const int hg = info->HuntGroundId;
  const int n = HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount(hg);
  int holding = 0;
  // Adds 1 for each preparing record whose tag is 0 or more. The asking animal counts as well if
  // it is among them and still holds a point.
  HuntGroundRegistry::ProcessBehavoirInfos(
      hg, [&holding](const HuntGroundRegistry::InfoPtr& b) { holding += b->GetTag<int>(kCurEatingPos, -1) >= 0; },
      HgState::Preparing);
  // Up to and including n holders admit one more, as the game has always done.
  if (holding < n + 1) {
    // With 3 points, 0 to 3 holders lead here and 4 do not. The draw does not look at which points
    // are held, so animals can share one.
    info->SetTag<int>(kCurEatingPos, engine::Random::Range(0, n));
    return bt::TaskStatus::Success;
  }
  info->SetTag<int>(kCurEatingPos, -1);
  return bt::TaskStatus::Failure;
}

void FeedAnimalGetNextState::OnStart() {
  if (state.Get() >= 0) return;
  m_Starts.resize(rates.size());
  float total = 0;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    // Each entry is where its weight's slice begins: weights 1, 2, 1 give starts 0, 1, 3 and a
    // total of 4.
    m_Starts[i] = total;
    total += rates[i].Get();
  }
  const float r = engine::Random::Range(0.0f, total);
  int chosen = 0;
  // Going backwards finds the last slice that begins at or below r: 2.5 misses 3 and meets 1,
  // which chooses state 1. A zero weight shares its start with the entry after it, which is met
  // first. With no weights at all, state 0 is chosen.
  for (std::size_t i = m_Starts.size(); i-- > 0;) {
    if (r >= m_Starts[i]) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  state.Set(chosen);
}

void GetFeedAnimalEatPos::OnStart() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return;
  // Ground 2 and point 1 give HuntVer2BehaviorPoses/HuntGround2/EatPos/1.
  m_Path.assign("HuntVer2BehaviorPoses/HuntGround");
  AppendInt(m_Path, info->HuntGroundId);
  m_Path.append("/EatPos/");
  AppendInt(m_Path, info->GetTag<int>(kCurEatingPos, -1));
  engine::GameObject* point = BehaviorPointFinder::instance().FindPoint(m_Path).Get();
  // Written even when null, while the other two outputs then keep their old values. OnUpdate looks
  // only at the record, so gEatPos alone tells whether a point was found.
  gEatPos.Set(point);
  if (point == nullptr) {
    engine::Debug::LogWarning("GetFeedAnimalEatPos: no eating point " + m_Path);
    return;
  }
  tEatPos.Set(point->transform());
  v3EatPos.Set(point->transform()->position());
}

bt::TaskStatus GetFeedAnimalEatPos::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void ClearFeedAnimalEatPos::OnStart() {
  // Takes the animal out of the count made by the check, which can make room for another.
  if (BehaviorInfo* info = Info()) info->SetTag<int>(kCurEatingPos, -1);
}

bt::TaskStatus ClearFeedAnimalEatPos::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void RegisterFeedTasks() {
  bt::TaskFactory::Register<FeedAnimalCheckWillGoToEat, BTActionBase>("FeedAnimalCheckWillGoToEat");
  bt::TaskFactory::Register<FeedAnimalGetNextState, BTActionBase>("FeedAnimalGetNextState")
      .Field("state", &FeedAnimalGetNextState::state)
      .Field("rates", &FeedAnimalGetNextState::rates);
  bt::TaskFactory::Register<GetFeedAnimalEatPos, BTActionBase>("GetFeedAnimalEatPos")
      .Field("gEatPos", &GetFeedAnimalEatPos::gEatPos)
      .Field("tEatPos", &GetFeedAnimalEatPos::tEatPos)
      .Field("v3EatPos", &GetFeedAnimalEatPos::v3EatPos);
  bt::TaskFactory::Register<ClearFeedAnimalEatPos, BTActionBase>("ClearFeedAnimalEatPos");
}

}  // namespace HuntSim
