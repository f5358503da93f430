/*
 * Publishes the simulation's types to the scripts by filling one binding table, group by group,
 * with names and the C++ members behind them. Scene components are bound as Handle and travel as
 * Ref handles; records and snapshots are bound ByRef and travel as shared pointers, so a script
 * that keeps one shares in its ownership. Where a C++ signature wants raw pointers or references,
 * a lambda unwraps the script's value, and some refuse null first. Where a type is known only at
 * run time, as with tags and tree variables, the invoker reads the call frame itself.
 */
#include "sim/Bindings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/BridgeTypes.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Animator.h"
#include "platform/engine/physics/Physics.h"
#include "platform/packages/SplineMove.h"
#include "platform/script/Binder.h"
#include "sim/AnimalActor.h"
#include "sim/AnimalDropedObj.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorRef.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/FishController.h"
#include "sim/GunShotEventArgs.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntActor.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/HuntTuning.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/MeatBlocker.h"
#include "sim/MeatPickup.h"
#include "sim/MoveAgent.h"
#include "sim/MoveToEffect.h"
#include "sim/NavPathFinder.h"
#include "sim/ObjectUtility.h"
#include "sim/QualityUtil.h"
#include "sim/ParticleEffect.h"
#include "sim/ParticleFlyToPoint.h"
#include "sim/ParticleFlyToTarget.h"
#include "sim/PlayableEffect.h"
#include "sim/SnapshotAgent.h"
#include "sim/Snapshots.h"
#include "sim/TSAction.h"
#include "sim/TestBehavior.h"
#include "sim/TaskBases.h"

