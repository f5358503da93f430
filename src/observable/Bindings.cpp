/*
 * Makes the observable properties usable from scripts by filling a binding table with script
 * classes for many value types. RegisterObservableBindings expands a macro per kind of value,
 * which calls BindTyped, BindEvent and, for composite types, BindComparer; BindPrefs then adds the
 * preference-backed classes. Creating an object from a script runs through FactoryCtor into the
 * class's Create, so the object is finished before the script holds it. Script functions are
 * wrapped in one listener type when added, and removal searches for that same type, so the two
 * helpers have to stay paired.
 */
#include "observable/Bindings.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "observable/PrefsProperties.h"
#include "observable/ObservableTypes.h"
#include "platform/script/Binder.h"
#include "platform/script/Delegate.h"
#include "platform/script/EventBinding.h"

namespace HuntGame {

namespace {

using script::Delegate;
namespace sd = script::detail;

// A null name from the scripts is the empty name.
std::string NameOf(const std::optional<std::string>& name) { return name.value_or(std::string()); }

// `new` through the class's Create: the first value must be asked of the finished object, which the
// binder's own Ctor (make_shared of a public constructor) cannot do.
template <class P, class... A, class F, class... D>
void FactoryCtor(script::Class<P>& c, F create, script::DefaultValues<D...> defaults) {
  using DT = sd::DefaultTuple<sd::TypeList<A...>, script::DefaultValues<D...>>;
  // Wraps the object that create returns in a box holding a raw pointer, the type key of P and a
  // share of the ownership. The raw pointer is taken before object is moved into owner, since a
  // moved-from shared_ptr yields null.
  auto make = [create](sd::Plain<A>... args) -> std::unique_ptr<sd::Box> {
    auto box = std::make_unique<sd::SharedBox>();
    std::shared_ptr<P> object = create(std::move(args)...);
    box->ptr = object.get();
    box->typeKey = sd::TypeKey<P>();
    box->owner = std::move(object);
    return box;
  };
  using Make = decltype(make);
  using Tuple = decltype(DT::Make(defaults));
  using Data = sd::BoundData<Make, Tuple>;
  // The invoker below is a captureless function that gets its state as a const void*, so the
  // factory and the default values travel together in this shared Data, handed to the overload as
  // its last argument.
  auto data = std::make_shared<Data>(Data{make, DT::Make(defaults)});
  sd::Overload o = sd::MakeOverload<A...>(
      DT::kCount,
      [](sd::CallFrame& f, const void* p) {
        // The cast must name exactly the type stored in data, for nothing checks it at run time.
        // The converted arguments go to make, and the box it returns becomes the object
        // constructed by this call.
        const Data& d = *static_cast<const Data*>(p);
        sd::InvokeConverted<void, A...>(
            f, [&](auto&&... args) { f.SetConstructed(d.fn(std::forward<decltype(args)>(args)...)); }, d.defaults,
            std::index_sequence_for<A...>{});
      },
      data);
  // Uses the same parameter list and the same layout of defaults as the invoker, so both must
  // change together.
  o.check = [](const sd::CallFrame& f) {
    return sd::CheckArgs<A...>(f, DT::kFirst, std::index_sequence_for<A...>{});
  };
  c.info().ctor.overloads.push_back(std::move(o));
}

// Script observers are kept as the binder's script listeners, so RemoveObserver finds one by function.
template <class T>
void AddScriptObserver(engine::Event<T>& event, Delegate<void(T)> fn) {
  event.AddListener(script::detail::ScriptListener<T>{std::move(fn)});
}
template <class T>
void RemoveScriptObserver(engine::Event<T>& event, const Delegate<void(T)>& fn) {
  // The target call yields null for a listener of another type, so C++ observers on the same event
  // are passed over. An empty delegate on either side never matches, which also keeps the two
  // dereferences valid.
  event.RemoveLatestListener([&fn](const typename engine::Event<T>::Listener& l) {
    const auto* s = l.template target<script::detail::ScriptListener<T>>();
    return s != nullptr && s->fn.Target() != nullptr && fn.Target() != nullptr &&
           script::detail::SameCallback(*s->fn.Target(), *fn.Target());
  });
}

// A null name from the scripts is the empty name.

template <class P>
std::shared_ptr<P> Typed(const std::shared_ptr<ObservableProperty<typename P::ValueType>>& p) {
  // The registry is shared by all classes with this value type and stores base pointers, so a name
  // may belong to another class. The cast then gives null, and GetGlobal returns null to the
  // script although IsRegistered says true.
  return std::dynamic_pointer_cast<P>(p);
}

// The members every typed class shows: instance, by name, equality and the change event.
template <class P>
script::Class<P> BindTyped(script::BindingTable& table, const std::string& name, typename P::ValueType zero) {
  using T = typename P::ValueType;
  using Base = ObservableProperty<T>;
  script::Class<P> c(table, "HuntGame." + name, script::ByRef);
  // Value, name and global flag all have defaults, so a script may pass no arguments and gets an
  // unnamed, unregistered property with the zero value.
  FactoryCtor<P, T, std::optional<std::string>, bool>(
      c, [](T v, std::optional<std::string> n, bool global) { return P::Create(v, NameOf(n), global); },
      script::Defaults(zero, std::optional<std::string>(std::string()), false));
  // Writes go through the C++ setter, so assigning a value the comparer finds equal stores nothing
  // and wakes no listener. With 5 held, writing 5 is silent and writing 6 announces 6.
  c.Property(
       "Value", [](P& self) -> T { return self.Value(); }, [](P& self, T v) { self.Value(v); })
      .Property("Name", [](P& self) -> std::string { return self.Name(); })
      .Property("onValueChanged",
                [](P& self) {
                  // The event handle holds the property weakly, so a script that stores
                  // onValueChanged does not keep the property alive. The getter locks the
                  // reference and answers null once the property is gone.
                  std::weak_ptr<Base> weak = self.shared_from_this();
                  return script::EventRef::Of<T>([weak]() -> engine::Event<T>* {
                    auto p = weak.lock();
                    return p ? &p->ChangeEvent() : nullptr;
                  });
                })
      .Method("AddObserver", [](P& self, Delegate<void(T)> fn) { AddScriptObserver<T>(self.ChangeEvent(), std::move(fn)); })
      .Method("RemoveObserver",
              [](P& self, Delegate<void(T)> fn) { RemoveScriptObserver<T>(self.ChangeEvent(), fn); })
      .Method("RemoveAllObservers", [](P& self) { self.RemoveAllObservers(); })
      .Method("Equals", [](P& self, std::shared_ptr<P> other) { return self.Equals(other.get()); })
      .Method("Equals", [](P& self, T other) { return self.Equals(other); })
      .Method("GetHashCode", [](P& self) { return static_cast<int>(self.GetHashCode()); })
      .Function("op_Equality", [](std::shared_ptr<P> self, T other) {
        // The operators are free functions whose left side may be null, so the check has to come
        // before the dereference.
        if (!self) throw engine::NullReferenceError("op_Equality of a null property");
        return *self == other;
      })
      .Function("op_Inequality", [](std::shared_ptr<P> self, T other) {
        if (!self) throw engine::NullReferenceError("op_Inequality of a null property");
        return *self != other;
      })
      .Function("op_Implicit", [](std::shared_ptr<P> self) -> T {
        if (!self) throw engine::NullReferenceError("op_Implicit of a null property");
        return self->Value();
      })
      .Function("IsRegistered", [](std::optional<std::string> n) { return Base::IsRegistered(NameOf(n)); })
      .Function("GetGlobal", [](std::optional<std::string> n) { return Typed<P>(Base::GetGlobal(NameOf(n))); })
      .Function("GetValue", [](std::optional<std::string> n) -> T { return Base::GetValue(NameOf(n)); })
      .Function("SetValue", [](std::optional<std::string> n, T v) { return Base::SetValue(NameOf(n), v); })
      .Function("AddObserver",
                [](std::optional<std::string> n, Delegate<void(T)> fn) {
                  // The look-up goes through Base and not through Typed, so observing by name
                  // works whichever class holds the name. An unknown or empty name returns false
                  // and attaches nothing.
                  auto p = Base::GetGlobal(NameOf(n));
                  if (!p) return false;
                  AddScriptObserver<T>(p->ChangeEvent(), std::move(fn));
                  return true;
                })
      .Function("RemoveObserver",
                [](std::optional<std::string> n, Delegate<void(T)> fn) {
                  // False means that the name is not registered. True comes back even when no
                  // listener matched fn, because the helper reports nothing.
                  auto p = Base::GetGlobal(NameOf(n));
                  if (!p) return false;
                  RemoveScriptObserver<T>(p->ChangeEvent(), fn);
                  return true;
                })
      .Function("RemoveAllObservers", [](std::optional<std::string> n) { return Base::RemoveAllObservers(NameOf(n)); })
      .Function("Unregister", [](std::optional<std::string> n) { return Base::Unregister(NameOf(n)); })
      .Function("UnregisterAll", [] { Base::UnregisterAll(); });
  // Handed back so that a composite binding can add its comparer property to the same class.
  return c;
}

// The free-standing event of a class: the engine.Event members on an object of its own.
template <class E, class T>
void BindEvent(script::BindingTable& table, const std::string& name) {
  // The binder's plain Ctor is enough here, as the event classes add nothing that must be set up
  // after construction. The word template is needed because Class<E> depends on E.
  script::Class<E>(table, name, script::ByRef)
      .template Ctor<>()
      .Method("AddListener", [](E& self, Delegate<void(T)> fn) { AddScriptObserver<T>(self, std::move(fn)); })
      .Method("RemoveListener", [](E& self, Delegate<void(T)> fn) { RemoveScriptObserver<T>(self, fn); })
      .Method("RemoveAllListeners", [](E& self) { self.RemoveAllListeners(); })
      .Method("Invoke", [](E& self, T v) { self.Invoke(v); });
}

// The one comparer of a composite class, seen by the scripts as the same object every time.
template <class P, class Util>
void BindComparer(script::BindingTable& table, script::Class<P>& c, const std::string& name) {
  using A = ComparerAdapter<Util>;
  using V = typename Util::value_type;
  // No constructor is bound, so scripts reach the comparer through the property below and cannot
  // make one from this class.
  script::Class<A>(table, "HuntGame." + name, script::ByRef)
      .Method("Equals", [](A& self, V x, V y) { return self.Equals(x, y); })
      .Method("GetHashCode", [](A& self, V v) { return static_cast<int>(self.GetHashCode(v)); });
  c.Property("equalityComparer", [](P& self) {
    // A reference cast throws std::bad_cast on a mismatch, so P must answer with a ComparerAdapter
    // of this same Util.
    const A& comparer = dynamic_cast<const A&>(self.equalityComparer());
    // The aliasing constructor with an empty owner gives a pointer whose release deletes nothing.
    // The const_cast only serves the pointer type, as both bound methods are const.
    return std::shared_ptr<A>(std::shared_ptr<void>(), const_cast<A*>(&comparer));  // static: not owned
  });
}

template <class P>
void BindPrefs(script::BindingTable& table, const std::string& name, typename P::ValueType zero) {
  using T = typename P::ValueType;
  script::Class<P> c(table, "HuntGame." + name, script::ByRef);
  c.template Base<typename P::BaseClass>();
  // The order differs from BindTyped: name, then value, then flag. Defaults cover the last two, so
  // a script has to pass the name; a null one becomes the empty name.
  FactoryCtor<P, std::optional<std::string>, T, bool>(
      c, [](std::optional<std::string> n, T v, bool global) { return P::Create(NameOf(n), v, global); },
      script::Defaults(zero, false));
}

}  // namespace

// Kind is pasted into C++ names and turned into script names: HUNT_BIND_PLAIN(Int, 0) binds
// HuntGame.ObservableInt and its event HuntGame.ObservableInt.IntValueChangeEvent.
#define HUNT_BIND_PLAIN(Kind, zero)                                        \
  BindTyped<Observable##Kind>(table, "Observable" #Kind, zero);            \
  BindEvent<Kind##ValueChangeEvent, Observable##Kind::ValueType>(          \
      table, "HuntGame.Observable" #Kind "." #Kind "ValueChangeEvent");
// The braces give each use its own c; without them a second use in the same function would
// redeclare it. Kind must also name a type in engine, because engine::Kind{} supplies the default
// value.
#define HUNT_BIND_COMPOSITE(Kind)                                                                  \
  {                                                                                                \
    auto c = BindTyped<Observable##Kind>(table, "Observable" #Kind, engine::Kind{});               \
    BindComparer<Observable##Kind, Kind##EqualityComparer>(table, c, #Kind "EqualityComparer");    \
    BindEvent<Kind##ValueChangeEvent, engine::Kind>(table,                                         \
                                                    "HuntGame.Observable" #Kind "." #Kind "ValueChangeEvent"); \
  }

void RegisterObservableBindings(script::BindingTable& table) {
  // The general event class is registered ahead of the classes whose onValueChanged hands out an
  // event.
  script::RegisterEventClass(table);
  HUNT_BIND_PLAIN(Bool, false)
  HUNT_BIND_PLAIN(Int, 0)
  HUNT_BIND_PLAIN(Long, 0)
  HUNT_BIND_PLAIN(Float, 0.0f)
  HUNT_BIND_PLAIN(Double, 0.0)
  HUNT_BIND_PLAIN(String, std::string())
  HUNT_BIND_COMPOSITE(Vector2)
  HUNT_BIND_COMPOSITE(Vector3)
  HUNT_BIND_COMPOSITE(Vector4)
  HUNT_BIND_COMPOSITE(Quaternion)
  HUNT_BIND_COMPOSITE(Color)
  HUNT_BIND_COMPOSITE(Rect)
  HUNT_BIND_COMPOSITE(Bounds)
  HUNT_BIND_COMPOSITE(Color32)
  HUNT_BIND_COMPOSITE(Vector2Int)
  HUNT_BIND_COMPOSITE(Vector3Int)
  HUNT_BIND_COMPOSITE(RangeInt)
  HUNT_BIND_COMPOSITE(RectInt)
  HUNT_BIND_COMPOSITE(BoundsInt)
  HUNT_BIND_PLAIN(Sprite, SpriteRef())
  HUNT_BIND_PLAIN(DateTime, DateTime())
  HUNT_BIND_PLAIN(TimeSpan, TimeSpan())
#undef HUNT_BIND_PLAIN
#undef HUNT_BIND_COMPOSITE

  BindPrefs<PrefsBoolProperty>(table, "PrefsBoolProperty", false);
  // The zero parameter has the type P::ValueType, which is not deduced from the argument, so a
  // plain 0 converts to the number type the class holds.
  BindPrefs<PrefsIntProperty>(table, "PrefsIntProperty", 0);
  BindPrefs<PrefsLongProperty>(table, "PrefsLongProperty", 0);
  BindPrefs<PrefsFloatProperty>(table, "PrefsFloatProperty", 0.0f);
  BindPrefs<PrefsDoubleProperty>(table, "PrefsDoubleProperty", 0.0);
  BindPrefs<PrefsStringProperty>(table, "PrefsStringProperty", std::string());
  BindPrefs<PrefsDateTimeProperty>(table, "PrefsDateTimeProperty", DateTime());
  BindPrefs<PrefsTimeSpanProperty>(table, "PrefsTimeSpanProperty", TimeSpan());
}

}  // namespace HuntGame
