// The movers, the sampler and the path registries for scripts; callbacks are script delegates, an unset one
// counts as none.
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/script/Binder.h"
#include "sim/Bindings.h"
#include "sim/MoveAgent.h"
#include "sim/NavMeshSampler.h"
#include "sim/PathRegistry.h"
#include "sim/SimpleMoveAgent.h"

namespace HuntSim {

namespace {

using engine::Ref;
using engine::Vector3;
using script::Class;
using script::Defaults;
using script::Delegate;
using script::Enum;
using script::Handle;

// The check comes first because wrapping an unset delegate would still give a non-empty callback,
// and a mover that calls it would invoke nothing valid.
MoveCallback Callback(const Delegate<void()>& d) {
  if (!d.IsSet()) return nullptr;
  // Captures the delegate by value, as the reference d ends with the binding call while the mover
  // may arrive many frames later.
  return [d] { d(); };
}

// The nine IMove operations, in slot order.
template <class T, class C>
void BindIMove(C& c) {
  // Instantiated once per mover class, so both classes offer scripts the same names and argument
  // order. The lambdas take the concrete T, which lets c be the Class builder of either mover. An
  // operation changed here changes for both.
  c.Method("Warp", [](T& self, Vector3 pos) { self.Warp(pos); })
      .Method(
          "MoveTo",
          [](T& self, Vector3 pos, std::string showMsg, Delegate<void()> onArrive, float offset) {
            // The lambda owns showMsg, so it can be moved on without another copy. A script may
            // leave offset out and gets 0.
            self.MoveTo(pos, std::move(showMsg), Callback(onArrive), offset);
          },
          Defaults(0.0f))
      .Method("ChangeSpeed", [](T& self, float sp) { self.ChangeSpeed(sp); })
      .Method("StopMove", [](T& self) { self.StopMove(); })
      .Method("SetIgnoreZ", [](T& self, bool v) { self.SetIgnoreZ(v); })
      .Method("MoveToWithoutSample",
              [](T& self, Vector3 pos, std::string showMsg, Delegate<void()> onArrive, float offset) {
                // No default is registered for this one, unlike MoveTo: a script passes offset
                // explicitly.
                self.MoveToWithoutSample(pos, std::move(showMsg), Callback(onArrive), offset);
              })
      .Method("SetCheckArrivedInterval", [](T& self, float time) { self.SetCheckArrivedInterval(time); })
      .Method("SetStopDistance", [](T& self, float val) { self.SetStopDistance(val); })
      .Method("GetCurMoveSpeed", [](T& self) { return self.GetCurMoveSpeed(); });
}

}  // namespace

// Adds the classes to the table. A Property given one lambda is read-only for scripts, a Property
// with two is writable, and a Field exposes the member itself for reading and writing. Choose the
// form by whether a script may change the value without upsetting the C++ side.
void BindMovers(script::BindingTable& table) {
  Class<MoveAgent> move(table, "HuntSim.MoveAgent", Handle);
  move.Base<engine::Component>();
  BindIMove<MoveAgent>(move);
  // Speed and the members further down have getters alone, so scripts can watch a running move but
  // change it through the methods.
  move.Property("Speed", [](const MoveAgent& self) { return self.Speed(); })
      .Method(
          "MoveLinear",
          [](MoveAgent& self, Vector3 pos, std::string showMsg, Delegate<void()> onArrive, float offset) {
            // Same argument handling as MoveTo, registered for MoveAgent alone; SimpleMoveAgent
            // gets no MoveLinear.
            self.MoveLinear(pos, std::move(showMsg), Callback(onArrive), offset);
          },
          Defaults(0.0f))
      .Method("SetMinStopDistance", &MoveAgent::SetMinStopDistance)
      .Method("SetMoveAnimation", &MoveAgent::SetMoveAnimation)
      .Property("msg", [](const MoveAgent& self) { return self.msg; })
      .Property("agent", [](const MoveAgent& self) { return self.agent; })
      .Property("onWaitArrive", [](const MoveAgent& self) { return self.onWaitArrive; })
      .Property("waitArriveOffset", [](const MoveAgent& self) { return self.waitArriveOffset; })
      .Property("moveAnim", [](const MoveAgent& self) { return self.moveAnim; })
      .Property("LogPos", [](const MoveAgent& self) { return self.LogPos; });

  Class<SimpleMoveAgent> simple(table, "HuntSim.SimpleMoveAgent", Handle);
  simple.Base<engine::Component>();
  BindIMove<SimpleMoveAgent>(simple);
  // huntgroundId is a writable Field, while msg and agent stay read-only.
  simple.Field("huntgroundId", &SimpleMoveAgent::huntgroundId)
      .Property("msg", [](const SimpleMoveAgent& self) { return self.msg; })
      .Property("agent", [](const SimpleMoveAgent& self) { return self.agent; });

  // Instance runs the lookup on every read, so a script that reads it again after a scene change
  // gets the current sampler. The Ref wrapper keeps a script from holding a bare pointer to a
  // component that may be destroyed.
  Class<NavMeshSampler>(table, "HuntSim.NavMeshSampler", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return Ref<NavMeshSampler>(NavMeshSampler::Instance()); })
      .Method("GetRandomNavPointOnCircle", &NavMeshSampler::GetRandomNavPointOnCircle)
      .Function("GetPathDistance", [](std::shared_ptr<engine::NavMeshPath> path) {
        // GetPathDistance takes a reference, so a null path has to be caught before the
        // dereference; it counts as length 0.
        return path ? NavMeshSampler::GetPathDistance(*path) : 0.0f;
      });

  // The getter returns the list by value and the setter replaces the whole list. To change a
  // group's paths, a script assigns the list back to Paths.
  Class<PathGroup>(table, "HuntSim.PathGroup", Handle)
      .Base<engine::Component>()
      .Property(
          "Paths", [](const PathGroup& self) { return self.Paths; },
          [](PathGroup& self, WaypointPathList paths) { self.Paths = std::move(paths); });
  Class<PathGrounpManager>(table, "HuntSim.PathGrounpManager", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return Ref<PathGrounpManager>(PathGrounpManager::Instance()); })
      .Method("GetPath", [](PathGrounpManager& self, std::string name) { return Ref<PathGroup>(self.GetPath(name)); });
  // The values come from the C++ enum and the strings are only the script names, so renumbering
  // the enum needs no change here, but a new enumerator needs its own line.
  Enum<PathParent::Type>(table, "HuntSim.PathParent.Type")
      .Value("None", PathParent::Type::None)
      .Value("Enter", PathParent::Type::Enter)
      .Value("Leave", PathParent::Type::Leave)
      .Value("MoveNext", PathParent::Type::MoveNext);
  Class<PathParent>(table, "HuntSim.PathParent", Handle)
      .Base<engine::Component>()
      .Field("type", &PathParent::type)
      // The lookup's std::out_of_range reaches the script as an exception with the logged text.
      .Method("GetPath",
              [](const PathParent& self, int fromId, int toId) {
                // Two outcomes are kept apart: a null result becomes an empty list, so a script
                // can loop over it without a check, while a throwing lookup passes through. The
                // list is returned by value, so the script holds no pointer into the component.
                const WaypointPathList* paths = self.GetPath(fromId, toId);
                return paths ? *paths : WaypointPathList();
              })
      .Property("Keys", [](const PathParent& self) { return self.Keys(); })
      .Property("ToIdsCount", [](const PathParent& self) { return self.ToIdsCount(); });
}

}  // namespace HuntSim