namespace HuntSim {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using script::ByRef;
using script::ByValue;
using script::Class;
using script::Defaults;
using script::Delegate;
using script::Enum;
using script::Handle;
using script::Marshal;
namespace sd = script::detail;

using InfoPtr = std::shared_ptr<BehaviorInfo>;
using GameObjectRef = Ref<GameObject>;

// The script's view of a record's tags: one slot per value type, chosen by the slot's script name.
struct TagView {
  // Holds the record and not its TagBoard: the board is made by the first access that creates a
  // tag, so a view taken earlier has no board to point at and must look through `info->tags` on
  // each call.
  InfoPtr info;
};

// Turns a slot name known at run time into a type known at compile time: `f` gets an empty
// type_identity, and the type deduced from it picks the slot and the Marshal. All seven calls are
// compiled whatever name arrives, so the body of `f` must be valid for a bool as well as for a
// delegate, and it must return void. Names are matched exactly: "int" reaches intTags, while "Int"
// throws std::invalid_argument and `f` is not run.
template <class F>
void WithSlot(const std::string& slot, F&& f) {
  // SlotName gives a char pointer, but the left side is a std::string, so characters are compared
  // and not addresses. A slot type added to TagBoard needs its own line here and its name in the
  // message below.
  if (slot == TagBoard::SlotName<bool>()) return f(std::type_identity<bool>{});
  if (slot == TagBoard::SlotName<int>()) return f(std::type_identity<int>{});
  if (slot == TagBoard::SlotName<float>()) return f(std::type_identity<float>{});
  if (slot == TagBoard::SlotName<Vector3>()) return f(std::type_identity<Vector3>{});
  if (slot == TagBoard::SlotName<std::string>()) return f(std::type_identity<std::string>{});
  if (slot == TagBoard::SlotName<GameObjectRef>()) return f(std::type_identity<GameObjectRef>{});
  if (slot == TagBoard::SlotName<TagAction>()) return f(std::type_identity<TagAction>{});
  throw std::invalid_argument("no tag slot \"" + slot +
                              "\" (bool, int, float, vector3, string, object or action)");
}

// Guards the functions that take a record from a script. Null is an ordinary value there, while
// the helpers behind them take a BehaviorInfo&, which must refer to something. The returned
// reference is good for as long as the caller's shared pointer holds the record, which covers the
// call it is passed to.
BehaviorInfo& Rec(const InfoPtr& info) {
  if (!info) throw std::invalid_argument("the BehaviorInfo is null");
  return *info;
}

// A member the template binder cannot express: the invoker reads the frame itself.
sd::Overload RawOverload(int minArgs, int maxArgs, sd::Invoker invoke) {
  // Both limits are inclusive: Get on a tag view uses 2 and 3, since its default may be left out,
  // and Has uses 2 and 2.
  sd::Overload o;
  o.minArgs = minArgs;
  o.maxArgs = maxArgs;
  o.invoke = invoke;
  // Looks at no argument, so converting them is left to the Marshal calls in the invoker.
  o.check = [](const sd::CallFrame&) { return true; };
  return o;
}

void RawMethod(sd::ClassInfo& info, const std::string& name, int minArgs, int maxArgs, sd::Invoker invoke) {
  // The overload is appended, so those the member already has stay. The invokers passed in this
  // file capture nothing: they find their object through ThisPointer or This and their arguments
  // in the frame.
  info.MemberNamed(info.methods, name).overloads.push_back(RawOverload(minArgs, maxArgs, invoke));
}

// Builds the getter as an overload that takes exactly 0 arguments. Nothing is put in the setter
// half of the accessor. `a` is moved into the list last, after its names and its overload have
// been filled in.
void RawGetter(sd::ClassInfo& info, const std::string& name, sd::Invoker get) {
  sd::Accessor a;
  a.get.name = name;
  a.get.scriptName = info.name + "." + name;
  a.get.label = info.shortName + "." + name;
  a.get.overloads.push_back(RawOverload(0, 0, get));
  info.properties.emplace_back(name, std::move(a));
}

// `new` for classes whose C++ constructor takes what scripts cannot pass directly (raw engine pointers).
template <class T, class... A, class Make>
void CtorVia(Class<T>& cls, Make make) {
  // The invoker below captures nothing and receives its state as a const void*, so the factory is
  // wrapped in a struct that the pointer can be cast back to. The struct is local to the template,
  // which gives each combination of class, arguments and factory a Data type of its own.
  struct Data {
    Make fn;
  };
  // Goes to MakeOverload as the last argument and comes back to the invoker as `p`. It is a shared
  // pointer because the factory is still needed after CtorVia has returned.
  auto data = std::make_shared<Data>(Data{std::move(make)});
  sd::Overload o = sd::MakeOverload<A...>(
      0,
      [](sd::CallFrame& f, const void* p) {
        const Data& d = *static_cast<const Data*>(p);
        // Converts the script's arguments to A... and calls the inner lambda with them. The result
        // type is void because the new object leaves through SetConstructed and not as a return
        // value.
        sd::InvokeConverted<void, A...>(
            f,
            [&](auto&&... args) {
              std::shared_ptr<T> object = d.fn(std::forward<decltype(args)>(args)...);
              auto box = std::make_unique<sd::SharedBox>();
              // `ptr` is read from `object` before `object` is moved into `owner`; the other way
              // round it would be null. The box then carries both the raw pointer and the share
              // that keeps the object alive, with T's key to tell what the pointer refers to.
              box->ptr = object.get();
              box->typeKey = sd::TypeKey<T>();
              box->owner = std::move(object);
              f.SetConstructed(std::move(box));
            },
            std::tuple<>{}, std::index_sequence_for<A...>{});
      },
      data);
  // Tests the arguments against A... without running the factory. The snapshot classes in this
  // file pass one type each, so the count tested for them is sizeof...(A) = 1.
  o.check = [](const sd::CallFrame& f) {
    return sd::CheckArgs<A...>(f, sizeof...(A), std::index_sequence_for<A...>{});
  };
  cls.info().ctor.overloads.push_back(std::move(o));
}

// Tries the types one after another and writes the first one the value holds. A variable holding
// the int 3 fails the bool test, matches on the second line and leaves there. A value of a type
// missing from this list reaches the last line, and the script sees undefined without an error, so
// a new variable type becomes visible to scripts only with a line here.
void WriteVariable(const script::ValueOut& out, const bt::Value& v) {
  if (auto* b = v.Get<bool>()) return Marshal<bool>::To(out, *b);
  if (auto* i = v.Get<int>()) return Marshal<int>::To(out, *i);
  if (auto* f = v.Get<float>()) return Marshal<float>::To(out, *f);
  if (auto* s = v.Get<std::string>()) return Marshal<std::string>::To(out, *s);
  if (auto* v3 = v.Get<Vector3>()) return Marshal<Vector3>::To(out, *v3);
  if (auto* q = v.Get<engine::Quaternion>()) return Marshal<engine::Quaternion>::To(out, *q);
  if (auto* c = v.Get<engine::Color>()) return Marshal<engine::Color>::To(out, *c);
  if (auto* go = v.Get<GameObjectRef>()) return Marshal<GameObjectRef>::To(out, *go);
  if (auto* t = v.Get<Ref<engine::Transform>>()) return Marshal<Ref<engine::Transform>>::To(out, *t);
  if (auto* a = v.Get<Ref<HuntActor>>()) return Marshal<Ref<HuntActor>>::To(out, *a);
  out.SetUndefined();
}

// The strings are what scripts spell, written out by hand beside the enumerators. An enumerator
// can be renamed in C++ without touching scripts as long as its string stays, and a new one has no
// script name until a line is added.
void BindEnums(script::BindingTable& table) {
  Enum<HgState>(table, "HuntSim.HgState").Value("Preparing", HgState::Preparing).Value("Acting", HgState::Acting);
  Enum<EHGType>(table, "HuntSim.EHGType")
      .Value("Customers", EHGType::Customers)
      .Value("HuntGuides", EHGType::HuntGuides)
      .Value("Animals", EHGType::Animals)
      .Value("Traps", EHGType::Traps)
      .Value("None", EHGType::None);
  Enum<EHuntType>(table, "HuntSim.EHuntType")
      .Value("None", EHuntType::None)
      .Value("Normal", EHuntType::Normal)
      .Value("Bait", EHuntType::Bait)
      .Value("Trap", EHuntType::Trap)
      .Value("Tool", EHuntType::Tool)
      .Value("Horse", EHuntType::Horse)
      .Value("Dog", EHuntType::Dog)
      .Value("Plane", EHuntType::Plane)
      .Value("Car", EHuntType::Car)
      .Value("Vehicle", EHuntType::Vehicle)
      .Value("Watchtower", EHuntType::Watchtower)
      .Value("Tent", EHuntType::Tent)
      .Value("Bunker", EHuntType::Bunker)
      .Value("Building", EHuntType::Building)
      .Value("GuideHuntGround", EHuntType::GuideHuntGround)
      .Value("GuideTool", EHuntType::GuideTool)
      .Value("FakeBunker", EHuntType::FakeBunker);
  Enum<ENodeType>(table, "HuntSim.ENodeType")
      .Value("UpgradeNode", ENodeType::UpgradeNode)
      .Value("PointsNode", ENodeType::PointsNode)
      .Value("Actor", ENodeType::Actor)
      .Value("World", ENodeType::World);
  // A snapshot tells its kind through the ESnapType property bound in BindSnapshots, and scripts
  // compare that with these names.
  Enum<ESnapType>(table, "HuntSim.ESnapType")
      .Value("Destroy", ESnapType::Destroy)
      .Value("Position", ESnapType::Position)
      .Value("Animator", ESnapType::Animator)
      .Value("NavMove", ESnapType::NavMove)
      .Value("SplineMove", ESnapType::SplineMove);
  // What TSAction.Status holds.
  Enum<bt::TaskStatus>(table, "bt.TaskStatus")
      .Value("Inactive", bt::TaskStatus::Inactive)
      .Value("Failure", bt::TaskStatus::Failure)
      .Value("Success", bt::TaskStatus::Success)
      .Value("Running", bt::TaskStatus::Running);
}

void BindRecord(script::BindingTable& table) {
  // Scripts see the name TagBoard, but the class behind it is TagView, which is why the invokers
  // ask ThisPointer for TagView's key. No constructor is bound here; a view is obtained by reading
  // BehaviorInfo.tags.
  Class<TagView> tags(table, "HuntSim.TagBoard", ByRef);
  // Has(slot, key): whether the tag exists, without creating it.
  RawMethod(tags.info(), "Has", 2, 2, [](sd::CallFrame& f, const void*) {
    auto& self = *static_cast<TagView*>(f.ThisPointer(sd::TypeKey<TagView>()));
    const std::string slot = Marshal<std::string>::From(f.Arg(0));
    const std::string key = Marshal<std::string>::From(f.Arg(1));
    WithSlot(slot, [&]<class T>(std::type_identity<T>) {
      bool has = false;
      // A tag can be absent in three ways: no board yet, a slot never used, or a key missing from
      // its slot. The first two must be ruled out before `find`, as there is no map to search.
      // Slot() returns the optional without filling it, so asking leaves the board as it was.
      if (TagBoard* board = self.info->tags.get()) {
        const auto& map = board->Slot<T>();
        has = map && map->find(key) != map->end();
      }
      f.Result().SetBool(has);
    });
  });
  // Get(slot, key): the value, undefined when absent. Get(slot, key, def): GetTag, which stores def when absent.
  RawMethod(tags.info(), "Get", 2, 3, [](sd::CallFrame& f, const void*) {
    auto& self = *static_cast<TagView*>(f.ThisPointer(sd::TypeKey<TagView>()));
    const std::string slot = Marshal<std::string>::From(f.Arg(0));
    const std::string key = Marshal<std::string>::From(f.Arg(1));
    WithSlot(slot, [&]<class T>(std::type_identity<T>) {
      BehaviorInfo& info = *self.info;
      // An explicit undefined counts as no default and creates nothing. On a new record,
      // Get("int", "hp", 5) stores and returns 5, and a later Get("int", "hp", 9) also returns 5,
      // since the tag now exists. Get("float", "hp") is undefined even then, because float tags
      // live in a map of their own.
      if (f.Argc() >= 3 && !f.Arg(2).IsUndefined()) {
        // The default is converted to T before the lookup starts, so it has to be convertible even
        // when the tag exists and the default goes unused.
        Marshal<T>::To(f.Result(), info.GetTag<T>(key, Marshal<T>::From(f.Arg(2))));
        return;
      }
      // Two levels have to be tested: `map` is null when the record has no board, and `*map` is
      // empty when the board has had no tag of this type. In both cases the script gets undefined
      // and the record stays unchanged.
      const auto* map = info.tags ? &info.tags->Slot<T>() : nullptr;
      if (map && *map) {
        auto it = (*map)->find(key);
        if (it != (*map)->end()) return Marshal<T>::To(f.Result(), it->second);
      }
      f.Result().SetUndefined();
    });
  });
  RawMethod(tags.info(), "Set", 3, 3, [](sd::CallFrame& f, const void*) {
    auto& self = *static_cast<TagView*>(f.ThisPointer(sd::TypeKey<TagView>()));
    const std::string slot = Marshal<std::string>::From(f.Arg(0));
    const std::string key = Marshal<std::string>::From(f.Arg(1));
    // The value can be converted only here, once the slot name has settled T; for an unknown name
    // WithSlot throws and the value is not read. SetTag makes the board, the slot and the entry as
    // needed and overwrites a value already there.
    WithSlot(slot, [&]<class T>(std::type_identity<T>) { self.info->SetTag<T>(key, Marshal<T>::From(f.Arg(2))); });
  });

  Class<BehaviorInfo> info(table, "HuntSim.BehaviorInfo", ByRef);
  // `tags` is a unique_ptr, which has one owner and cannot be shared with a wrapper, so it is left
  // out of this list and gets the raw getter below. The callbacks are bound as the record's own
  // fields: a SubFinish or TotalFinish assigned by a script is the one OnFinish calls.
  info.Ctor<>()
      .Field("player", &BehaviorInfo::player)
      .Field("actorType", &BehaviorInfo::actorType)
      .Field("behaviorTypePreparing", &BehaviorInfo::behaviorTypePreparing)
      .Field("behaviorTypeActing", &BehaviorInfo::behaviorTypeActing)
      .Field("behaviorPreparing", &BehaviorInfo::behaviorPreparing)
      .Field("behaviorActing", &BehaviorInfo::behaviorActing)
      .Field("HuntGroundId", &BehaviorInfo::HuntGroundId)
      .Field("AttributeId", &BehaviorInfo::AttributeId)
      .Field("UID", &BehaviorInfo::UID)
      .Field("ExtraDisc", &BehaviorInfo::ExtraDisc)
      .Field("CompletedResult", &BehaviorInfo::CompletedResult)
      .Field("TotalFinish", &BehaviorInfo::TotalFinish)
      .Field("SubFinish", &BehaviorInfo::SubFinish)
      .Field("isFree", &BehaviorInfo::isFree)
      .Method("OnFinish", &BehaviorInfo::OnFinish);
  // The view shares the record, so it stays valid however long the script keeps it.
  RawGetter(info.info(), "tags", [](sd::CallFrame& f, const void*) {
    // ThisPointer would give a bare pointer, while the view needs a share in the record to outlast
    // this call. A null answer means that no shared BehaviorInfo stands behind the receiver, and
    // the script gets a TypeError for it.
    std::shared_ptr<void> self = f.This().UnwrapShared(sd::TypeKey<BehaviorInfo>());
    if (!self) throw script::TypeError("the receiver is not HuntSim.BehaviorInfo");
    // A new view is made on each read, so two reads of `tags` are two objects over one record: a
    // tag set through one is found through the other.
    auto view = std::make_shared<TagView>(TagView{std::static_pointer_cast<BehaviorInfo>(self)});
    Marshal<std::shared_ptr<TagView>>::To(f.Result(), view);
  });

  // These functions take the record as their first argument and pass it through Rec, so a null
  // record raises std::invalid_argument before a tag is touched. They work on the same maps as the
  // tag view: after SetTagInt(b, "n", 2), Get("int", "n") on the record's tags returns 2.
  Class<BehaviorInfoHelper>(table, "HuntSim.BehaviorInfoHelper", ByRef)
      .Function("SetTagString",
                [](const InfoPtr& b, const std::string& key, const std::string& val) {
                  BehaviorInfoHelper::SetTagString(Rec(b), key, val);
                })
      .Function("SetTagInt",
                [](const InfoPtr& b, const std::string& key, int val) { BehaviorInfoHelper::SetTagInt(Rec(b), key, val); })
      .Function("SetTagBool",
                [](const InfoPtr& b, const std::string& key, bool val) {
                  BehaviorInfoHelper::SetTagBool(Rec(b), key, val);
                })
      .Function("SetTagFloat",
                [](const InfoPtr& b, const std::string& key, float val) {
                  BehaviorInfoHelper::SetTagFloat(Rec(b), key, val);
                })
      .Function("SetTagGameObject",
                [](const InfoPtr& b, const std::string& key, GameObjectRef val) {
                  // A null or destroyed object gives a null pointer here, and the tag is written
                  // all the same: its handle reads null, while Has("object", key) answers true.
                  BehaviorInfoHelper::SetTagGameObject(Rec(b), key, val.Get());
                })
      .Function("SetTagAction",
                [](const InfoPtr& b, const std::string& key, TagAction val) {
                  BehaviorInfoHelper::SetTagAction(Rec(b), key, val);
                })
      .Function("SetTagVector3",
                [](const InfoPtr& b, const std::string& key, Vector3 val) {
                  BehaviorInfoHelper::SetTagVector3(Rec(b), key, val);
                })
      .Function("SetTagArrInt",
                [](const InfoPtr& b, const std::vector<std::string>& keys, const std::vector<int>& vals) {
                  // Values beyond the last key are ignored: the key "a" with the values 4 and 5
                  // stores a = 4 and nothing else. The float and string versions share this loop.
                  BehaviorInfoHelper::SetTagArrInt(Rec(b), keys, vals);
                })
      .Function("SetTagArrFloat",
                [](const InfoPtr& b, const std::vector<std::string>& keys, const std::vector<float>& vals) {
                  BehaviorInfoHelper::SetTagArrFloat(Rec(b), keys, vals);
                })
      .Function("SetTagArrString",
                [](const InfoPtr& b, const std::vector<std::string>& keys, const std::vector<std::string>& vals) {
                  BehaviorInfoHelper::SetTagArrString(Rec(b), keys, vals);
                })
      .Function("GetTagString",
                [](const InfoPtr& b, const std::string& key, const std::string& defVal) {
                  return BehaviorInfoHelper::GetTagString(Rec(b), key, defVal);
                })
      .Function("GetTagInt",
                [](const InfoPtr& b, const std::string& key, int defVal) {
                  return BehaviorInfoHelper::GetTagInt(Rec(b), key, defVal);
                })
      .Function("GetTagGameObject",
                [](const InfoPtr& b, const std::string& key, GameObjectRef defVal) {
                  // The helper answers with a raw pointer. It is put in a handle again, so a
                  // script that keeps the result past the object's destruction reads null and
                  // holds no dangling pointer.
                  return GameObjectRef(BehaviorInfoHelper::GetTagGameObject(Rec(b), key, defVal.Get()));
                })
      .Function("CallTagAction",
                [](const InfoPtr& b, const std::string& key) { BehaviorInfoHelper::CallTagAction(Rec(b), key); });

  // These look like plain questions, but they read their counters with GetTag, so the first call
  // leaves tags behind. On a new record HaveItem(b, "Bait") creates the int tags "ItemBaitAmount"
  // = -1 and "ItemBaitUsed" = 0 and answers false. A later Get("int", "ItemBaitAmount", 3) then
  // returns -1 and not 3.
  Class<CustomerBehaviorInfoHelper>(table, "HuntSim.CustomerBehaviorInfoHelper", ByRef)
      .Function("HaveWeaponBullet",
                [](const InfoPtr& b) { return CustomerBehaviorInfoHelper::HaveWeaponBullet(Rec(b)); })
      .Function("HaveItem",
                [](const InfoPtr& b, const std::string& itemType) {
                  return CustomerBehaviorInfoHelper::HaveItem(Rec(b), itemType);
                })
      .Function("HaveWeaponBulletOrItemBullet",
                [](const InfoPtr& b) { return CustomerBehaviorInfoHelper::HaveWeaponBulletOrItemBullet(Rec(b)); });
}

void BindRuntime(script::BindingTable& table) {
  // Bound ByValue: a reference is a handle and a run id, so a copy stands for the same run. Calls
  // go through BehaviorRef and not straight to the Behavior, which keeps a script with an old
  // reference from ending a later run of the reused object. ForceFinish has two C++ overloads, and
  // the lambdas pick one by whether a callback is passed.
  Class<BehaviorRef>(table, "HuntSim.BehaviorRef", ByValue)
      .Ctor<>()
      .Method("Get", [](const BehaviorRef& self) { return Ref<Behavior>(self.Get()); })
      .Method("IsFinished", &BehaviorRef::IsFinished)
      .Method("Finish", &BehaviorRef::Finish, Defaults(false))
      .Method("Cancel", &BehaviorRef::Cancel, Defaults(true))
      .Method("ForceFinish", [](const BehaviorRef& self) { self.ForceFinish(); })
      .Method("ForceFinish",
              [](const BehaviorRef& self, Delegate<void()> onInterrupt) {
                // The std::function made here is set even when the script passed no function, so
                // the test for an unset delegate has to sit inside it. The delegate is captured by
                // value and lives as long as the std::function does.
                self.ForceFinish([onInterrupt] {
                  if (onInterrupt.IsSet()) onInterrupt();
                });
              })
      .Method("Restart", &BehaviorRef::Restart, Defaults(true));

  // Instance has a getter that runs on each read, so a script sees what BTManager::Instance()
  // answers at that moment, wrapped in a handle.
  Class<BTManager>(table, "HuntSim.BTManager", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return Ref<BTManager>(BTManager::Instance()); })
      .Field("BehaviorTypes", &BTManager::BehaviorTypes)
      .Method("InitNodes", &BTManager::InitNodes)
      .Method("InitBehaviorItems", &BTManager::InitBehaviorItems)
      .Method("StartHg2Behavior", &BTManager::StartHg2Behavior)
      .Method("RecycleHg2Behavior", &BTManager::RecycleHg2Behavior)
      .Method("StopBehavior", &BTManager::StopBehavior);

