/*
 * Places traps from loaded templates, reports their state, and takes animals to food, to a lure
 * and through the contact with it. The animal's steps are joined by its actor: AttractByTrap
 * writes a target, a speed and the MoveToTrap state, and ContactTrapAction acts only while that
 * state holds, turning it into EatBait or Dying. Some tasks finish their work in OnStart and let
 * OnUpdate return the stored result, while a placement waits for its load callback. Callbacks
 * reach their task through a RunGuard, since they can arrive after the run that installed them.
 */
#include "hunt/TrapTasks.h"

#include <cmath>

#include "bridge/TSBridge.h"
#include "hunt/HuntTrapEventArgs.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

constexpr const char* kFinderPath = "Game1NavMesh/NavPathFinder";

// Null both when the node gives no object and when that object carries no HuntTrap.
HuntTrap* TrapAt(BTActionBase& task, const std::string& node) {
  engine::GameObject* go = task.GetWorldObject(node);
  return go != nullptr ? go->GetComponent<HuntTrap>() : nullptr;
}

// The eat distance, warning once per run when the animal has no "EatPoint".
float EatDistanceOrWarn(const AnimalActor& animal, const char* task, bool& warned) {
  float distance = 0;
  if (!EatDistance(animal, distance) && !warned) {
    warned = true;
    engine::Debug::LogWarning(std::string(task) + ": no EatPoint on " + animal.gameObject()->name +
                              ", eating at the bait itself");
  }
  return distance;
}

}  // namespace

// The return value tells a missing EatPoint from one lying exactly on the animal, since distance
// is 0 in both cases.
bool EatDistance(const AnimalActor& animal, float& distance) {
  engine::Transform* eat = animal.transform()->Find("EatPoint");
  distance = eat != nullptr ? engine::Vector3::Distance(eat->position(), animal.transform()->position()) : 0.0f;
  return eat != nullptr;
}

// With the animal at (0,0,0), the lure at (10,0,0) and an eat distance of 2, the result is
// (8,0,0). An animal already nearer than the eat distance gets a point behind it: from (9,0,0) the
// result is still (8,0,0).
engine::Vector3 ShortOfLure(const AnimalActor& animal, const engine::Vector3& lure, float eatDistance) {
  return lure - eatDistance * (lure - animal.transform()->position()).normalized();
}

// ---------------------------------------------------------------------------------------------
// CreatBaitAction

void CreatBaitAction::OnStart() {
  // Both flags are cleared first, because OnUpdate would otherwise report the previous run's
  // outcome at once.
  loadComplete = false;
  m_Failed = false;
  const std::uint32_t serial = ++m_Serial;
  const StringList& paths = TrapAssetPaths.Get();
  const int count = paths ? static_cast<int>(paths->size()) : 0;
  // A negative customeIndex asks for a random path. With three paths, -1 is replaced by a draw,
  // while 3 is kept and fails the range check.
  int index = customeIndex;
  // Nothing to draw from an empty list.
  if (index < 0 && count > 0) index = engine::Random::Range(0, count);
  // An empty or null list ends here too, because its count is 0; the list is dereferenced only
  // after this check.
  if (index < 0 || index >= count) {
    Fail("index " + std::to_string(index) + " of " + std::to_string(count), "");
    return;
  }
  const std::string path = HuntGame::AssetUtility::GetPrefabAsset((*paths)[static_cast<std::size_t>(index)]);
  // The load can finish after this run has ended, so the callbacks hold the guard and the serial
  // instead of a bare task pointer.
  const RunGuard guard(*this, Behavior());
  // The task, while the start that asked for the load still runs.
  auto current = [guard, serial]() -> CreatBaitAction* {
    // The serial has to match as well: if the first start's load arrives after a second start, 1
    // is compared with 2 and the result is dropped.
    CreatBaitAction* task = guard.Live<CreatBaitAction>();
    return task != nullptr && task->IsRunning() && task->m_Serial == serial ? task : nullptr;
  };
  HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(
      path,
      [current](const std::string& loaded, const std::shared_ptr<engine::Asset>& asset) {
        CreatBaitAction* task = current();
        if (task == nullptr) return;
        // The cast gives null for a null asset as well as for one of another type, and both end
        // the run as failed.
        auto tpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
        if (tpl == nullptr) {
          task->Fail("not an object template", loaded);
          return;
        }
        task->Place(loaded, *tpl);
      },
      [current](const std::string& loaded, const std::string& message) {
        if (CreatBaitAction* task = current()) task->Fail(message, loaded);
      });
}

