// The tree tasks scripts may make and drive, the two label enums, and the scene helpers of the hunting
// grounds. A task made by a script belongs to its wrapper; a wrapper of a tree's task watches the task's life
// and throws once the tree is gone.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/WorldText.h"
#include "platform/engine/ui/Text.h"
#include "platform/script/Binder.h"
#include "sim/AnimationTasks.h"
#include "sim/Bindings.h"
#include "sim/CampsiteNoticeBoard.h"
#include "sim/CreateGameObjectAction.h"
#include "sim/EscapeAnimalHelicoperRangeShow.h"
#include "sim/HuntGroundDoorTrigger.h"
#include "sim/HuntGroundGizmoDrawer.h"
#include "sim/HunterActor.h"
#include "sim/HuntingGroundNoticeBoard.h"
#include "sim/LevelUpParticle.h"
#include "sim/ParkingLotNoticeBoard.h"
#include "sim/SightTasks.h"
#include "sim/TowerRangeShow.h"
#include "sim/UpgradeAreaInfo.h"
#include "sim/UpgradeFocusPoint.h"

namespace HuntSim {

namespace {

using engine::GameObject;
using engine::Ref;
using script::ByRef;
using script::Class;
using script::Enum;
using script::Handle;
using script::Marshal;
namespace sd = script::detail;

// Every ByRef task class bound here passes through this. T needs a Life() that returns its token,
// which both BTActionBase and BTConditionalBase supply, and a constructor without arguments for
// Ctor.
template <class T>
void TaskClass(Class<T>& c) {
  // This runs when C++ hands a script a bare task pointer. The cast from void* adjusts no address,
  // so p must be exactly the T* that was boxed, not a pointer to one of its bases, and the task
  // must still be alive because its token is read here.
  c.info().fromRaw = [](void* p) -> sd::Box* {
    auto* box = new sd::WeakBox();
    box->ptr = p;
    box->typeKey = sd::TypeKey<T>();
    // The token belongs to this one task object. TaskLife makes a new token on copying, so a
    // wrapper of a task says nothing about the life of a copy of that task.
    box->life = static_cast<T*>(p)->Life();
    return box;
  };
  // This serves tasks that a script creates itself; the hook above serves tasks that already exist
  // in a tree.
  c.Ctor();
}

// A shared variable read and written by its value.
template <class T, class V>
void Shared(Class<T>& c, const std::string& name, bt::Shared<V> T::*member) {
  // The member pointer is captured by value, as the lambdas outlive this call. The getter returns
  // a copy, so a script that changes a plain value must assign it back to reach Set. T is deduced
  // from both arguments, so the variable must be declared in T itself: a member inherited from a
  // base has the type Base::* and does not compile.
  c.Property(
      name, [member](const T& self) -> V { return (self.*member).Get(); },
      [member](T& self, V value) { (self.*member).Set(std::move(value)); });
}

// Names and values come from the bt::EnumNames tables, not from a second list here. An enumerator
// added to its table reaches scripts with no change in this function, and one left out of the
// table is absent for scripts too.
void BindLabelEnums(script::BindingTable& table) {
  auto show = Enum<WorldUIShowType>(table, "HuntSim.WorldUIShowType");
  for (const auto& [name, value] : bt::EnumNames<WorldUIShowType>::values) show.Value(std::string(name), value);
  auto icon = Enum<WorldUIIconType>(table, "HuntSim.WorldUIIconType");
  for (const auto& [name, value] : bt::EnumNames<WorldUIIconType>::values) icon.Value(std::string(name), value);
}

// The calls to Shared stand as separate statements because it returns nothing and cannot be part
// of a Field chain. Their order among the fields has no bearing on how each one is read or
// written.
void BindPlayAnimation(script::BindingTable& table) {
  using P = PlayAnimationAction;
  Class<P> c(table, "HuntSim.PlayAnimationAction", ByRef);
  // Without this call the class would lack the weak box that carries the task's life token, so it
  // has to accompany each new ByRef task class.
  TaskClass(c);
  Shared(c, "Self", &P::Self);
  Shared(c, "AnimationName", &P::AnimationName);
  c.Field("LookAt", &P::LookAt);
  Shared(c, "LookTarget", &P::LookTarget);
  c.Field("worldUIShowType", &P::worldUIShowType).Field("worldUIIconType", &P::worldUIIconType);
  // Two names differ only by case: "Duration" goes through the shared variable's Get and Set,
  // while "duration" below is a plain member of the task. Keep both spellings exact.
  Shared(c, "Duration", &P::Duration);
  // OnCircleFinish is registered twice at the end of this chain, without and with the info string.
  // Lambdas spell out each call because a member pointer carries no default argument and cannot by
  // itself choose between overloads.
  c.Field("MinDuration", &P::MinDuration)
      .Field("MaxDuration", &P::MaxDuration)
      .Field("PlaySpeed", &P::PlaySpeed)
      .Field("ImmediatelyReturn", &P::ImmediatelyReturn)
      .Field("timer", &P::timer)
      .Field("duration", &P::duration)
      .Field("animator", &P::animator)
      .Field("timerByCircle", &P::timerByCircle)
      .Field("hatPath", &P::hatPath)
      .Field("pointPath", &P::pointPath)
      .Field("circleIconPointPath", &P::circleIconPointPath)
      .Field("progressPointPath", &P::progressPointPath)
      .Method("OnStart", &P::OnStart)
      .Method("OnUpdate", &P::OnUpdate)
      .Method("ShowWorldUI", &P::ShowWorldUI)
      .Method("OnClickSpeedUp", &P::OnClickSpeedUp)
      .Method("OnCircleFinish", [](P& self) { self.OnCircleFinish(); })
      .Method("OnCircleFinish", [](P& self, const std::string& info) { self.OnCircleFinish(info); });
}

// Three separate task classes, each with its own TaskClass call, since the type key and the life
// lookup are made per type.
void BindSightTasks(script::BindingTable& table) {
  Class<IsSeeAnimal> see(table, "HuntSim.IsSeeAnimal", ByRef);
  TaskClass(see);
  // Scripts see the value inside customRange and not the shared variable object; hunter below is
  // bound as the member itself.
  Shared(see, "customRange", &IsSeeAnimal::customRange);
  see.Field("hunter", &IsSeeAnimal::hunter)
      .Method("OnStart", &IsSeeAnimal::OnStart)
      .Method("OnUpdate", &IsSeeAnimal::OnUpdate)
      .Method("OnUpdateNormal", &IsSeeAnimal::OnUpdateNormal);

  Class<HunterCheckLeaveHgAction> leave(table, "HuntSim.HunterCheckLeaveHgAction", ByRef);
  TaskClass(leave);
  leave.Field("hunter", &HunterCheckLeaveHgAction::hunter)
      .Method("OnStart", &HunterCheckLeaveHgAction::OnStart)
      .Method("OnUpdate", &HunterCheckLeaveHgAction::OnUpdate);

  Class<CheckIsFlyAnimal> fly(table, "HuntSim.CheckIsFlyAnimal", ByRef);
  TaskClass(fly);
  Shared(fly, "Self", &CheckIsFlyAnimal::Self);
  fly.Field("successIfIsFlyAnimal", &CheckIsFlyAnimal::successIfIsFlyAnimal)
      .Method("OnUpdate", &CheckIsFlyAnimal::OnUpdate);
}

// The five shared variables are read and written by value, so a script sees what Get returns at
// that moment. The members usedAb and loadComplete are bound directly.
void BindCreateGameObject(script::BindingTable& table) {
  using C = CreateGameObjectAction;
  Class<C> c(table, "HuntSim.CreateGameObjectAction", ByRef);
  TaskClass(c);
  Shared(c, "Prefab", &C::Prefab);
  Shared(c, "CreatPos", &C::CreatPos);
  Shared(c, "storedValue", &C::storedValue);
  Shared(c, "Revertible", &C::Revertible);
  Shared(c, "assetPath", &C::assetPath);
  c.Field("usedAb", &C::usedAb)
      .Field("loadComplete", &C::loadComplete)
      .Method("OnStart", &C::OnStart)
      .Method("OnUpdate", &C::OnUpdate)
      .Method("OnCreateStart", &C::OnCreateStart)
      .Method("CreatFromAssetBundle", &C::CreatFromAssetBundle);
}

// The boards are scene components and are bound as Handle, unlike the ByRef tasks. What their
// getters return is put into engine::Ref, so a script receives a handle to the object. A property
// given only a getter cannot be reassigned by a script.
void BindBoards(script::BindingTable& table) {
  using B = HuntingGroundNoticeBoard;
  Class<B>(table, "HuntSim.HuntingGroundNoticeBoard", Handle)
      .Base<engine::Component>()
      .Function("GetHuntingGroundNoticeBoard", [](int serial) { return Ref<B>(B::GetHuntingGroundNoticeBoard(serial)); })
      .Field("serial", &B::serial)
      .Field("normalColor", &B::normalColor)
      .Field("warningColor", &B::warningColor)
      .Property("CustomerText", [](B& self) { return Ref<engine::Text>(self.CustomerText()); })
      .Property("AnimalText", [](B& self) { return Ref<engine::Text>(self.AnimalText()); })
      .Property("HunterProgressFillImage", [](B& self) { return Ref<engine::Image>(self.HunterProgressFillImage()); })
      .Property("AnimalProgressFillImage", [](B& self) { return Ref<engine::Image>(self.AnimalProgressFillImage()); })
      .Property("AnimalWarning", [](B& self) { return Ref<GameObject>(self.AnimalWarning()); })
      .Method("SetCustomer", &B::SetCustomer)
      .Method("SetAnimal", &B::SetAnimal);

  using L = ParkingLotNoticeBoard;
  // The static property reads sParkingLotNoticeBoard at each access, so scripts see its current
  // value and not the one at binding time. SetText is a static function here and takes no board
  // from the caller, while the Text property works on the given board and passes no colour.
  Class<L>(table, "HuntSim.ParkingLotNoticeBoard", Handle)
      .Base<engine::Component>()
      .StaticProperty("sParkingLotNoticeBoard", [] { return L::sParkingLotNoticeBoard; })
      .Function("SetText", [](const std::string& text, engine::Color color) { L::SetText(text, color); })
      .Property("TextMesh", [](L& self) { return Ref<engine::WorldText>(self.TextMesh()); })
      .Property(
          "Text", [](L& self) { return self.Text(); }, [](L& self, const std::string& text) { self.SetText(text); });

  using C = CampsiteNoticeBoard;
  // Here SetText with a colour is a method of one board, whereas the parking lot's is called on
  // the class. The lambdas state whether the colour is passed, so the property and the method each
  // reach the intended form.
  Class<C>(table, "HuntSim.CampsiteNoticeBoard", Handle)
      .Base<engine::Component>()
      .Property("TextMesh", [](C& self) { return Ref<engine::TextMesh>(self.TextMesh()); })
      .Property(
          "Text", [](C& self) { return self.Text(); }, [](C& self, const std::string& text) { self.SetText(text); })
      .Method("SetText", [](C& self, const std::string& text, engine::Color color) { self.SetText(text, color); });
}

void BindAreas(script::BindingTable& table) {
  using A = UpgradeAreaInfo;
  // Kept in a variable, unlike most classes here, because GetAreaInfos is added through info()
  // after the chain ends.
  Class<A> areas(table, "HuntSim.UpgradeAreaInfo", Handle);
  // GetAreaInfo has two forms told apart by argument count: category and serial, or one ready key.
  // Category has no setter.
  areas.Base<engine::Component>()
      .Field("index", &A::index)
      .Field("serial", &A::serial)
      .Field("targetSize", &A::targetSize)
      .Property("Category", [](const A& self) { return self.Category(); })
      .Function("CreateKey", &A::CreateKey)
      .Function("Add", [](const std::string& key, Ref<A> area) { A::Add(key, area.Get()); })
      .Function("Exists", &A::Exists)
      .Function("GetAreaInfo", [](const std::string& category, int serial) { return Ref<A>(A::GetAreaInfo(category, serial)); })
      .Function("GetAreaInfo", [](const std::string& key) { return Ref<A>(A::GetAreaInfo(key)); })
      .Method("Focus", [](A& self) { return Ref<engine::Transform>(self.Focus()); })
      .Method("Active", &A::Active)
      .Method("Register", &A::Register);
  // A fresh array in registration order, or null for an absent key.
  sd::Overload infos;
  // The overload is built by hand so that the result can be null. Fixing both counts at 2 is what
  // lets invoke read arguments 0 and 1 without testing for them.
  infos.minArgs = infos.maxArgs = 2;
  // The check accepts any types, as this is the only overload added under the name; converting the
  // arguments is left to Marshal.
  infos.check = [](const sd::CallFrame&) { return true; };
  infos.invoke = [](sd::CallFrame& f, const void*) {
    const std::optional<A::AreaList> found =
        A::GetAreaInfos(Marshal<std::string>::From(f.Arg(0)), Marshal<int>::From(f.Arg(1)));
    // An empty optional and an empty list stay distinct for scripts: the first gives null, the
    // second goes on to Marshal as a list without elements.
    if (!found) return f.Result().SetNull();
    Marshal<std::vector<Ref<A>>>::To(f.Result(), *found);
  };
  // Stored among the functions because it is called without an instance: invoke reads its two
  // arguments and no receiver.
  areas.info().MemberNamed(areas.info().functions, "GetAreaInfos").overloads.push_back(std::move(infos));

  Class<UpgradeFocusPoint>(table, "HuntSim.UpgradeFocusPoint", Handle)
      .Base<engine::Component>()
      .Field("Identifier", &UpgradeFocusPoint::Identifier)
      .Field("TargetSize", &UpgradeFocusPoint::TargetSize);

  using P = LevelUpParticle;
  // Play exists twice: as a function that finds its particle by category, subtype and serial, and
  // as a method on a particle the script already holds.
  Class<P>(table, "HuntSim.LevelUpParticle", Handle)
      .Base<engine::Component>()
      .Field("category", &P::category)
      .Field("subtype", &P::subtype)
      .Field("serial", &P::serial)
      .Property("Particle", [](P& self) { return Ref<engine::ParticleSystem>(self.Particle()); })
      .Function("CreateKey", &P::CreateKey)
      .Function("Add", [](const std::string& category, const std::string& subtype, int serial, Ref<P> ps) {
        // The handle is unwrapped to the pointer P::Add takes, and what Add returns is passed back
        // to the script.
        return P::Add(category, subtype, serial, ps.Get());
      })
      .Function("Remove", &P::Remove)
      .Function("Play", [](const std::string& category, const std::string& subtype, int serial) {
        // There is no return here, so a script gets nothing back from this form.
        P::Play(category, subtype, serial);
      })
      .Method("Play", [](P& self) { self.Play(); });

  Class<TowerRangeShow>(table, "HuntSim.TowerRangeShow", Handle)
      .Base<engine::Component>()
      .Field("range", &TowerRangeShow::range)
      .Field("arrowH", &TowerRangeShow::arrowH);
  using E = EscapeAnimalHelicoperRangeShow;
  // The quoted string is the name scripts use. It does not follow a rename of the C++ class, and
  // changing it breaks the scripts that mention it.
  Class<E>(table, "HuntSim.EscapeAnimalHelicoperRangeShow", Handle)
      .Base<engine::Component>()
      .Field("range", &E::range)
      .Field("arrowH", &E::arrowH)
      .Field("tarPos", &E::tarPos)
      .Field("flyLookPos", &E::flyLookPos)
      .Field("tarInRange", &E::tarInRange);
}

void BindDoorAndDrawer(script::BindingTable& table) {
  // Scripts reach only lastEnterName of the trigger's own members; another one needs its own line
  // here.
  Class<HuntGroundDoorTrigger>(table, "HuntSim.HuntGroundDoorTrigger", Handle)
      .Base<engine::Component>()
      .Field("lastEnterName", &HuntGroundDoorTrigger::lastEnterName);
  using D = HuntGroundGizmoDrawer;
  Class<D>(table, "HuntSim.HuntGroundGizmoDrawer", Handle)
      .Base<engine::Component>()
      .Field("showAnimalGenPos", &D::showAnimalGenPos)
      .Method("ShowHgBirdBodyDropToArea", &D::ShowHgBirdBodyDropToArea)
      .Method("ShowHgMassacreTrack", &D::ShowHgMassacreTrack)
      .Method("ShowAnimalGeneratePos", &D::ShowAnimalGeneratePos);
}

}  // namespace

// The binders above have internal linkage, so this is the sole way to them from outside: a new
// binder must be called here or its types never reach the table.
void BindTasksAndSceneHelpers(script::BindingTable& table) {
  BindLabelEnums(table);
  BindPlayAnimation(table);
  BindSightTasks(table);
  BindCreateGameObject(table);
  BindBoards(table);
  BindAreas(table);
  BindDoorAndDrawer(table);
}

}  // namespace HuntSim