  // manualRecycle has a getter and no setter here, so scripts can see the pooling mode but not
  // switch it. The mode counts when CreateBehavior makes a new Behavior, since that is when the
  // pool is passed to Init or withheld.
  Class<BehaviorNode>(table, "HuntSim.BehaviorNode", Handle)
      .Base<engine::Component>()
      .Field("BehaviorType", &BehaviorNode::BehaviorType)
      .StaticProperty("manualRecycle", [] { return BehaviorNode::manualRecycle; })
      .Method("StopBehavior", &BehaviorNode::StopBehavior);

  // A loaded tree asset, as the behaviours name it; read-only for the scripts.
  Class<bt::TreeAsset>(table, "bt.TreeAsset", ByRef)
      .Property("Name", [](const bt::TreeAsset& self) { return self.Name(); })
      .Property("Path", [](const bt::TreeAsset& self) { return self.Path(); });

  // ReInit goes through a lambda because the C++ method has a second parameter, the callback told
  // of the starting run; from a script it stays null. ExternalBehavior casts const away to fit the
  // wrapper's type, and bt.TreeAsset keeps the tree read-only by offering getters alone. Parent
  // can be assigned, and IsSubBehavior only asks whether Parent is set, so assigning it changes
  // that answer as well.
  Class<Behavior>(table, "HuntSim.Behavior", Handle)
      .Base<engine::Component>()
      .Property(
          "Parent", [](const Behavior& self) { return self.Parent; },
          [](Behavior& self, Ref<Behavior> parent) { self.Parent = std::move(parent); })
      .Property("Root", [](Behavior& self) { return Ref<Behavior>(self.Root()); })
      .Property("IsSubBehavior", &Behavior::IsSubBehavior)
      .Property("IsFinished", &Behavior::IsFinished)
      .Property("Info", [](const Behavior& self) { return self.Info(); })
      .Property("ExternalBehavior",
                [](const Behavior& self) { return std::const_pointer_cast<bt::TreeAsset>(self.ExternalBehavior()); })
      .Property(
          "SnapshotAgent", [](const Behavior& self) { return self.SnapshotAgent; },
          [](Behavior& self, std::shared_ptr<SnapshotAgent> agent) { self.SnapshotAgent = std::move(agent); })
      .StaticField("behavRecycleCount", &Behavior::behavRecycleCount)
      .Method("ReInit", [](Behavior& self, InfoPtr info) { self.ReInit(std::move(info)); })
      .Method("SubReInit", &Behavior::SubReInit)
      .Method("RecycleName", &Behavior::RecycleName)
      .Method("Finish", &Behavior::Finish, Defaults(false))
      .Method("Cancel", &Behavior::Cancel, Defaults(true))
      .Method("ForceFinish", [](Behavior& self) { self.ForceFinish(); })
      .Method("ForceFinish",
              [](Behavior& self, Delegate<void()> onInterrupt) {
                // Wrapped as for BehaviorRef, but called on the object itself: no run id is
                // compared, so the call goes to whatever run the behaviour has now.
                self.ForceFinish([onInterrupt] {
                  if (onInterrupt.IsSet()) onInterrupt();
                });
              })
      .Method("Restart", &Behavior::Restart, Defaults(true))
      .Method("Record",
              [](Behavior& self, GameObjectRef go, std::shared_ptr<SnapshotBase> snapshot) {
                // Null is refused before the behaviour sees it, so the error names the script call
                // that passed it.
                if (!snapshot) throw std::invalid_argument("Record: the snapshot is null");
                self.Record(go.Get(), snapshot);
              })
      .Method("Revert", &Behavior::Revert)
      .Method("ClearRecord", &Behavior::ClearRecord);
}

void BindActors(script::BindingTable& table) {
  // The common base of the actor classes: Carrier, HunterActor, HuntTrap, HuntDog and AnimalActor,
  // among others, name it with Base and so need not bind `behavior`, InterruptBehavior and the
  // rest again. CreateBehavior sets `behavior` before a run's first tick, so a script reading it
  // during that tick finds the run just started.
  Class<HuntActor>(table, "HuntSim.HuntActor", Handle)
      .Base<engine::Component>()
      .Field("behavior", &HuntActor::behavior)
      .Field("circleFinishInfo", &HuntActor::circleFinishInfo)
      .Field("DebugInfo", &HuntActor::DebugInfo)
      .Property("IsActive", &HuntActor::IsActive)
      .Method("OnAddToHuntGround", &HuntActor::OnAddToHuntGround)
      .Method("OnRemoveFromHuntGround", &HuntActor::OnRemoveFromHuntGround)
      .Method("InterruptBehavior", &HuntActor::InterruptBehavior)
      .Method("Action", &HuntActor::Action)
      .Method("UpdateNeeded", &HuntActor::UpdateNeeded)
      .Method("OnAwake", &HuntActor::OnAwake)
      .Method("OnStart", &HuntActor::OnStart)
      .Method("OnUpdate", &HuntActor::OnUpdate);

  Class<Carrier>(table, "HuntSim.Carrier", Handle).Base<HuntActor>().Method("Hide", &Carrier::Hide);
  // This class and FakeFishActor bind no members of their own; scripts use them through what
  // HuntActor publishes.
  Class<AnimalDropedObj>(table, "HuntSim.AnimalDropedObj", Handle).Base<HuntActor>();
  Class<FakeFishActor>(table, "HuntSim.FakeFishActor", Handle).Base<HuntActor>();

  Class<HuntableObjectEventDispatcher>(table, "HuntSim.HuntableObjectEventDispatcher", Handle)
      .Base<engine::Component>()
      .Function("Register",
                [](Ref<HuntActor> obj) {
                  // The handle of a destroyed actor reads null, so without this test Register
                  // would be given a null pointer.
                  if (!obj) throw std::invalid_argument("Register: the actor is null or destroyed");
                  HuntableObjectEventDispatcher::Register(obj.Get());
                })
      .Function("Unregister", [](Ref<HuntActor> obj) { HuntableObjectEventDispatcher::Unregister(obj.Get()); });

  Class<HumanAnimatorEvent>(table, "HuntSim.HumanAnimatorEvent", Handle)
      .Base<engine::Component>()
      .Method("Shot", &HumanAnimatorEvent::Shot)
      .Method("AddShotEvent", &HumanAnimatorEvent::AddShotEvent)
      .Method("RemoveShotEvent", &HumanAnimatorEvent::RemoveShotEvent)
      .Method("RemoveAllShotEvent", &HumanAnimatorEvent::RemoveAllShotEvent);
}

