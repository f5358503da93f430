/*
 * Sets or compares a hunter's state, switches its weapons and works out time values for the
 * behaviour tree. The tasks that need a hunter look it up in OnStart, through a shared slot or the
 * behaviour record, and a failed lookup is logged there. The setters act at once and keep a flag
 * that OnUpdate turns into a result, while the state check keeps the hunter and compares on each
 * tick. The time tasks need no hunter; they write their result to a shared variable.
 */
#include "hunt/HunterStateTasks.h"

#include <charconv>
#include <cmath>
#include <string>

#include "hunt/HunterSearchTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"
#include "sim/BehaviorInfo.h"

namespace HuntSim {
namespace {

// OnStart assigns the flag on both outcomes, so a failure from an earlier run does not carry over.
bt::TaskStatus Answer(bool failed) { return failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success; }

// Picks the object named in the log: the slot's actor first, then the record's, then the task's
// owner, so the message has a subject even when info is null.
engine::GameObject* SlotOrOwnObject(const SharedHuntable& slot, const BehaviorInfo* info, const bt::Task& task) {
  const HuntActor* actor = slot.Get().Get();
  if (actor == nullptr && info != nullptr) actor = info->player.Get();
  return actor != nullptr ? actor->gameObject() : task.OwnerObject();
}

// Logs on failure but still returns null, so callers must test the result before using it.
HunterActor* RequireHunter(const bt::Task& task, const SharedHuntable& slot, const BehaviorInfo* info) {
  HunterActor* h = HunterOrOwn(slot, info);
  if (h == nullptr) LogTaskMissing(task, "HunterActor", SlotOrOwnObject(slot, info, task));
  return h;
}

// Takes no slot, so the tasks using it can act on the record's own hunter only.
HunterActor* RequireOwnHunter(const bt::Task& task, const BehaviorInfo* info) {
  HunterActor* h = HunterOfRecord(info);
  if (h == nullptr) {
    const HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
    LogTaskMissing(task, "HunterActor", actor != nullptr ? actor->gameObject() : task.OwnerObject());
  }
  return h;
}

// Returns a view into the caller's text, which must outlive it; blank text gives an empty view.
// std::from_chars does not skip leading blanks, hence the trimming.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void SetHunterStateAction::OnStart() {
  HunterActor* h = RequireHunter(*this, Hunter, Info());
  m_Failed = h == nullptr;
  if (h != nullptr) h->SetHunterState(HunterState);
}

bt::TaskStatus SetHunterStateAction::OnUpdate() { return Answer(m_Failed); }

void SetPlayerHunterStateAction::OnStart() {
  HunterActor* h = RequireOwnHunter(*this, Info());
  m_Failed = h == nullptr;
  if (h != nullptr) h->SetHunterState(hunterState);
}

bt::TaskStatus SetPlayerHunterStateAction::OnUpdate() { return Answer(m_Failed); }

// Stores a null reference when no hunter is found; OnUpdate then answers Failure, so no separate
// flag is needed.
void CheckHunterState::OnStart() { m_Hunter = engine::Ref<HunterActor>(RequireHunter(*this, Hunter, Info())); }

bt::TaskStatus CheckHunterState::OnUpdate() {
  const HunterActor* h = m_Hunter.Get();
  return h != nullptr && h->HunterState() == State ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void SetHunterWeaponActive::OnStart() {
  HunterActor* h = RequireOwnHunter(*this, Info());
  m_Failed = h == nullptr;
  if (h != nullptr) h->SetWeaponActive(HandWeaponActive, BackWeaponActive);
}

bt::TaskStatus SetHunterWeaponActive::OnUpdate() { return Answer(m_Failed); }

void GetHunterEnterHuntGroundTime::OnStart() {
  HunterActor* h = RequireHunter(*this, hunter, Info());
  m_Failed = h == nullptr;
  // Without a hunter the shared variable keeps its earlier value.
  if (h != nullptr) EnterHuntGroundTime.Set(h->enterHuntGoundTime);
}

bt::TaskStatus GetHunterEnterHuntGroundTime::OnUpdate() { return Answer(m_Failed); }

void SetEndTime::OnStart() {
  // Scaled time is the starting value, and the other two cases replace it. With a clock of 120 and
  // a duration of 30, SetTime becomes 150, to be compared against the same clock.
  double clock = engine::Time::time();
  switch (TimeType) {
    case CheckTimeType::Time: break;
    case CheckTimeType::FixedTime: clock = engine::Time::fixedTime(); break;
    case CheckTimeType::RealTimeSinceStartup: clock = engine::Time::realtimeSinceStartup(); break;
  }
  SetTime.Set(static_cast<float>(clock) + duration.Get());
}

float SetBunkerHuntDuration::DurationOf(std::string_view extraDisc, float defaultDuration, bool& warned) {
  warned = false;
  // Empty text counts as "no duration given" and yields the default without a warning.
  if (extraDisc.empty()) return defaultDuration;
  std::string_view rest = extraDisc;
  // Drops the first two fields. For "a;b; 12.5 ;c" the passes leave "b; 12.5 ;c" and then " 12.5
  // ;c"; "a;b" runs out of separators on the second pass and gives the default with a warning.
  for (int skip = 0; skip < 2; ++skip) {
    const std::size_t cut = rest.find(';');
    if (cut == std::string_view::npos) {
      warned = true;
      return defaultDuration;
    }
    rest.remove_prefix(cut + 1);
  }
  // When no further separator follows, find returns npos and substr takes the rest, so the third
  // field may also be the last.
  const std::string_view field = Trim(rest.substr(0, rest.find(';')));
  float value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be a number: "12s" stops before the "s" and is refused. std::from_chars
  // also accepts "inf" and "nan", which the finite test rejects.
  if (field.empty() || ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    warned = true;
    return defaultDuration;
  }
  return value;
}

void SetBunkerHuntDuration::OnStart() {
  const BehaviorInfo* info = Info();
  // A missing record is treated like empty text, so the default is used silently.
  const std::string text = info != nullptr ? info->ExtraDisc : std::string();
  bool warned = false;
  duration.Set(DurationOf(text, defaultDuration, warned));
  if (warned)
    engine::Debug::LogWarning(framework::Log::Format(
        "SetBunkerHuntDuration: ExtraDisc \"{0}\" has no duration, using {1}", text, defaultDuration));
}

void RegisterHunterStateTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<SetHunterStateAction, BTActionBase>("SetHunterStateAction")
      .Field("HunterState", &SetHunterStateAction::HunterState)
      .Field("Hunter", &SetHunterStateAction::Hunter);
  TaskFactory::Register<SetPlayerHunterStateAction, BTActionBase>("SetPlayerHunterStateAction")
      .Field("hunterState", &SetPlayerHunterStateAction::hunterState);
  TaskFactory::Register<CheckHunterState, BTConditionalBase>("CheckHunterState")
      .Field("State", &CheckHunterState::State)
      .Field("Hunter", &CheckHunterState::Hunter);
  TaskFactory::Register<SetHunterWeaponActive, BTActionBase>("SetHunterWeaponActive")
      .Field("HandWeaponActive", &SetHunterWeaponActive::HandWeaponActive)
      .Field("BackWeaponActive", &SetHunterWeaponActive::BackWeaponActive);
  TaskFactory::Register<GetHunterEnterHuntGroundTime, BTActionBase>("GetHunterEnterHuntGroundTime")
      .Field("hunter", &GetHunterEnterHuntGroundTime::hunter)
      .Field("EnterHuntGroundTime", &GetHunterEnterHuntGroundTime::EnterHuntGroundTime);
  TaskFactory::Register<SetEndTime, BTActionBase>("SetEndTime")
      .Field("TimeType", &SetEndTime::TimeType)
      .Field("SetTime", &SetEndTime::SetTime)
      .Field("duration", &SetEndTime::duration);
  TaskFactory::Register<SetBunkerHuntDuration, BTActionBase>("SetBunkerHuntDuration")
      .Field("defaultDuration", &SetBunkerHuntDuration::defaultDuration)
      .Field("duration", &SetBunkerHuntDuration::duration);
}

}  // namespace HuntSim
