// MoveAction for scripts. The task belongs to its tree, so the wrapper watches the task's life and throws
// once the tree is gone.
#include <string>
#include <utility>

#include "platform/bt/TaskStatus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/script/Binder.h"
#include "sim/Bindings.h"
#include "sim/MoveTasks.h"

namespace HuntSim {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using script::ByRef;
using script::Class;
using script::Enum;

// A shared field read and written as its value.
#define HUNT_SHARED(name, type)                                                       \
  Property(                                                                           \
      #name, [](const MoveAction& self) { return self.name.Get(); },                  \
      [](MoveAction& self, type value) { self.name.Set(std::move(value)); })

}  // namespace

// Registers the path type enum and MoveAction. The shared fields go through Get and Set, so a
// script sees a plain float or string and never the shared variable around it.
void BindMoveTasks(script::BindingTable& table) {
  Enum<EPathFindingType>(table, "HuntSim.EPathFindingType")
      .Value("Direct", EPathFindingType::Direct)
      .Value("Navmesh", EPathFindingType::Navmesh)
      .Value("DirectNoTowards", EPathFindingType::DirectNoTowards);

  Class<MoveAction> task(table, "HuntSim.MoveAction", ByRef);
  // Replaces how a raw task pointer is turned into a script object. The box stores the pointer
  // without owning it, so dropping the script object leaves the task alone.
  task.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<MoveAction>();
    // Taken from the task itself, so p must point to a live MoveAction at this moment: the cast
    // from void* checks nothing. Later uses can consult life instead of touching a task that is
    // gone.
    box->life = static_cast<MoveAction*>(p)->Life();
    return box;
  };
  // Written out by hand because its value is a Ref to a scene object. Configuration below is
  // writable, but _targetPos, _navMoveArrived and timer are read-only, so a script cannot fake an
  // arrival or shift the clock of a run. Calling OnStart from a script starts a new run: it resets
  // that state, and an arrival callback still pending from the run before is then ignored.
  task.Property(
          "ActorSelf", [](const MoveAction& self) { return self.ActorSelf.Get(); },
          [](MoveAction& self, Ref<GameObject> go) { self.ActorSelf.Set(go); })
      .HUNT_SHARED(Destination, Vector3)
      .Field("EPathFindingType", &MoveAction::EPathFindingType)
      .HUNT_SHARED(MoveSpeed, float)
      .HUNT_SHARED(AniamtorSpeed, float)
      .HUNT_SHARED(MoveTime, float)
      .HUNT_SHARED(MoveStartAnimName, std::string)
      .HUNT_SHARED(MoveEndAnimName, std::string)
      .HUNT_SHARED(MoveEndAnimNameOfFlyAnimal, std::string)
      .Field("sampleNavMeshPoint", &MoveAction::sampleNavMeshPoint)
      .Field("OffsetR", &MoveAction::OffsetR)
      .Field("IgnoreZ", &MoveAction::IgnoreZ)
      .Field("offset", &MoveAction::offset)
      .Field("checkArrivedInterval", &MoveAction::checkArrivedInterval)
      .Field("IsSetPriority", &MoveAction::IsSetPriority)
      .Field("IsReturnTimeOut", &MoveAction::IsReturnTimeOut)
      .Field("TimeOut", &MoveAction::TimeOut)
      .HUNT_SHARED(WasReturnedTimeOut, bool)
      .Field("CheckInterval", &MoveAction::CheckInterval)
      .Field("threshold", &MoveAction::threshold)
      .Property("_targetPos", [](const MoveAction& self) { return self._targetPos; })
      .Property("_navMoveArrived", [](const MoveAction& self) { return self._navMoveArrived; })
      .Property("timer", [](const MoveAction& self) { return self.timer; })
      .Method("OnStart", [](MoveAction& self) { self.OnStart(); })
      .Method("OnUpdate", [](MoveAction& self) { return self.OnUpdate(); })
      .Method("OnBehaviorComplete", [](MoveAction& self) { self.OnBehaviorComplete(); });
}

#undef HUNT_SHARED

}  // namespace HuntSim