// Script functions arrive as delegates; a throwing one is logged by the delegate and counts as false.
void BindHuntGround(script::BindingTable& table) {
  using R = HuntGroundRegistry;
  // These are static functions, called on the class and not on an instance. FindBehavoirInfo and
  // ProcessBehavoirInfos take a script function, which a lambda adapts to the callable passed to
  // the registry; their ground state may be left out and is then Acting. The spelling "Behavoir"
  // is part of the names scripts have to use.
  Class<R>(table, "HuntSim.HuntGroundRegistry", Handle)
      .Base<engine::Component>()
      .Function("ActionHuntGround", &R::ActionHuntGround)
      .Function("AddActorToHuntGroundAndStartBehavior", &R::AddActorToHuntGroundAndStartBehavior)
      .Function("AddActorToHuntGroundNoStartBehavior", &R::AddActorToHuntGroundNoStartBehavior)
      .Function("ChangeGoldAllAliveAnimals", &R::ChangeGoldAllAliveAnimals)
      .Function("CheckHuntGroundState", &R::CheckHuntGroundState)
      .Function(
          "FindBehavoirInfo",
          [](int hgId, Delegate<bool(InfoPtr)> chk, HgState hgState) {
            // `chk` is captured by reference and lives in this lambda's frame, so the adapter is
            // valid only while FindBehavoirInfo runs and must not be stored by it.
            return R::FindBehavoirInfo(hgId, [&chk](const InfoPtr& b) { return chk(b); }, hgState);
          },
          Defaults(HgState::Acting))
      .Function("GetHgState", &R::GetHgState)
      .Function("MoveActorFromActingToPreparing", &R::MoveActorFromActingToPreparing)
      .Function(
          "ProcessBehavoirInfos",
          [](int hgId, Delegate<void(InfoPtr)> proc, HgState hgState) {
            // As in the search above, the adapter refers to `proc` in this frame, so
            // ProcessBehavoirInfos has to be done with it when it returns.
            R::ProcessBehavoirInfos(hgId, [&proc](const InfoPtr& b) { proc(b); }, hgState);
          },
          Defaults(HgState::Acting))
      .Function("RemoveActorByUidFromHuntGround", &R::RemoveActorByUidFromHuntGround)
      .Function("RunAnimalPrepareBehavior", &R::RunAnimalPrepareBehavior)
      .Function("SetHgState", &R::SetHgState);
}

void BindTuning(script::BindingTable& table) {
  // StaticField is given the variable's address, so scripts and C++ look at one value and not at
  // copies. HaveWeaponBullet reads _UnlimitedBullet directly and does not call UnlimitedBullet(),
  // so the field is what decides there. _ExtraHitRate likewise stands beside ExtraHitRate and
  // SetExtraHitRate: using the field runs neither function.
  Class<HuntTuning>(table, "HuntSim.HuntTuning", ByRef)
      .StaticField("HuntGroundSpeedMul", &HuntTuning::HuntGroundSpeedMul)
      .StaticField("_UnlimitedBullet", &HuntTuning::_UnlimitedBullet)
      .StaticField("_ExtraHitRate", &HuntTuning::_ExtraHitRate)
      .StaticField("_CheckShitTime", &HuntTuning::_CheckShitTime)
      .StaticField("_IsHospitalUnlocked", &HuntTuning::_IsHospitalUnlocked)
      .StaticField("MassacreShotRange", &HuntTuning::MassacreShotRange)
      .StaticField("GetBossPrepareProgress", &HuntTuning::GetBossPrepareProgress)
      .StaticField("GetBossPrepareDuration", &HuntTuning::GetBossPrepareDuration)
      .StaticField("GetBossPrepareWaited", &HuntTuning::GetBossPrepareWaited)
      .StaticField("HuntBossHurtRecord", &HuntTuning::HuntBossHurtRecord)
      .StaticField("HuntBossDeathRecord", &HuntTuning::HuntBossDeathRecord)
      .StaticField("CustomerHuntBaseSpeed", &HuntTuning::CustomerHuntBaseSpeed)
      .StaticField("CustomerPickUpBodyBaseSpeed", &HuntTuning::CustomerPickUpBodyBaseSpeed)
      .StaticField("AnimalHuntBaseSpeed", &HuntTuning::AnimalHuntBaseSpeed)
      .StaticField("AnimalWalkBaseSpeed", &HuntTuning::AnimalWalkBaseSpeed)
      .StaticField("GetBossDeadCelebrateWaitTime", &HuntTuning::GetBossDeadCelebrateWaitTime)
      .Function("GetHuntGroundSpeedMul", &HuntTuning::GetHuntGroundSpeedMul)
      .Function("SetHuntGroundSpeedMul", &HuntTuning::SetHuntGroundSpeedMul)
      .Function("UnlimitedBullet", &HuntTuning::UnlimitedBullet)
      .Function("SetUnlimitedBullet", &HuntTuning::SetUnlimitedBullet)
      .Function("ExtraHitRate", &HuntTuning::ExtraHitRate)
      .Function("SetExtraHitRate", &HuntTuning::SetExtraHitRate)
      .Function("CheckShitTime", &HuntTuning::CheckShitTime)
      .Function("GetWeaponAimDuration", &HuntTuning::GetWeaponAimDuration)
      .Function("GetWeaponAttackRange", &HuntTuning::GetWeaponAttackRange)
      .Function("GetGrenadeAttackRange", &HuntTuning::GetGrenadeAttackRange)
      .Function("GetWeaponHitRate", &HuntTuning::GetWeaponHitRate);

  // OnAnimalDead is static: there is one for the whole program and not one per animal.
  Class<AnimalDeathEvents>(table, "HuntSim.AnimalDeathEvents", ByRef)
      .StaticField("OnAnimalDead", &AnimalDeathEvents::OnAnimalDead);
}

void BindSnapshots(script::BindingTable& table) {
  // Bound without a constructor: scripts create one of the classes below and pass it where a
  // SnapshotBase is asked for, as in Behavior.Record or SnapshotAgent.TakeSnapshot. Revert, Record
  // and ESnapType are published once here and reached through Base.
  Class<SnapshotBase>(table, "HuntSim.SnapshotBase", ByRef)
      .Property("ESnapType", &SnapshotBase::ESnapType)
      .Method("Revert", &SnapshotBase::Revert)
      .Method("Record", &SnapshotBase::Record);

  Class<DestroySnapshot> destroy(table, "HuntSim.DestroySnapshot", ByRef);
  destroy.Base<SnapshotBase>().Field("_go", &DestroySnapshot::_go);
  // The factory unwraps the script's handle with Get() to obtain the raw pointer that the C++
  // constructor is given. An empty or destroyed handle becomes a null pointer at this step.
  // make_shared provides the share that CtorVia then puts in the script's box.
  CtorVia<DestroySnapshot, GameObjectRef>(destroy,
                                          [](GameObjectRef go) { return std::make_shared<DestroySnapshot>(go.Get()); });

  Class<ActiveSnapshot> active(table, "HuntSim.ActiveSnapshot", ByRef);
  active.Base<SnapshotBase>().Field("_go", &ActiveSnapshot::_go).Field("isActive", &ActiveSnapshot::isActive);
  CtorVia<ActiveSnapshot, GameObjectRef>(active,
                                         [](GameObjectRef go) { return std::make_shared<ActiveSnapshot>(go.Get()); });

  Class<PositionSnapshot> position(table, "HuntSim.PositionSnapshot", ByRef);
  position.Base<SnapshotBase>()
      .Field("_go", &PositionSnapshot::_go)
      .Field("_position", &PositionSnapshot::_position);
  CtorVia<PositionSnapshot, GameObjectRef>(
      position, [](GameObjectRef go) { return std::make_shared<PositionSnapshot>(go.Get()); });

  Class<AnimatorSnapshot> animator(table, "HuntSim.AnimatorSnapshot", ByRef);
  animator.Base<SnapshotBase>()
      .Field("_animator", &AnimatorSnapshot::_animator)
      .Field("_animNameHash", &AnimatorSnapshot::_animNameHash)
      .Field("_speed", &AnimatorSnapshot::_speed);
  // The type after the class is what a script must pass: here the Animator component itself and
  // not the game object that carries it. The two snapshots below want a MoveAgent and a SplineMove
  // in the same way.
  CtorVia<AnimatorSnapshot, Ref<engine::Animator>>(
      animator, [](Ref<engine::Animator> a) { return std::make_shared<AnimatorSnapshot>(a.Get()); });

  Class<NavMoveSnapshot> nav(table, "HuntSim.NavMoveSnapshot", ByRef);
  nav.Base<SnapshotBase>().Field("_navMove", &NavMoveSnapshot::_navMove);
  CtorVia<NavMoveSnapshot, Ref<MoveAgent>>(
      nav, [](Ref<MoveAgent> m) { return std::make_shared<NavMoveSnapshot>(m.Get()); });

  Class<SplineMoveSnapshot> spline(table, "HuntSim.SplineMoveSnapshot", ByRef);
  spline.Base<SnapshotBase>().Field("_splineMove", &SplineMoveSnapshot::_splineMove);
  CtorVia<SplineMoveSnapshot, Ref<pkg::SplineMove>>(
      spline, [](Ref<pkg::SplineMove> s) { return std::make_shared<SplineMoveSnapshot>(s.Get()); });

  Class<SnapshotAgent>(table, "HuntSim.SnapshotAgent", ByRef)
      .Ctor<>()
      .Method("TakeSnapshot",
              [](SnapshotAgent& self, GameObjectRef go, std::shared_ptr<SnapshotBase> snapshot) {
                // TakeSnapshot and NeedRecord treat a null snapshot differently: recording it
                // throws, while asking whether it needs recording has the plain answer false.
                if (!snapshot) throw std::invalid_argument("TakeSnapshot: the snapshot is null");
                self.TakeSnapshot(go.Get(), snapshot);
              })
      .Method("NeedRecord",
              [](const SnapshotAgent& self, GameObjectRef go, std::shared_ptr<SnapshotBase> snapshot) {
                // The null test has to come first: NeedRecord takes a reference, and && stops
                // before `*snapshot` is evaluated when the pointer is null.
                return snapshot != nullptr && self.NeedRecord(go.Get(), *snapshot);
              })
      .Method("RevertSnapshot", &SnapshotAgent::RevertSnapshot)
      .Method("ClearSnapshot", &SnapshotAgent::ClearSnapshot);
}

