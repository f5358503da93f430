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
#include "platform/packages/SplineMove.h"
#include "platform/script/Binder.h"
#include "sim/AnimalDropedObj.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorRef.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HuntTuning.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/MoveAgent.h"
#include "sim/SnapshotAgent.h"
#include "sim/Snapshots.h"
#include "sim/TSAction.h"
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
  InfoPtr info;
};

template <class F>
void WithSlot(const std::string& slot, F&& f) {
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

BehaviorInfo& Rec(const InfoPtr& info) {
  if (!info) throw std::invalid_argument("the BehaviorInfo is null");
  return *info;
}

// A member the template binder cannot express: the invoker reads the frame itself.
sd::Overload RawOverload(int minArgs, int maxArgs, sd::Invoker invoke) {
  sd::Overload o;
  o.minArgs = minArgs;
  o.maxArgs = maxArgs;
  o.invoke = invoke;
  o.check = [](const sd::CallFrame&) { return true; };
  return o;
}

void RawMethod(sd::ClassInfo& info, const std::string& name, int minArgs, int maxArgs, sd::Invoker invoke) {
  info.MemberNamed(info.methods, name).overloads.push_back(RawOverload(minArgs, maxArgs, invoke));
}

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
  struct Data {
    Make fn;
  };
  auto data = std::make_shared<Data>(Data{std::move(make)});
  sd::Overload o = sd::MakeOverload<A...>(
      0,
      [](sd::CallFrame& f, const void* p) {
        const Data& d = *static_cast<const Data*>(p);
        sd::InvokeConverted<void, A...>(
            f,
            [&](auto&&... args) {
              std::shared_ptr<T> object = d.fn(std::forward<decltype(args)>(args)...);
              auto box = std::make_unique<sd::SharedBox>();
              box->ptr = object.get();
              box->typeKey = sd::TypeKey<T>();
              box->owner = std::move(object);
              f.SetConstructed(std::move(box));
            },
            std::tuple<>{}, std::index_sequence_for<A...>{});
      },
      data);
  o.check = [](const sd::CallFrame& f) {
    return sd::CheckArgs<A...>(f, sizeof...(A), std::index_sequence_for<A...>{});
  };
  cls.info().ctor.overloads.push_back(std::move(o));
}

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
  Class<TagView> tags(table, "HuntSim.TagBoard", ByRef);
  // Has(slot, key): whether the tag exists, without creating it.
  RawMethod(tags.info(), "Has", 2, 2, [](sd::CallFrame& f, const void*) {
    auto& self = *static_cast<TagView*>(f.ThisPointer(sd::TypeKey<TagView>()));
    const std::string slot = Marshal<std::string>::From(f.Arg(0));
    const std::string key = Marshal<std::string>::From(f.Arg(1));
    WithSlot(slot, [&]<class T>(std::type_identity<T>) {
      bool has = false;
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
      if (f.Argc() >= 3 && !f.Arg(2).IsUndefined()) {
        Marshal<T>::To(f.Result(), info.GetTag<T>(key, Marshal<T>::From(f.Arg(2))));
        return;
      }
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
    WithSlot(slot, [&]<class T>(std::type_identity<T>) { self.info->SetTag<T>(key, Marshal<T>::From(f.Arg(2))); });
  });

  Class<BehaviorInfo> info(table, "HuntSim.BehaviorInfo", ByRef);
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
    std::shared_ptr<void> self = f.This().UnwrapShared(sd::TypeKey<BehaviorInfo>());
    if (!self) throw script::TypeError("the receiver is not HuntSim.BehaviorInfo");
    auto view = std::make_shared<TagView>(TagView{std::static_pointer_cast<BehaviorInfo>(self)});
    Marshal<std::shared_ptr<TagView>>::To(f.Result(), view);
  });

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
                  return GameObjectRef(BehaviorInfoHelper::GetTagGameObject(Rec(b), key, defVal.Get()));
                })
      .Function("CallTagAction",
                [](const InfoPtr& b, const std::string& key) { BehaviorInfoHelper::CallTagAction(Rec(b), key); });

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
  Class<BehaviorRef>(table, "HuntSim.BehaviorRef", ByValue)
      .Ctor<>()
      .Method("Get", [](const BehaviorRef& self) { return Ref<Behavior>(self.Get()); })
      .Method("IsFinished", &BehaviorRef::IsFinished)
      .Method("Finish", &BehaviorRef::Finish, Defaults(false))
      .Method("Cancel", &BehaviorRef::Cancel, Defaults(true))
      .Method("ForceFinish", [](const BehaviorRef& self) { self.ForceFinish(); })
      .Method("ForceFinish",
              [](const BehaviorRef& self, Delegate<void()> onInterrupt) {
                self.ForceFinish([onInterrupt] {
                  if (onInterrupt.IsSet()) onInterrupt();
                });
              })
      .Method("Restart", &BehaviorRef::Restart, Defaults(true));

  Class<BTManager>(table, "HuntSim.BTManager", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return Ref<BTManager>(BTManager::Instance()); })
      .Field("BehaviorTypes", &BTManager::BehaviorTypes)
      .Method("InitNodes", &BTManager::InitNodes)
      .Method("InitBehaviorItems", &BTManager::InitBehaviorItems)
      .Method("StartHg2Behavior", &BTManager::StartHg2Behavior)
      .Method("RecycleHg2Behavior", &BTManager::RecycleHg2Behavior)
      .Method("StopBehavior", &BTManager::StopBehavior);

  Class<BehaviorNode>(table, "HuntSim.BehaviorNode", Handle)
      .Base<engine::Component>()
      .Field("BehaviorType", &BehaviorNode::BehaviorType)
      .StaticProperty("manualRecycle", [] { return BehaviorNode::manualRecycle; })
      .Method("StopBehavior", &BehaviorNode::StopBehavior);

  // A loaded tree asset, as the behaviours name it; read-only for the scripts.
  Class<bt::TreeAsset>(table, "bt.TreeAsset", ByRef)
      .Property("Name", [](const bt::TreeAsset& self) { return self.Name(); })
      .Property("Path", [](const bt::TreeAsset& self) { return self.Path(); });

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
                self.ForceFinish([onInterrupt] {
                  if (onInterrupt.IsSet()) onInterrupt();
                });
              })
      .Method("Restart", &Behavior::Restart, Defaults(true))
      .Method("Record",
              [](Behavior& self, GameObjectRef go, std::shared_ptr<SnapshotBase> snapshot) {
                if (!snapshot) throw std::invalid_argument("Record: the snapshot is null");
                self.Record(go.Get(), snapshot);
              })
      .Method("Revert", &Behavior::Revert)
      .Method("ClearRecord", &Behavior::ClearRecord);
}