// Runs from the load callback. loadComplete is set last, so OnUpdate reports success only once the
// shared variables, the name and the ground entry are in place.
void CreatBaitAction::Place(const std::string& path, const engine::ObjectTemplate& tpl) {
  engine::GameObject* copy = engine::Instantiate(tpl);
  HuntTrap* trap = copy != nullptr ? copy->GetComponent<HuntTrap>() : nullptr;
  if (trap == nullptr) {
    // The copy already exists when the component turns out to be missing, so it is destroyed here;
    // otherwise it would stay in the scene with no variable pointing at it.
    if (copy != nullptr) engine::DestroyImmediate(copy);
    Fail("no HuntTrap on the template", path);
    return;
  }
  HuntSim::Behavior* b = Behavior();
  // The info and grass position are filled in before the trap is published through storedTrap or
  // added to the ground, so whoever finds it there sees them set.
  trap->behaviorInfo = b != nullptr ? b->Info() : nullptr;
  trap->grassPos = grassPos.Get();
  storedObj.Set(copy);
  storedTrap.Set(engine::Ref<HuntActor>(trap));
  if (!Name.Get().empty()) {
    copy->name = Name.Get();
  } else {
    // Without a given name the copy keeps its own and gets the placing actor's name appended:
    // "Bait" placed by "Hunter1" becomes "BaitHunter1".
    BehaviorInfo* info = Info();
    HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
    copy->name += actor != nullptr ? actor->gameObject()->name : std::string();
  }
  if (addToHuntGround) {
    BehaviorInfo* info = Info();
    // Without an info the trap is entered under ground 0.
    HuntGroundRegistry::AddToHuntGround(EHGType::Traps, trap, info != nullptr ? info->HuntGroundId : 0);
  }
  loadComplete = true;
}

// Only marks the run as failed; the tree learns of it at the next OnUpdate. The path is empty when
// no valid index was found, since nothing was loaded then.
void CreatBaitAction::Fail(const std::string& message, const std::string& path) {
  engine::Debug::LogError("CreatBaitAction 失败 ： " + message + "   path : " + path);
  m_Failed = true;
}

// While neither callback has arrived the task stays Running, with no time limit of its own.
bt::TaskStatus CreatBaitAction::OnUpdate() {
  if (loadComplete) return bt::TaskStatus::Success;
  return m_Failed ? bt::TaskStatus::Failure : bt::TaskStatus::Running;
}

// ---------------------------------------------------------------------------------------------
// CheckTrapState

void CheckTrapState::OnStart() {
  m_Missing.Reset();
  // The trap is resolved once per start, and an actor of another type counts as no trap. In that
  // case TrapTarget keeps its earlier value. OnUpdate reads the trap's state afresh but does not
  // refresh TrapTarget.
  HuntActor* held = Trap.Get().Get();
  trap = held != nullptr ? dynamic_cast<HuntTrap*>(held) : nullptr;
  if (HuntTrap* t = trap.Get()) TrapTarget.Set(engine::Ref<HuntActor>(t->Target()));
}