void BindScriptTask(script::BindingTable& table) {
  Class<TSAction> task(table, "HuntSim.TSAction", ByRef);
  // Reached only through the bridge's TsScriptAction: the task belongs to its tree, so the wrapper watches
  // the task's life and throws once the tree is gone.
  task.info().fromRaw = [](void* p) -> sd::Box* {
    // Allocated with new and returned as a raw pointer, so whoever calls fromRaw takes the box
    // over.
    auto* box = new sd::WeakBox();
    box->ptr = p;
    box->typeKey = sd::TypeKey<TSAction>();
    // Life() is called on the task itself, so `p` must point at a living TSAction at this moment.
    // It must also have been a TSAction* when it became a void*, because the cast back checks
    // nothing. From then on the box can use `life` to tell whether `ptr` is still good.
    box->life = static_cast<TSAction*>(p)->Life();
    return box;
  };
  // ScriptName is held in a wrapper with Get and Set, so it is published as a property of plain
  // strings. Behavior and BehaviorNode are methods in C++ but properties here, read without
  // parentheses, while GetActor and its neighbours stay methods. The object lookups give results
  // that the lambdas put in handles, which read null once the object is gone.
  task.Property(
          "ScriptName", [](const TSAction& self) { return self.ScriptName.Get(); },
          [](TSAction& self, std::string name) { self.ScriptName.Set(std::move(name)); })
      .Field("UpdateAction", &TSAction::UpdateAction)
      .Field("Status", &TSAction::Status)
      .Method("OnStart", &TSAction::OnStart)
      .Method("OnUpdate", &TSAction::OnUpdate)
      .Property("Behavior", [](TSAction& self) { return Ref<Behavior>(self.Behavior()); })
      .Property("BehaviorNode", [](TSAction& self) { return Ref<BehaviorNode>(self.BehaviorNode()); })
      .Method("ForceFinish", &TSAction::ForceFinish)
      .Method("GetObject",
              [](TSAction& self, ENodeType type, const std::string& param) {
                // GetObject takes an ObjectParam in C++. A script passes its two parts, and they
                // are put together here in a local that lasts for this call only.
                ObjectParam p;
                p.Type = type;
                p.Param.Set(param);
                return GameObjectRef(self.GetObject(p));
              })
      .Method("GetObjectNode",
              [](TSAction& self, ENodeType type, const std::string& para) {
                return GameObjectRef(self.GetObjectNode(type, para));
              })
      .Method("GetWorldObject",
              [](TSAction& self, const std::string& param) { return GameObjectRef(self.GetWorldObject(param)); })
      .Method("GetActor", [](TSAction& self) { return GameObjectRef(self.GetActor()); })
      .Method("GetUpgradeNode", [](TSAction& self) { return GameObjectRef(self.GetUpgradeNode()); })
      .Method("GetPointsNode", [](TSAction& self) { return GameObjectRef(self.GetPointsNode()); });
  // GetVariable(name): the variable's value in its script form; undefined when absent or of another type.
  RawMethod(task.info(), "GetVariable", 1, 1, [](sd::CallFrame& f, const void*) {
    auto& self = *static_cast<TSAction*>(f.ThisPointer(sd::TypeKey<TSAction>()));
    // Bound raw because a method bound through the template has one return type, while the type of
    // a tree variable is known only when it is read: one name may give a number and another a
    // vector. WriteVariable chooses the script form from what the value holds.
    WriteVariable(f.Result(), self.GetVariable(Marshal<std::string>::From(f.Arg(0))));
  });
}