void BindActors(script::BindingTable& table) {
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
  Class<AnimalDropedObj>(table, "HuntSim.AnimalDropedObj", Handle).Base<HuntActor>();
  Class<FakeFishActor>(table, "HuntSim.FakeFishActor", Handle).Base<HuntActor>();

  Class<HuntableObjectEventDispatcher>(table, "HuntSim.HuntableObjectEventDispatcher", Handle)
      .Base<engine::Component>()
      .Function("Register",
                [](Ref<HuntActor> obj) {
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
            return R::FindBehavoirInfo(hgId, [&chk](const InfoPtr& b) { return chk(b); }, hgState);
          },
          Defaults(HgState::Acting))
      .Function("GetHgState", &R::GetHgState)
      .Function("MoveActorFromActingToPreparing", &R::MoveActorFromActingToPreparing)
      .Function(
          "ProcessBehavoirInfos",
          [](int hgId, Delegate<void(InfoPtr)> proc, HgState hgState) {
            R::ProcessBehavoirInfos(hgId, [&proc](const InfoPtr& b) { proc(b); }, hgState);
          },
          Defaults(HgState::Acting))
      .Function("RemoveActorByUidFromHuntGround", &R::RemoveActorByUidFromHuntGround)
      .Function("RunAnimalPrepareBehavior", &R::RunAnimalPrepareBehavior)
      .Function("SetHgState", &R::SetHgState);
}

void BindTuning(script::BindingTable& table) {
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

  Class<AnimalDeathEvents>(table, "HuntSim.AnimalDeathEvents", ByRef)
      .StaticField("OnAnimalDead", &AnimalDeathEvents::OnAnimalDead);
}

void BindSnapshots(script::BindingTable& table) {
  Class<SnapshotBase>(table, "HuntSim.SnapshotBase", ByRef)
      .Property("ESnapType", &SnapshotBase::ESnapType)
      .Method("Revert", &SnapshotBase::Revert)
      .Method("Record", &SnapshotBase::Record);

  Class<DestroySnapshot> destroy(table, "HuntSim.DestroySnapshot", ByRef);
  destroy.Base<SnapshotBase>().Field("_go", &DestroySnapshot::_go);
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
                if (!snapshot) throw std::invalid_argument("TakeSnapshot: the snapshot is null");
                self.TakeSnapshot(go.Get(), snapshot);
              })
      .Method("NeedRecord",
              [](const SnapshotAgent& self, GameObjectRef go, std::shared_ptr<SnapshotBase> snapshot) {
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
    auto* box = new sd::WeakBox();
    box->ptr = p;
    box->typeKey = sd::TypeKey<TSAction>();
    box->life = static_cast<TSAction*>(p)->Life();
    return box;
  };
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
    WriteVariable(f.Result(), self.GetVariable(Marshal<std::string>::From(f.Arg(0))));
  });
}

}  // namespace

void RegisterSimBindings(script::BindingTable& table) {
  BindEnums(table);
  BindRecord(table);
  BindRuntime(table);
  BindActors(table);
  BindHuntGround(table);
  BindTuning(table);
  BindSnapshots(table);
  BindScriptTask(table);
}

}  // namespace HuntSim