bt::TaskStatus CheckTrapState::OnUpdate() {
  HuntTrap* t = trap.Get();
  if (t == nullptr) return m_Missing.Fail("CheckTrapState", "no trap");
  return t->GetTrapState() == State ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// ---------------------------------------------------------------------------------------------
// AttractByTrap

void AttractByTrap::OnStart() {
  m_Missing.Reset();
  m_EatWarned = false;
  animal = RecordAnimal(Info());
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  // Stays installed after this run; the guard keeps a later run's animal out of reach.
  const RunGuard guard(*this, Behavior());
  a->OnAttracted = AnimalActor::Callback([guard] {
    if (AttractByTrap* task = guard.Live<AttractByTrap>()) task->OnAttracted();
  });
}

// Only interrupts the listed subtasks. Which lure to follow is not passed along; OnUpdate reads it
// from the animal's MarkTrap.
void AttractByTrap::OnAttracted() { InterruptAll({}, interruptSubTasks); }

bt::TaskStatus AttractByTrap::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("AttractByTrap");
  HuntTrap* trap = a->MarkTrap.Get();
  // Both the mark and the trap object are required; with either missing, the animal's target,
  // speed and state stay untouched.
  if (!a->IsMarked || trap == nullptr) return bt::TaskStatus::Failure;
  const engine::Vector3 at = trap->transform()->position();
  // A Trap is approached at its very position, while other types make the animal stop short by its
  // eat distance. The EatPoint lookup and its warning are therefore skipped for a Trap.
  a->MovePosition = trap->trapType == HuntTrapType::Trap
                        ? at
                        : ShortOfLure(*a, at, EatDistanceOrWarn(*a, "AttractByTrap", m_EatWarned));
  a->MoveSpeed = TSBridge::MoveToTrapSpeed(a->Id());
  // Target and speed are written before the state, so they are ready once the animal is in
  // MoveToTrap. ContactTrapAction fails unless it finds this state.
  a->SetState(AnimalState::MoveToTrap);
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------
// FindTrapAction

void FindTrapAction::OnStart() {
  // Failure is set first so that each early return leaves it standing; TargetPos and ToTrapSpeed
  // then keep their earlier values.
  m_Result = bt::TaskStatus::Failure;
  AnimalActor* a = RecordAnimal(Info());
  if (a == nullptr) {
    engine::Debug::LogWarning("FindTrapAction: no animal");
    return;
  }
  HuntTrap* trap = TrapAt(*this, TrapNode);
  if (trap == nullptr) {
    engine::Debug::LogWarning("FindTrapAction: no trap");
    return;
  }
  // A local flag is enough, because the distance is asked for once per start.
  bool warned = false;
  // The point is short of the trap for any trapType; unlike AttractByTrap, there is no separate
  // case for Trap.
  TargetPos.Set(ShortOfLure(*a, trap->transform()->position(), EatDistanceOrWarn(*a, "FindTrapAction", warned)));
  ToTrapSpeed.Set(TSBridge::MoveToTrapSpeed(a->Id()));
  m_Result = bt::TaskStatus::Success;
}

bt::TaskStatus FindTrapAction::OnUpdate() { return m_Result; }

// ---------------------------------------------------------------------------------------------
// ContactTrapAction

void ContactTrapAction::OnStart() {
  m_Missing.Reset();
  m_TrapGone.Reset();
  animal = RecordAnimal(Info());
}

bt::TaskStatus ContactTrapAction::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("ContactTrapAction");
  // Only an animal still on its way to the trap can make contact. Once the state has become
  // EatBait or Dying, another run fails here instead of firing the event again.
  if (a->state != AnimalState::MoveToTrap) return bt::TaskStatus::Failure;
  HuntTrap* trap = a->MarkTrap.Get();
  if (trap == nullptr) return m_TrapGone.Fail("ContactTrapAction", "the trap is gone");
  // Both bait types end in this branch, so any other trapType goes on to the kill below.
  if (trap->trapType == HuntTrapType::GrassBait || trap->trapType == HuntTrapType::MeatBait) {
    a->SetState(AnimalState::EatBait);
    return bt::TaskStatus::Success;
  }
  a->SetState(AnimalState::Dying);
  a->DeathReason = DeathReason::Tool;
  // A trap without an owner still kills; killerName is then empty rather than left over from
  // before.
  HunterActor* owner = trap->Hunter();
  a->killerName = owner != nullptr ? owner->gameObject()->name : std::string();
  // State, death reason and killer name are written before the event fires, so a handler that
  // inspects the animal sees them complete. Without an event component the catch goes on
  // unannounced.
  if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>())
    events->Fire(this, HuntTrapEventArgs::Create(a->HuntGroundId, engine::Ref<HuntTrap>(trap)));
  trap->PlayAttackAnimation();
  a->CloseHighlight();
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------
// GetLookFoodPosAction