void BindHunters(script::BindingTable& table) {
  // The strings follow the C++ spelling, so scripts write Shotting here and Forword in the next
  // enum.
  Enum<EHunterState>(table, "HuntSim.EHunterState")
      .Value("None", EHunterState::None)
      .Value("HuntFor", EHunterState::HuntFor)
      .Value("Shotting", EHunterState::Shotting)
      .Value("Hurt", EHunterState::Hurt)
      .Value("FollowUp", EHunterState::FollowUp)
      .Value("MovetoVehicle", EHunterState::MovetoVehicle)
      .Value("VehicleBack", EHunterState::VehicleBack)
      .Value("RunAway", EHunterState::RunAway)
      .Value("AnimalDead", EHunterState::AnimalDead);
  Enum<HuntDirection>(table, "HuntSim.HuntDirection")
      .Value("Forword", HuntDirection::Forword)
      .Value("Left", HuntDirection::Left)
      .Value("Right", HuntDirection::Right);
  Enum<FishState>(table, "HuntSim.FishState")
      .Value("SwimStraight", FishState::SwimStraight)
      .Value("SwimTurn", FishState::SwimTurn)
      .Value("SwimRun", FishState::SwimRun);

  using H = HunterActor;
  // Names that differ only in the case of their first letter are different members: `aimAnimation`
  // is the stored field, while `AimAnimation` calls the C++ method on each read. Some names
  // beginning with Get are properties, so a script writes hunter.GetHuntRange without parentheses;
  // GetEscapePosition, GetHuntDirection and GetFightValue are methods and need them. Writing
  // Target or HunterState runs SetTarget or SetHunterState, and assigning null to Target hands
  // SetTarget a null pointer.
  Class<H>(table, "HuntSim.HunterActor", Handle)
      .Base<HuntActor>()
      .Field("aimAnimation", &H::aimAnimation)
      .Field("shotAnimation", &H::shotAnimation)
      .Field("reloadingAnimation", &H::reloadingAnimation)
      .Field("finder", &H::finder)
      .Field("HuntEndTotalMinute", &H::HuntEndTotalMinute)
      .Field("OnAnimalClashed", &H::OnAnimalClashed)
      .Field("weaponHandPath", &H::weaponHandPath)
      .Field("weaponBackPath", &H::weaponBackPath)
      .Field("HuntGroundId", &H::HuntGroundId)
      .Field("AttributeId", &H::AttributeId)
      .Field("WeaponId", &H::WeaponId)
      .Field("CurBehaviorTime", &H::CurBehaviorTime)
      .Field("eHuntType", &H::eHuntType)
      .Field("debugTargetName", &H::debugTargetName)
      .Field("debugHuntType", &H::debugHuntType)
      .Field("PlayWeaponEffect", &H::PlayWeaponEffect)
      .Field("circleParam", &H::circleParam)
      .Field("OnSetHandWeaponActive", &H::OnSetHandWeaponActive)
      .Field("OnSetBackWeaponActive", &H::OnSetBackWeaponActive)
      .Field("aimPos", &H::aimPos)
      .Field("huntDirection", &H::huntDirection)
      .Field("lastFindAnimalTime", &H::lastFindAnimalTime)
      .Field("enterHuntGoundTime", &H::enterHuntGoundTime)
      .Field("preferPos", &H::preferPos)
      .Field("FightValue", &H::FightValue)
      .Field("TryShowFaintDialog", &H::TryShowFaintDialog)
      .Field("closeCircleAction", &H::closeCircleAction)
      .Property("GetHuntRange", &H::GetHuntRange)
      .Property("GetHunterSpeed", &H::GetHunterSpeed)
      .Property("GetVehicleSpeed", &H::GetVehicleSpeed)
      .Property("AimTime", &H::AimTime)
      .Property("HuntRange", &H::HuntRange)
      .Property("HuntRangInHorse", &H::HuntRangInHorse)
      .Property("HuntRangeInPlane", &H::HuntRangeInPlane)
      .Property("HuntRangeInCar", &H::HuntRangeInCar)
      .Property("HuntRangeInWatchtower", &H::HuntRangeInWatchtower)
      .Property("HuntRangeInTent", &H::HuntRangeInTent)
      .Property("HunterSpeed", &H::HunterSpeed)
      .Property("HunterSpeedInHorse", &H::HunterSpeedInHorse)
      .Property("HunterSpeedInPlane", &H::HunterSpeedInPlane)
      .Property("HunterSpeedInCar", &H::HunterSpeedInCar)
      .Property("ChaseRange", &H::ChaseRange)
      .Property("GetHunterGunSpeed", &H::GetHunterGunSpeed)
      .Property("GetMoveAnimationSpeed", &H::GetMoveAnimationSpeed)
      .Property("ChaseAnimalSpeed", &H::ChaseAnimalSpeed)
      .Property("PickAnimalSpeed", &H::PickAnimalSpeed)
      .Property("EscapeSpeed", &H::EscapeSpeed)
      .Property("PickTime", &H::PickTime)
      .Property("BandageTime", &H::BandageTime)
      .Property("DizzTime", &H::DizzTime)
      .Property("AimAnimation", [](H& self) { return self.AimAnimation(); })
      .Property("ShotAnimation", [](H& self) { return self.ShotAnimation(); })
      .Property("ReloadingAnimation", [](H& self) { return self.ReloadingAnimation(); })
      .Property("HorseTimeOut", &H::HorseTimeOut)
      .Property("Finder", [](H& self) { return Ref<NavPathFinder>(self.Finder()); })
      .Property("ShotLine", [](H& self) { return Ref<engine::Transform>(self.ShotLine()); })
      .Property("StimulantTrail", [](H& self) { return GameObjectRef(self.StimulantTrail()); })
      .Property("Point", [](H& self) { return GameObjectRef(self.Point()); })
      .Property("AimIK", [](H& self) { return Ref<pkg::AimRig>(self.AimIK()); })
      .Property("UseBow", &H::UseBow)
      .Property("HunterState", &H::HunterState, &H::SetHunterState)
      .Property(
          "Target", [](const H& self) { return Ref<AnimalActor>(self.Target()); },
          [](H& self, Ref<AnimalActor> value) { self.SetTarget(value.Get()); })
      .Method("SetHandWeaponActive", &H::SetHandWeaponActive)
      .Method("SetBackWeaponActive", &H::SetBackWeaponActive)
      .Method("SetWeaponActive", &H::SetWeaponActive)
      .Method("StartAimIk", &H::StartAimIk)
      .Method("EndAimIk", &H::EndAimIk)
      .Method("ShowShotLine", &H::ShowShotLine)
      .Method("ShowShotLineBoss", &H::ShowShotLineBoss)
      .Method("ShowStimulant", &H::ShowStimulant)
      .Method("ShowWeaponEffect", &H::ShowWeaponEffect)
      .Method("GetEscapePosition", &H::GetEscapePosition)
      .Method("GetHuntDirection", &H::GetHuntDirection)
      .Method("GetFightValue", &H::GetFightValue)
      .Method("OnFaintDelay", &H::OnFaintDelay)
      .Method("CloseCircleUI", &H::CloseCircleUI)
      .Method("ResetData", &H::ResetData)
      .Method("PreLoadAssets", &H::PreLoadAssets)
      .Method("PreLoadWeaponEffect", &H::PreLoadWeaponEffect)
      .Method("CancelCanShot", &H::CancelCanShot)
      .Method("SetCanShot", &H::SetCanShot)
      .Method("OnShot", &H::OnShot)
      .Method("ShowFightSlider", &H::ShowFightSlider)
      .Method("CloseFightSlider", &H::CloseFightSlider);

  Enum<HuntTrapType>(table, "HuntSim.HuntTrapType")
      .Value("Trap", HuntTrapType::Trap)
      .Value("GrassBait", HuntTrapType::GrassBait)
      .Value("MeatBait", HuntTrapType::MeatBait);
  Enum<HuntTrapState>(table, "HuntSim.HuntTrapState")
      .Value("NoTarget", HuntTrapState::NoTarget)
      .Value("AttractTarget", HuntTrapState::AttractTarget)
      .Value("TimeOut", HuntTrapState::TimeOut)
      .Value("None", HuntTrapState::None);
  using Trap = HuntTrap;
  // There are three ways to change the target, and they are not the same: writing `target` stores
  // into the field and runs none of the setters, assigning `Target` runs SetTargetValue, and
  // calling SetTarget runs the method of that name. `hunter` and `Hunter` differ likewise: the
  // first is the bare field, the second reads through Hunter() and writes through SetHunter.
  Class<Trap>(table, "HuntSim.HuntTrap", Handle)
      .Base<HuntActor>()
      .Field("trapType", &Trap::trapType)
      .Field("behaviorInfo", &Trap::behaviorInfo)
      .Field("hunter", &Trap::hunter)
      .Field("grassPos", &Trap::grassPos)
      .Field("HuntRange", &Trap::HuntRange)
      .Field("target", &Trap::target)
      .Field("duration", &Trap::duration)
      .Field("curTime", &Trap::curTime)
      .Field("animator", &Trap::animator)
      .Field("Ready", &Trap::Ready)
      .Field("rigidbody", &Trap::rigidbody)
      .Property(
          "Hunter", [](Trap& self) { return Ref<HunterActor>(self.Hunter()); },
          [](Trap& self, Ref<HunterActor> value) { self.SetHunter(value.Get()); })
      .Property(
          "Target", [](const Trap& self) { return Ref<AnimalActor>(self.Target()); },
          [](Trap& self, Ref<AnimalActor> value) { self.SetTargetValue(value.Get()); })
      .Method("SetTarget", [](Trap& self, Ref<AnimalActor> animal) { self.SetTarget(animal.Get()); })
      .Method("CheckTrapAndAnimalType",
              [](const Trap& self, Ref<AnimalActor> animal) {
                // CheckTrapAndAnimalType takes a reference, so the handle is tested first; a null
                // or destroyed animal gives false.
                return animal.Get() != nullptr && self.CheckTrapAndAnimalType(*animal.Get());
              })
      .Method("GetTrapState", &Trap::GetTrapState)
      .Property("TimeOut", &Trap::TimeOut)
      .Method("SetReady", &Trap::SetReady)
      .Method("PlayAttackAnimation", &Trap::PlayAttackAnimation)
      .Method("PlayIdleAnimation", &Trap::PlayIdleAnimation);
  // Here assigning `Target` runs SetTarget, unlike on HuntTrap, where it runs SetTargetValue;
  // writing the field `target` does not. `Hunter` is a plain field on the dog, while on the trap
  // it is a property with a setter.
  Class<HuntDog>(table, "HuntSim.HuntDog", Handle)
      .Base<HuntActor>()
      .Field("Hunter", &HuntDog::Hunter)
      .Field("IsStanoff", &HuntDog::IsStanoff)
      .Field("dogHuntStopTimes", &HuntDog::dogHuntStopTimes)
      .Field("dogHuntCurrentTimes", &HuntDog::dogHuntCurrentTimes)
      .Field("target", &HuntDog::target)
      .Property("TimeOut", &HuntDog::TimeOut)
      .Method("StartHunt", &HuntDog::StartHunt)
      .Property(
          "Target", [](const HuntDog& self) { return Ref<AnimalActor>(self.Target()); },
          [](HuntDog& self, Ref<AnimalActor> value) { self.SetTarget(value.Get()); });

  // The handle itself is passed on and not the result of Get(), since whether it still points at
  // something is the very question.
  Class<ObjectUtility>(table, "HuntSim.ObjectUtility", Handle)
      .Base<engine::Component>()
      .Function("IsObjectAlive", [](Ref<engine::Object> obj) { return ObjectUtility::IsObjectAlive(obj); });
  Class<QualityUtil>(table, "HuntSim.QualityUtil", Handle)
      .Base<engine::Component>()
      .StaticProperty("resolutionScalingFixedDPIFactor", &QualityUtil::resolutionScalingFixedDPIFactor,
                      &QualityUtil::SetResolutionScalingFixedDPIFactor)
      .Function("SetAutoDynamicResolution", &QualityUtil::SetAutoDynamicResolution);

  // HumanType, AnimalType and maxRank have getters and no setters, and so do `initiated`,
  // avaliablePointCount and hgRanks: scripts can read them but not assign them, unlike
  // accuracyLevel, which is bound as a field. The last argument of GetRandomPoseInCircleOfHg may
  // be left out and is then 0. Entries bound with Function, such as GetRankByW, are called on the
  // class; those bound with Method need a finder.
  Class<NavPathFinder>(table, "HuntSim.NavPathFinder", Handle)
      .Base<engine::Component>()
      .StaticProperty("HumanType", [] { return NavPathFinder::HumanType; })
      .StaticProperty("AnimalType", [] { return NavPathFinder::AnimalType; })
      .StaticProperty("maxRank", [] { return NavPathFinder::maxRank; })
      .Method("SetHgRank", &NavPathFinder::SetHgRank)
      .Method("GetRandomPoint", &NavPathFinder::GetRandomPoint)
      .Method("GetNearestWalkablePointW", &NavPathFinder::GetNearestWalkablePointW)
      .Method("GetNearestWalkablePointBucketWithRank", &NavPathFinder::GetNearestWalkablePointBucketWithRank)
      .Method("GetNearestWalkablePoint", &NavPathFinder::GetNearestWalkablePoint)
      .Function("GetBucketWithRank", &NavPathFinder::GetBucketWithRank)
      .Function("GetRankByW", &NavPathFinder::GetRankByW)
      .Method("GetBucketWithRankIds", &NavPathFinder::GetBucketWithRankIds)
      .Method("GetBwrSeq", &NavPathFinder::GetBwrSeq)
      .Method("GetRandomPosByBWR", &NavPathFinder::GetRandomPosByBWR)
      .Method("GetRandomPoseInCircleOfHg", &NavPathFinder::GetRandomPoseInCircleOfHg, Defaults(0.0f))
      .Method("GetAnglePosInCircleOfHg", &NavPathFinder::GetAnglePosInCircleOfHg)
      .Method("GetSafeAnglePosInCircleOfHg", &NavPathFinder::GetSafeAnglePosInCircleOfHg)
      .Method("GetPointYAccuracyed", &NavPathFinder::GetPointYAccuracyed)
      .Function("ConverToV3", &NavPathFinder::ConverToV3)
      .Function("GetPointsFilePathAB", &NavPathFinder::GetPointsFilePathAB)
      .Function("GetPointsFilePath", &NavPathFinder::GetPointsFilePath)
      .Function("GetRainbowColor", &NavPathFinder::GetRainbowColor)
      .Function("GetRainbowColor2", &NavPathFinder::GetRainbowColor2)
      .Field("accuracyLevel", &NavPathFinder::accuracyLevel)
      .Property("initiated", [](const NavPathFinder& self) { return self.initiated; })
      .Property("avaliablePointCount", [](const NavPathFinder& self) { return self.avaliablePointCount; })
      .Property("hgRanks", [](const NavPathFinder& self) {
        // Each read copies the ranks into a new vector, so a script that changes the array it got
        // changes nothing in the finder.
        return std::vector<int>(self.hgRanks.begin(), self.hgRanks.end());
      });

  // `instance` uses shared() and not instance(), since a ByRef wrapper needs a share in the
  // object. A script that keeps the finder across ResetStatics goes on with the old one and its
  // old cache; reading `instance` again makes a new finder with an empty cache.
  Class<BehaviorPointFinder>(table, "HuntSim.BehaviorPointFinder", ByRef)
      .StaticProperty("instance", [] { return BehaviorPointFinder::shared(); })
      .Method("FindPoint", &BehaviorPointFinder::FindPoint);

  using T = TestBehavior;
  Class<T>(table, "HuntSim.TestBehavior", Handle)
      .Base<engine::Component>()
      .Field("animal", &T::animal)
      .Field("hunter", &T::hunter)
      .Field("RandomPos", &T::RandomPos)
      .Field("HgId", &T::HgId)
      .Field("Rank", &T::Rank)
      .Field("finder", &T::finder)
      .Field("curIndex", &T::curIndex)
      .Field("curPlayer", &T::curPlayer)
      .Method("StartBuildingBehavior", &T::StartBuildingBehavior)
      .Method("StartBehavior", &T::StartBehavior)
      .Method("InterruptBehavior", &T::InterruptBehavior)
      .Method("OnFinish", &T::OnFinish)
      .Method("OnFailed", &T::OnFailed);

  using F = FishController;
  // The speeds, times and animation names are plain fields: a write from a script is stored and
  // runs no setter. `currentState` is the exception in this list, reading through currentState()
  // and writing through SetCurrentState.
  Class<F>(table, "HuntSim.FishController", Handle)
      .Base<engine::Component>()
      .Field("SwimStraightAniName", &F::SwimStraightAniName)
      .Field("SwimTurnAniName", &F::SwimTurnAniName)
      .Field("SwimRunAniName", &F::SwimRunAniName)
      .Field("ranTurnVal", &F::ranTurnVal)
      .Field("swimRunSpeed", &F::swimRunSpeed)
      .Field("swimSpeed", &F::swimSpeed)
      .Field("turnSpeed", &F::turnSpeed)
      .Field("rotationAngle", &F::rotationAngle)
      .Field("centerPoint", &F::centerPoint)
      .Field("swimStraightTime", &F::swimStraightTime)
      .Field("swimTurnTime", &F::swimTurnTime)
      .Field("swimRunTime", &F::swimRunTime)
      .Field("aniCtrl", &F::aniCtrl)
      .Field("isStartGame", &F::isStartGame)
      .Field("newPos", &F::newPos)
      .Field("fishClone", &F::fishClone)
      .Property("currentState", &F::currentState, &F::SetCurrentState)
      .Method("ResetState", &F::ResetState)
      .Method("SwimRunState", &F::SwimRunState)
      .Method("StopTurning", &F::StopTurning)
      .Method("StartRandomTurn", &F::StartRandomTurn)
      .Method("Turn", &F::Turn)
      .Method("SwimStraight", &F::SwimStraight)
      .Method("SwimRun", &F::SwimRun);

  // Instances belong to the framework's reference pool, which keeps them for the run: the wrapper does not own
  // the object.
  using G = GunShotEventArgs;
  Class<G>(table, "HuntSim.GunShotEventArgs", ByRef)
      .Base<framework::GameEventArgs>()
      .StaticProperty("EventId", [] { return G::EventId; })
      .Function("Create",
                [](int huntGroundId, Ref<HunterActor> hunter, int animalUid) {
                  // This is shared_ptr's aliasing constructor with an empty owner: the result
                  // points at the pooled object while its use count is 0, so dropping the last
                  // script reference deletes nothing. A shared_ptr made from the raw pointer in
                  // the ordinary way would delete an object that the pool still holds.
                  return std::shared_ptr<G>(std::shared_ptr<void>(), G::Create(huntGroundId, hunter, animalUid));
                })
      .Field("HuntGroundId", &G::HuntGroundId)
      .Field("Hunter", &G::Hunter)
      .Field("AnimalUid", &G::AnimalUid)
      .Property("Id", &G::Id);
}