void GetLookFoodPosAction::OnStart() {
  m_Result = bt::TaskStatus::Failure;
  // The lookup runs only while the ref is empty, so a finder set beforehand or found by an earlier
  // run is reused.
  if (finder.Get() == nullptr)
    if (engine::GameObject* go = BehaviorPointFinder::instance().FindPoint(kFinderPath).Get())
      finder = engine::Ref<NavPathFinder>(go->GetComponent<NavPathFinder>());
  AnimalActor* a = RecordAnimal(Info());
  if (a == nullptr) {
    engine::Debug::LogWarning("GetLookFoodPosAction: no animal");
    return;
  }
  // From here on each path sets ResultPos and counts as success, even without a finder, when the
  // animal is given its own position.
  m_Result = bt::TaskStatus::Success;
  // leaveTreePos is a one-time destination that comes before any search and is cleared on use, so
  // the next run looks for a feeding spot. The zero vector stands for none. A set WasEscapeRun is
  // left for that next run.
  if (a->leaveTreePos != engine::Vector3::zero()) {
    ResultPos.Set(a->leaveTreePos);
    a->leaveTreePos = engine::Vector3::zero();
    return;
  }
  NavPathFinder* nav = finder.Get();
  const engine::Vector3 here = a->transform()->position();
  const float range = Range.Get();
  // The flag is consumed here even if the finder turns out to be missing, so one escape affects
  // one search.
  const bool ahead = a->WasEscapeRun;
  if (ahead) a->WasEscapeRun = false;
  if (nav == nullptr) {
    engine::Debug::LogError(std::string("GetLookFoodPosAction: no NavPathFinder at ") + kFinderPath + ", staying put");
    ResultPos.Set(here);
    return;
  }
  // After an escape run the search is also given the animal's forward direction. Both searches
  // receive Range and 0.8 of it: a Range of 10 passes 10 and 8.
  ResultPos.Set(ahead ? nav->GetSafeAnglePosInCircleOfHg(a->HuntGroundId, NavPathFinder::AnimalType, here, range,
                                                         0.8f * range, a->transform()->forward(), 30)
                      : nav->GetRandomPoseInCircleOfHg(a->HuntGroundId, NavPathFinder::AnimalType, here, range,
                                                       0.8f * range));
}

bt::TaskStatus GetLookFoodPosAction::OnUpdate() { return m_Result; }

// ---------------------------------------------------------------------------------------------
// GetLookFoodSpeedAction

void GetLookFoodSpeedAction::OnStart() {
  AnimalActor* a = RecordAnimal(Info());
  // Without an animal the run fails and MoveSpeed keeps its earlier value.
  m_Result = a != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
  if (a == nullptr) {
    engine::Debug::LogWarning("GetLookFoodSpeedAction: no animal");
    return;
  }
  MoveSpeed.Set(TSBridge::LookForFoodSpeed(a->Id()));
}

bt::TaskStatus GetLookFoodSpeedAction::OnUpdate() { return m_Result; }

void RegisterTrapTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<CreatBaitAction, BTActionBase>("CreatBaitAction")
      .Field("TrapAssetPaths", &CreatBaitAction::TrapAssetPaths)
      .Field("customeIndex", &CreatBaitAction::customeIndex)
      .Field("Name", &CreatBaitAction::Name)
      .Field("grassPos", &CreatBaitAction::grassPos)
      .Field("addToHuntGround", &CreatBaitAction::addToHuntGround)
      .Field("storedObj", &CreatBaitAction::storedObj)
      .Field("storedTrap", &CreatBaitAction::storedTrap)
      .Field("loadComplete", &CreatBaitAction::loadComplete);
  // Trap and trap are separate fields that differ only in case: the first is the shared input, the
  // second the ref that OnStart derives from it.
  TaskFactory::Register<CheckTrapState, BTConditionalBase>("CheckTrapState")
      .Field("State", &CheckTrapState::State)
      .Field("Trap", &CheckTrapState::Trap)
      .Field("TrapTarget", &CheckTrapState::TrapTarget)
      .Field("trap", &CheckTrapState::trap);
  TaskFactory::Register<AttractByTrap, BTActionBase>("AttractByTrap")
      .Field("interruptSubTasks", &AttractByTrap::interruptSubTasks)
      .Field("animal", &AttractByTrap::animal);
  TaskFactory::Register<FindTrapAction, BTActionBase>("FindTrapAction")
      .Field("TrapNode", &FindTrapAction::TrapNode)
      .Field("TargetPos", &FindTrapAction::TargetPos)
      .Field("ToTrapSpeed", &FindTrapAction::ToTrapSpeed);
  TaskFactory::Register<ContactTrapAction, BTActionBase>("ContactTrapAction")
      .Field("animal", &ContactTrapAction::animal);
  TaskFactory::Register<GetLookFoodPosAction, BTActionBase>("GetLookFoodPosAction")
      .Field("Range", &GetLookFoodPosAction::Range)
      .Field("ResultPos", &GetLookFoodPosAction::ResultPos)
      .Field("finder", &GetLookFoodPosAction::finder);
  TaskFactory::Register<GetLookFoodSpeedAction, BTActionBase>("GetLookFoodSpeedAction")
      .Field("MoveSpeed", &GetLookFoodSpeedAction::MoveSpeed);
}

}  // namespace HuntSim