void BindAnimal(script::BindingTable& table) {
  Enum<AnimalState>(table, "HuntSim.AnimalState")
      .Value("LookForFood", AnimalState::LookForFood)
      .Value("MoveToTrap", AnimalState::MoveToTrap)
      .Value("EscapeCustomer", AnimalState::EscapeCustomer)
      .Value("EscapeGunShot", AnimalState::EscapeGunShot)
      .Value("HurtAndRun", AnimalState::HurtAndRun)
      .Value("FightBackAndRun", AnimalState::FightBackAndRun)
      .Value("Dead", AnimalState::Dead)
      .Value("Standoff", AnimalState::Standoff)
      .Value("EatBait", AnimalState::EatBait)
      .Value("Initializing", AnimalState::Initializing)
      .Value("Dying", AnimalState::Dying)
      .Value("EscapeTrapDeath", AnimalState::EscapeTrapDeath);
  Enum<DeathReason>(table, "HuntSim.DeathReason")
      .Value("NormalShot", DeathReason::NormalShot)
      .Value("Tool", DeathReason::Tool)
      .Value("Dog", DeathReason::Dog)
      .Value("Vehicle", DeathReason::Vehicle)
      .Value("Bunker", DeathReason::Bunker)
      .Value("ToolShoot", DeathReason::ToolShoot)
      .Value("Helicopter", DeathReason::Helicopter)
      .Value("HelicopterNoMarked", DeathReason::HelicopterNoMarked);

  // The meat lists read as empty arrays before they exist; the routine handles and pools stay in C++.
  using A = AnimalActor;
  using Pieces = std::vector<Ref<GameObject>>;
  // Several values have two entries. `_MaxHP`, `_CurHP`, `state` and `_Id` are the stored fields,
  // and writing them runs no setter, while writing `MaxHP`, `CurHP`, `State` and `Id` goes through
  // SetMaxHP, SetCurHP, SetState and SetId. `LockUIPos` and `ScaredUIPos` are read-only names for
  // the fields `lockUIPos` and `shockPos`. Mark, Attract and BeingTrack take handles and pass raw
  // pointers on, null when the handle is empty or its object destroyed.
  Class<A>(table, "HuntSim.AnimalActor", Handle)
      .Base<HuntActor>()
      .Field("OnCloseLockUI", &A::OnCloseLockUI)
      .Field("OnAttracted", &A::OnAttracted)
      .Field("OnStandoff", &A::OnStandoff)
      .Field("IsMarked", &A::IsMarked)
      .Field("MarkHunter", &A::MarkHunter)
      .Field("IsHurtOnce", &A::IsHurtOnce)
      .Field("MarkTrap", &A::MarkTrap)
      .Field("MarkDog", &A::MarkDog)
      .Field("IsEscapeRunCooldown", &A::IsEscapeRunCooldown)
      .Field("_MaxHP", &A::_MaxHP)
      .Field("_CurHP", &A::_CurHP)
      .Field("isHitting", &A::isHitting)
      .Field("state", &A::state)
      .Field("HuntGroundId", &A::HuntGroundId)
      .Field("_Id", &A::_Id)
      .Field("_isInitBlood", &A::_isInitBlood)
      .Field("Uid", &A::Uid)
      .Field("IsEatMeat", &A::IsEatMeat)
      .Field("IsBornInBox", &A::IsBornInBox)
      .Field("DeathReason", &A::DeathReason)
      .Field("WasEscapeRun", &A::WasEscapeRun)
      .Field("MoveSpeed", &A::MoveSpeed)
      .Field("MovePosition", &A::MovePosition)
      .Field("Rotation", &A::Rotation)
      .Field("HurtWaitTime", &A::HurtWaitTime)
      .Field("LockUIMaxOffset", &A::LockUIMaxOffset)
      .Field("LockUIMoveTime", &A::LockUIMoveTime)
      .Field("killerName", &A::killerName)
      .Field("fightBackName", &A::fightBackName)
      .Field("agent", &A::agent)
      .Field("skin", &A::skin)
      .Field("changeGoldSkins", &A::changeGoldSkins)
      .Field("skinMatOld", &A::skinMatOld)
      .Property("changeGoldSkinsMatsOld",
                [](const A& self) {
                  // The member is an optional, and value_or turns an unset one into an empty list,
                  // so scripts always get an array. That array is a copy: adding to it does not
                  // change the animal. meatObjs and its two flag lists below are read in the same
                  // way.
                  return self.changeGoldSkinsMatsOld.value_or(std::vector<std::shared_ptr<engine::Material>>());
                })
      .Field("highlightEffect", &A::highlightEffect)
      .Field("lockUIPos", &A::lockUIPos)
      .Field("bloodPos", &A::bloodPos)
      .Field("shockPos", &A::shockPos)
      .Field("isLoadShock", &A::isLoadShock)
      .Field("shockParticle", &A::shockParticle)
      .Field("isLoadAlert", &A::isLoadAlert)
      .Field("isCancelAlert", &A::isCancelAlert)
      .Field("alert", &A::alert)
      .Field("alertRadius", &A::alertRadius)
      .Field("arrowCount", &A::arrowCount)
      .Field("arrow1", &A::arrow1)
      .Field("arrow2", &A::arrow2)
      .Field("goldStarParticle", &A::goldStarParticle)
      .Field("isGold", &A::isGold)
      .Field("lockOriPos", &A::lockOriPos)
      .Field("lockOldPos", &A::lockOldPos)
      .Field("lockTargetPos", &A::lockTargetPos)
      .Field("isChangeLockPos", &A::isChangeLockPos)
      .Field("lockTimer", &A::lockTimer)
      .Field("isShowingLockUI", &A::isShowingLockUI)
      .Field("arrowScale", &A::arrowScale)
      .StaticProperty("_ShowBlood", [] { return A::_ShowBlood; })
      .StaticProperty("_RefreshBlood", [] { return A::_RefreshBlood; })
      .StaticProperty("_CloseBlood", [] { return A::_CloseBlood; })
      .Field("stars", &A::stars)
      .Field("level", &A::level)
      .Field("offsetV3", &A::offsetV3)
      .Field("formAttackNums", &A::formAttackNums)
      .Field("shadowObj", &A::shadowObj)
      .Field("fadeOutBegin", &A::fadeOutBegin)
      .Field("fadeOutDuration", &A::fadeOutDuration)
      .Field("fadeMr", &A::fadeMr)
      .Field("defaultScale", &A::defaultScale)
      .Field("_sleep", &A::_sleep)
      .Property("meatObjs", [](const A& self) { return self.meatObjs.value_or(Pieces()); })
      .Property("meatObjsIsClicked", [](const A& self) { return self.meatObjsIsClicked.value_or(std::vector<bool>()); })
      .Property("meatObjsIsCollected",
                [](const A& self) { return self.meatObjsIsCollected.value_or(std::vector<bool>()); })
      .Field("loadedMeat", &A::loadedMeat)
      .Field("leaveTreePos", &A::leaveTreePos)
      .Field("isFlyAnimal", &A::isFlyAnimal)
      .Field("isCollectedMeat", &A::isCollectedMeat)
      .Field("showInfo", &A::showInfo)
      .Field("noRunBehavior", &A::noRunBehavior)
      .StaticField("BaseColor", &A::BaseColor)
      .Field("eyeL", &A::eyeL)
      .Field("eyeR", &A::eyeR)
      .Property("MaxHP", &A::MaxHP, &A::SetMaxHP)
      .Property("CurHP", &A::CurHP, &A::SetCurHP)
      .Property("State", &A::State, &A::SetState)
      .Property("Id", &A::Id, &A::SetId)
      .Property("IsHurtOnce", [](const A& self) { return self.IsHurtOnce; }, [](A& self, bool v) { self.IsHurtOnce = v; })
      .Property("firstAttack", &A::firstAttack)
      .Property("LockUIPos", [](const A& self) { return self.lockUIPos; })
      .Property("ScaredUIPos", [](const A& self) { return self.shockPos; })
      .Property("ShowBloodProgress", &A::ShowBloodProgress)
      .Method("HP_Setup", &A::HP_Setup)
      .Method("HP_Decrease", &A::HP_Decrease)
      .Method("HP_Zero", &A::HP_Zero)
      .Method("InitBlood", &A::InitBlood)
      .Method("ShowCoin", &A::ShowCoin)
      .Method("GetFightValue", &A::GetFightValue)
      .Method("Mark", [](A& self, Ref<HunterActor> hunter) { self.Mark(hunter.Get()); })
      .Method("Attract", [](A& self, Ref<HuntTrap> trap) { self.Attract(trap.Get()); })
      .Method("BeingTrack", [](A& self, Ref<HuntDog> dog) { self.BeingTrack(dog.Get()); })
      .Method("InnerMark", &A::InnerMark)
      .Method("RemoveHunterMark", [](A& self) { self.RemoveHunterMark(); })
      .Method("RemoveHunterMark", [](A& self, Ref<HunterActor> hunter) { self.RemoveHunterMark(hunter.Get()); })
      .Method("RemoveAllMark", &A::RemoveAllMark)
      .Method("ResetData", &A::ResetData)
      .Method("Standoff", &A::Standoff)
      .Method("EscapeRunCooldown", &A::EscapeRunCooldown)
      .Method("NotifyDisappeared", &A::NotifyDisappeared)
      .Method("SetLeaveTreePos", &A::SetLeaveTreePos)
      .Method("ShowFightSlider", &A::ShowFightSlider)
      .Method("CloseFightSlider", &A::CloseFightSlider)
      .Method("HideScared", &A::HideScared)
      .Method("HideSleep", &A::HideSleep)
      .Method("RecordMessage", &A::RecordMessage)
      .Method("LogSpeed", &A::LogSpeed)
      .Method("HandleBodyAnim", [](A& self, Ref<GameObject> target, float time) { self.HandleBodyAnim(target.Get(), time); })
      .Method("ShowLockUI", &A::ShowLockUI)
      .Method("CloseLockUI", &A::CloseLockUI)
      .Method("ShowHighlight", &A::ShowHighlight)
      .Method("CloseHighlight", &A::CloseHighlight)
      .Method("ShowAlertRange", &A::ShowAlertRange)
      .Method("HideAlertRange", &A::HideAlertRange)
      .Method("GetEye", [](A& self, const std::string& lr) { return Ref<engine::Transform>(self.GetEye(lr)); })
      .Method("SetEyeLight", &A::SetEyeLight)
      .Method("SetBodyLightOnNight", &A::SetBodyLightOnNight)
      .Method("ShowShadow", &A::ShowShadow)
      .Method("ShowBlood", &A::ShowBlood)
      .Method("ShowShock", &A::ShowShock)
      .Method("ForceCloseShock", &A::ForceCloseShock)
      .Method("ShowAngry", &A::ShowAngry)
      .Method("ShowSleep", &A::ShowSleep)
      .Method("ShowPoofHideBody", &A::ShowPoofHideBody)
      .Method("ShowArrow", &A::ShowArrow)
      .Method("RecyleArrowOnDestroy", &A::RecyleArrowOnDestroy)
      .Method("ShowMatEffect", &A::ShowMatEffect)
      .Method("HideMatEffect", &A::HideMatEffect)
      .Method("ShowSliver", &A::ShowSliver)
      .Method("HideSliver", &A::HideSliver)
      .Method("ShowGold", &A::ShowGold)
      .Method("HideGold", &A::HideGold)
      .Method("MeatShowEffect", &A::MeatShowEffect)
      .Method("MeatHideEffect", &A::MeatHideEffect)
      .Method("FadeOutAfter", &A::FadeOutAfter)
      .Method("ClearFadeOut", &A::ClearFadeOut)
      .Method("DoFadeOut", &A::DoFadeOut)
      .Method("ShowMeat", &A::ShowMeat)
      .Method("HideBody", &A::HideBody)
      .Method("SetMeatCollectedAndCheckNotifyDisappeared", &A::SetMeatCollectedAndCheckNotifyDisappeared)
      .Method("TryNotifyDisappearedIfAllMeatCollected", &A::TryNotifyDisappearedIfAllMeatCollected)
      .Method("SetAllMeatCollectedAndNotifyDisappeared", &A::SetAllMeatCollectedAndNotifyDisappeared)
      .Method("HandleBody", &A::HandleBody);

  // isReg is static, one flag for the class and not one per pickup. MeatObjClicked is static too:
  // it gets a Transform handle, which is unwrapped here and arrives as null once that object is
  // gone.
  Class<MeatPickup>(table, "HuntSim.MeatPickup", Handle)
      .Base<engine::Component>()
      .Field("animal", &MeatPickup::animal)
      .Field("seq", &MeatPickup::seq)
      .Field("autoClickMeatTime", &MeatPickup::autoClickMeatTime)
      .Field("autoClickedMeat", &MeatPickup::autoClickedMeat)
      .StaticField("isReg", &MeatPickup::isReg)
      .Field("par", &MeatPickup::par)
      .Function("MeatObjClicked", [](Ref<engine::Transform> t) { MeatPickup::MeatObjClicked(t.Get()); });
  // Has its own static isReg, separate from the one of MeatPickup, so setting one flag leaves the
  // other alone.
  Class<MeatBlocker>(table, "HuntSim.MeatBlocker", Handle)
      .Base<engine::Component>()
      .Field("animal", &MeatBlocker::animal)
      .Field("autoDestroyTime", &MeatBlocker::autoDestroyTime)
      .Field("autoDestroyTimeAfterAnimalDisappear", &MeatBlocker::autoDestroyTimeAfterAnimalDisappear)
      .Field("autoDestroyBegin", &MeatBlocker::autoDestroyBegin)
      .StaticField("isReg", &MeatBlocker::isReg)
      .Function("MeatBlockerClicked", [](Ref<engine::Transform> t) { MeatBlocker::MeatBlockerClicked(t.Get()); });
}

void BindEffects(script::BindingTable& table) {
  // The base of MoveToEffect and ParticleEffect, which bind only their fields and take Play and
  // Init from here.
  Class<PlayableEffect>(table, "HuntSim.PlayableEffect", Handle)
      .Base<engine::Component>()
      .Method("Play", &PlayableEffect::Play)
      .Method("Init", &PlayableEffect::Init);
  Class<MoveToEffect>(table, "HuntSim.MoveToEffect", Handle)
      .Base<PlayableEffect>()
      .Field("destroyOnEnd", &MoveToEffect::destroyOnEnd)
      .Field("destroyTime", &MoveToEffect::destroyTime)
      .Field("target", &MoveToEffect::target);
  Class<ParticleEffect>(table, "HuntSim.ParticleEffect", Handle)
      .Base<PlayableEffect>()
      .Field("particle", &ParticleEffect::particle);
  // Bound with Component as its base and not PlayableEffect, so it publishes its own Play and has
  // no Init for scripts. The same goes for ParticleFlyToTarget, whose Play needs a target as well
  // as a start position.
  Class<ParticleFlyToPoint>(table, "HuntSim.ParticleFlyToPoint", Handle)
      .Base<engine::Component>()
      .Field("moveToTarDuration", &ParticleFlyToPoint::moveToTarDuration)
      .Field("moveToTarBeginTime", &ParticleFlyToPoint::moveToTarBeginTime)
      .Field("_beginPos", &ParticleFlyToPoint::_beginPos)
      .Field("_tarPos", &ParticleFlyToPoint::_tarPos)
      .Field("initPar", &ParticleFlyToPoint::initPar)
      .Field("particle", &ParticleFlyToPoint::particle)
      .Method("Play", &ParticleFlyToPoint::Play);
  Class<ParticleFlyToTarget>(table, "HuntSim.ParticleFlyToTarget", Handle)
      .Base<engine::Component>()
      .Field("moveSpd", &ParticleFlyToTarget::moveSpd)
      .Field("moveToTarBeginTime", &ParticleFlyToTarget::moveToTarBeginTime)
      .Field("_beginPos", &ParticleFlyToTarget::_beginPos)
      .Field("_tar", &ParticleFlyToTarget::_tar)
      .Field("initPar", &ParticleFlyToTarget::initPar)
      .Field("particle", &ParticleFlyToTarget::particle)
      .Field("OnArrive", &ParticleFlyToTarget::OnArrive)
      .Method("Play", [](ParticleFlyToTarget& self, Vector3 beginPos, Ref<engine::Transform> tar) {
        // The handle is unwrapped just before the call, so a target destroyed earlier arrives as a
        // null pointer.
        self.Play(beginPos, tar.Get());
      })
      .Method("Stop", &ParticleFlyToTarget::Stop);
}

}  // namespace

// The groups run in an order that puts a base ahead of the classes naming it with Base: HuntActor
// in BindActors comes before HunterActor in BindHunters and AnimalActor in BindAnimal. The types
// of fields follow no such order: BehaviorInfo.player is bound as a HuntActor handle two steps
// before HuntActor itself. When a group is added or moved, keep it behind the one that binds its
// bases.
void RegisterSimBindings(script::BindingTable& table) {
  BindEnums(table);
  BindRecord(table);
  BindRuntime(table);
  BindActors(table);
  BindHuntGround(table);
  BindTuning(table);
  BindSnapshots(table);
  BindScriptTask(table);
  BindHunters(table);
  BindAnimal(table);
  BindEffects(table);
  BindMovers(table);
  BindMoveTasks(table);
  BindTasksAndSceneHelpers(table);
}

}  // namespace HuntSim
