/*
 * Turns C++ constructors, methods, fields and enumerators into the type-erased records of a
 * BindingTable. A Class<T> builder gets its ClassInfo from the table; the chained calls work out a
 * callable's parameters at compile time, pack the callable with its converted defaults into shared
 * data, and store an Overload made of a captureless invoker and an argument check. When script
 * calls in, the invoker casts that data back to its exact type, finds the receiver if there is
 * one, and leaves the conversion of arguments and result to InvokeConverted. The builders write
 * straight into the table, so the table must outlive them.
 */
#pragma once
// The template binder. Each layer's Bindings.cpp describes its classes into a BindingTable:
//   script::Class<CircleParam>(table, "HuntGame.CircleParam", script::ByRef)
//       .Ctor<Ref<Transform>, float, ...>(script::Defaults(std::string(), Delegate<void()>()))
//       .Method("Finish", ...).Field("Time", &CircleParam::Time);
// A repeated member name adds an overload, chosen by argument count and then by strict type checks.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/script/BindingTable.h"
#include "platform/script/Delegate.h"
#include "platform/script/Marshal.h"

namespace script {

// Values for the trailing parameters of a constructor, method or function.
template <class... D>
struct DefaultValues {
  std::tuple<D...> values;
};
// The decay makes the tuple own copies, so the defaults may be temporaries of the binding
// statement. A string literal decays to a bare pointer here and becomes a std::string only when
// DefaultTuple converts it.
template <class... D>
DefaultValues<std::decay_t<D>...> Defaults(D&&... values) {
  return {std::tuple<std::decay_t<D>...>(std::forward<D>(values)...)};
}

namespace detail {

// An empty tag that carries a parameter list as a type. Passing one by value lets StaticFrom and
// MethodFrom deduce A... from it.
template <class... T>
struct TypeList {};

// The call shape of a function pointer, member function pointer or lambda. Class is void for free
// callables and lambdas.
template <class Op>
struct CallOperator;
// L is the lambda's own closure type, not a receiver, which is why Class is void although this
// matches a member function pointer.
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...) const> {
  using Result = R;
  using Args = TypeList<A...>;
  using Class = void;
};
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...)> : CallOperator<R (L::*)(A...) const> {};
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...) const noexcept> : CallOperator<R (L::*)(A...) const> {};
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...) noexcept> : CallOperator<R (L::*)(A...) const> {};

// Anything with a single, non-template operator(). Taking that operator's address is ambiguous for
// an overloaded functor and impossible for a generic lambda, so those do not bind.
template <class F>
struct Callable : CallOperator<decltype(&F::operator())> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Result = R;
  using Args = TypeList<A...>;
  using Class = void;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
  using Result = R;
  using Args = TypeList<A...>;
  using Class = C;
};
// Constness and noexcept are dropped from the shape alone; the pointer stored in BoundData keeps
// its full type, so the call still respects them.
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};

// The script-side parameters of a method: all of a member function's, or a callable's after the receiver.
template <class C, bool FreeCallable = std::is_void_v<typename C::Class>>
struct MethodParams {
  using type = typename C::Args;
};
// A free callable's first parameter is the receiver, which comes from the frame and not from the
// script's arguments: (Transform&, Ref<Transform>, bool) leaves TypeList<Ref<Transform>, bool>. A
// callable without parameters matches no Tail and does not compile as a method.
template <class C>
struct MethodParams<C, true> {
  template <class L>
  struct Tail;
  template <class First, class... Rest>
  struct Tail<TypeList<First, Rest...>> {
    using type = TypeList<Rest...>;
  };
  using type = typename Tail<typename C::Args>::type;
};

// The defaults, converted to the types of the parameters they stand for.
template <class Params, class Defaults>
struct DefaultTuple;
template <class... P, class... D>
struct DefaultTuple<TypeList<P...>, DefaultValues<D...>> {
  static constexpr std::size_t kCount = sizeof...(D);
  // Index of the first parameter that has a default, which is also the number of required ones.
  // Four parameters with two defaults give 2, so defaults 0 and 1 stand for parameters 2 and 3.
  static constexpr std::size_t kFirst = sizeof...(P) - kCount;
  static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
  template <std::size_t... I>
  static auto Make(const DefaultValues<D...>& d, std::index_sequence<I...>) {
    using Params = std::tuple<Plain<P>...>;
    // Converts each default once, at binding time, to the plain type of its parameter, so a call
    // can use it without any further conversion.
    return std::tuple<std::tuple_element_t<kFirst + I, Params>...>(
        std::tuple_element_t<kFirst + I, Params>(std::get<I>(d.values))...);
  }
  static auto Make(const DefaultValues<D...>& d) { return Make(d, std::index_sequence_for<D...>{}); }
};

// The block behind Overload::data. The table sees it as shared_ptr<const void>, but the control
// block remembers the real type, so the callable and the defaults are still destroyed properly.
template <class F, class Tuple>
struct BoundData {
  F fn;
  Tuple defaults;
};

// The receiver of a method, as the facade found it.
template <class T>
T& Self(const CallFrame& f) {
  // For engine objects the void pointer holds an engine::Object*, so it must be cast back to that
  // before the downcast to T. Going straight to T* would give a wrong address wherever Object is
  // not at the start of T.
  void* p = f.ThisPointer(TypeKey<T>());
  if constexpr (std::is_base_of_v<engine::Object, T>)
    return *static_cast<T*>(static_cast<engine::Object*>(p));
  else
    return *static_cast<T*>(p);
}

template <class... A>
Overload MakeOverload(std::size_t defaults, Invoker invoke, std::shared_ptr<const void> data) {
  // The defaults widen the accepted argument count downwards: four parameters with two defaults
  // accept 2 to 4 arguments.
  Overload o;
  o.maxArgs = static_cast<int>(sizeof...(A));
  o.minArgs = o.maxArgs - static_cast<int>(defaults);
  o.invoke = invoke;
  o.data = std::move(data);
  return o;
}

// Static functions and lambdas: every parameter comes from the script.
template <class F, class R, class... A, class D>
Overload StaticOverload(F fn, const D& defaults) {
  using DT = DefaultTuple<TypeList<A...>, D>;
  using Tuple = decltype(DT::Make(defaults));
  using Data = BoundData<F, Tuple>;
  auto data = std::make_shared<Data>(Data{std::move(fn), DT::Make(defaults)});
  Overload o = MakeOverload<A...>(
      DT::kCount,
      [](CallFrame& f, const void* p) {
        // The lambda captures nothing, so that it converts to a plain Invoker pointer; its state
        // arrives through p. The cast must name the same Data type that make_shared built above.
        const Data& d = *static_cast<const Data*>(p);
        InvokeConverted<R, A...>(
            f,
            [&](auto&&... args) -> decltype(auto) { return std::invoke(d.fn, std::forward<decltype(args)>(args)...); },
            d.defaults, std::index_sequence_for<A...>{});
      },
      data);
  // The check is instantiated for the same parameter list as the invoker and is told how many
  // leading parameters are required. It is what separates overloads that accept the same number of
  // arguments.
  o.check = [](const CallFrame& f) { return CheckArgs<A...>(f, DT::kFirst, std::index_sequence_for<A...>{}); };
  return o;
}

// Methods: member function pointers, or callables whose first parameter is the receiver.
template <class T, class F, class R, class... A, class D>
Overload MethodOverload(F fn, const D& defaults) {
  using DT = DefaultTuple<TypeList<A...>, D>;
  using Tuple = decltype(DT::Make(defaults));
  using Data = BoundData<F, Tuple>;
  auto data = std::make_shared<Data>(Data{std::move(fn), DT::Make(defaults)});
  Overload o = MakeOverload<A...>(
      DT::kCount,
      [](CallFrame& f, const void* p) {
        const Data& d = *static_cast<const Data*>(p);
        T& self = Self<T>(f);
        InvokeConverted<R, A...>(
            f,
            [&](auto&&... args) -> decltype(auto) {
              // std::invoke takes the receiver first for member function pointers and for
              // callables alike, so this one path serves both ways of writing a method.
              return std::invoke(d.fn, self, std::forward<decltype(args)>(args)...);
            },
            d.defaults, std::index_sequence_for<A...>{});
      },
      data);
  o.check = [](const CallFrame& f) { return CheckArgs<A...>(f, DT::kFirst, std::index_sequence_for<A...>{}); };
  return o;
}

template <class F, class D, class R, class... A>
Overload StaticFrom(F fn, const D& defaults, TypeList<A...>) {
  return StaticOverload<F, R, A...>(std::move(fn), defaults);
}
// T, F, D and R are given by the caller and A... is deduced from the tag. R need not be what the
// callable returns: property setters are bound with void.
template <class T, class F, class D, class R, class... A>
Overload MethodFrom(F fn, const D& defaults, TypeList<A...>) {
  return MethodOverload<T, F, R, A...>(std::move(fn), defaults);
}

template <class T>
Box* CopyValueBox(const void* value) {
  // The box is returned as a raw new, so ownership passes to whoever calls copyValue or fromRaw.
  return new ValueBox<T>(*static_cast<const T*>(value));
}

}  // namespace detail

template <class T>
class Class {
 public:
  // AddClass may answer a class that is already registered; this builder then adds members to that
  // record, whose name and kind stay as first given.
  Class(BindingTable& table, std::string name, Kind kind)
      : m_Info(table.AddClass(std::move(name), kind, detail::TypeKey<T>())) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      m_Info.engineType = &T::StaticType();
      m_Info.fromRaw = [](void* p) -> detail::Box* {
        auto* box = new detail::HandleBox();
        box->typeKey = detail::TypeKey<T>();
        // The incoming pointer is a T*, and is converted to Object* through T so that the address
        // is adjusted correctly. toRaw below makes the same trip in reverse, and answers null once
        // the handle's object is gone.
        box->ref = engine::Ref<engine::Object>(static_cast<engine::Object*>(static_cast<T*>(p)));
        return box;
      };
      m_Info.toRaw = [](const detail::Box& b) -> void* {
        engine::Object* o = static_cast<const detail::HandleBox&>(b).ref.Get();
        return o ? static_cast<T*>(o) : nullptr;
      };
    } else {
      if constexpr (std::is_copy_constructible_v<T>) m_Info.copyValue = &detail::CopyValueBox<T>;
      m_Info.toRaw = [](const detail::Box& b) -> void* { return b.ptr; };
      // A fromRaw copy is set up for by-value classes alone. For other non-engine classes it stays
      // null, since a bare pointer brings no shared owner to put in a box.
      if constexpr (std::is_copy_constructible_v<T>)
        if (kind == Kind::ByValue) m_Info.fromRaw = [](void* p) -> detail::Box* { return detail::CopyValueBox<T>(p); };
    }
  }

  // `new` from script. Values are copied into their wrapper; shared records are made with make_shared.
  template <class... A, class... D>
  Class& Ctor(DefaultValues<D...> defaults = {}) {
    static_assert(!std::is_base_of_v<engine::Object, T>,
                  "engine objects come from their factories: bind a static Create");
    using DT = detail::DefaultTuple<detail::TypeList<A...>, DefaultValues<D...>>;
    // Copied out of the record so that the lambda holds the kind itself and does not depend on
    // this builder, which is usually a temporary.
    const Kind kind = m_Info.kind;
    auto make = [kind](detail::Plain<A>... args) -> std::unique_ptr<detail::Box> {
      if constexpr (std::is_move_constructible_v<T>) {
        if (kind == Kind::ByValue) return std::make_unique<detail::ValueBox<T>>(T(std::move(args)...));
      }
      auto box = std::make_unique<detail::SharedBox>();
      auto object = std::make_shared<T>(std::move(args)...);
      // The raw pointer is taken while object still holds the instance; the move into owner two
      // lines down empties object.
      box->ptr = object.get();
      box->typeKey = detail::TypeKey<T>();
      box->owner = std::move(object);
      return box;
    };
    using Make = decltype(make);
    using Tuple = decltype(DT::Make(defaults));
    using Data = detail::BoundData<Make, Tuple>;
    auto data = std::make_shared<Data>(Data{make, DT::Make(defaults)});
    detail::Overload o = detail::MakeOverload<A...>(
        DT::kCount,
        [](detail::CallFrame& f, const void* p) {
          const Data& d = *static_cast<const Data*>(p);
          // The result type is void because nothing is marshalled back: the new box goes to the
          // frame through SetConstructed.
          detail::InvokeConverted<void, A...>(
              f, [&](auto&&... args) { f.SetConstructed(d.fn(std::forward<decltype(args)>(args)...)); }, d.defaults,
              std::index_sequence_for<A...>{});
        },
        data);
    o.check = [](const detail::CallFrame& f) {
      return detail::CheckArgs<A...>(f, DT::kFirst, std::index_sequence_for<A...>{});
    };
    m_Info.ctor.overloads.push_back(std::move(o));
    return *this;
  }

  // A member function pointer, or a callable taking the receiver first.
  template <class F, class... D>
  Class& Method(const std::string& name, F fn, DefaultValues<D...> defaults = {}) {
    using C = detail::Callable<F>;
    using Params = typename detail::MethodParams<C>::type;
    m_Info.MemberNamed(m_Info.methods, name)
        .overloads.push_back(
            detail::MethodFrom<T, F, DefaultValues<D...>, typename C::Result>(std::move(fn), defaults, Params{}));
    return *this;
  }

  // A static function (function pointer or callable).
  template <class F, class... D>
  Class& Function(const std::string& name, F fn, DefaultValues<D...> defaults = {}) {
    using C = detail::Callable<F>;
    m_Info.MemberNamed(m_Info.functions, name)
        .overloads.push_back(detail::StaticFrom<F, DefaultValues<D...>, typename C::Result>(std::move(fn), defaults,
                                                                                            typename C::Args{}));
    return *this;
  }

  // get: member function or callable taking the receiver; set (optional): likewise, with the new value.
  template <class G>
  Class& Property(const std::string& name, G get) {
    // The getter takes no script arguments, and the null setter leaves Accessor::set empty, which
    // is how a read-only property is recorded.
    AddAccessor(m_Info.properties, name,
                detail::MethodFrom<T, G, DefaultValues<>, typename detail::Callable<G>::Result>(
                    std::move(get), DefaultValues<>{}, detail::TypeList<>{}),
                nullptr);
    return *this;
  }
  template <class G, class S>
  Class& Property(const std::string& name, G get, S set) {
    using SParams = typename detail::MethodParams<detail::Callable<S>>::type;
    auto setter = std::make_unique<detail::Overload>(
        detail::MethodFrom<T, S, DefaultValues<>, void>(std::move(set), DefaultValues<>{}, SParams{}));
    AddAccessor(m_Info.properties, name,
                detail::MethodFrom<T, G, DefaultValues<>, typename detail::Callable<G>::Result>(
                    std::move(get), DefaultValues<>{}, detail::TypeList<>{}),
                std::move(setter));
    return *this;
  }

  // A data member, read and written.
  template <class M>
  Class& Field(const std::string& name, M T::*member) {
    // The getter answers a copy of the member. For a field of a by-value class, script must
    // therefore assign the whole value; changing a component of what it read does not reach the
    // object.
    return Property(
        name, [member](const T& self) -> M { return self.*member; },
        [member](T& self, M value) { self.*member = std::move(value); });
  }

  // A static variable on the constructor, read and written.
  template <class V>
  Class& StaticField(const std::string& name, V* variable) {
    // Only the pointer is kept, so the variable must live as long as the table's bindings can be
    // called.
    return StaticProperty(
        name, [variable]() -> V { return *variable; }, [variable](V value) { *variable = std::move(value); });
  }

  template <class G>
  Class& StaticProperty(const std::string& name, G get) {
    AddAccessor(m_Info.staticProperties, name,
                detail::StaticFrom<G, DefaultValues<>, typename detail::Callable<G>::Result>(
                    std::move(get), DefaultValues<>{}, detail::TypeList<>{}),
                nullptr);
    return *this;
  }
  template <class G, class S>
  Class& StaticProperty(const std::string& name, G get, S set) {
    auto setter = std::make_unique<detail::Overload>(detail::StaticFrom<S, DefaultValues<>, void>(
        std::move(set), DefaultValues<>{}, typename detail::Callable<S>::Args{}));
    AddAccessor(m_Info.staticProperties, name,
                detail::StaticFrom<G, DefaultValues<>, typename detail::Callable<G>::Result>(
                    std::move(get), DefaultValues<>{}, detail::TypeList<>{}),
                std::move(setter));
    return *this;
  }

  // Script objects of this class are also B's: B's members and static members are inherited.
  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B> needs a base class");
    // There is room for one base; a second Base call replaces the first.
    m_Info.baseTypeKey = detail::TypeKey<B>();
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      m_Info.toBase = [](void* p) -> void* { return p; };  // handles are engine::Object pointers throughout
    } else {
      // Goes through T* because a base subobject may lie at another address than the whole object.
      m_Info.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    }
    return *this;
  }

  detail::ClassInfo& info() { return m_Info; }

 private:
  void AddAccessor(std::vector<std::pair<std::string, detail::Accessor>>& list, const std::string& name,
                   detail::Overload get, std::unique_ptr<detail::Overload> set) {
    detail::Accessor a;
    a.get.name = name;
    a.get.scriptName = m_Info.name + "." + name;
    a.get.label = m_Info.shortName + "." + name;
    a.get.overloads.push_back(std::move(get));
    if (set) {
      // The setter starts as a copy of the getter to take over its three names, then swaps in its
      // own overload.
      a.set = a.get;
      a.set->overloads.clear();
      a.set->overloads.push_back(std::move(*set));
    }
    // Unlike methods, accessors do not overload: binding a name again replaces the earlier
    // accessor, setter included, and keeps its place in the list.
    for (auto& [n, existing] : list)
      if (n == name) {
        existing = std::move(a);
        return;
      }
    list.emplace_back(name, std::move(a));
  }

  detail::ClassInfo& m_Info;
};

// An enumeration as an object of numbers: `host.HuntGame.EHuntType.Bait === 4`.
template <class E>
class Enum {
 public:
  Enum(BindingTable& table, std::string name) : m_Info(table.AddEnum(std::move(name))) {}
  Enum& Value(std::string name, E value) {
    // Widened to long long first, since an enum class has no implicit conversion. A double holds
    // integers exactly up to 2^53.
    m_Info.values.emplace_back(std::move(name), static_cast<double>(static_cast<long long>(value)));
    return *this;
  }

 private:
  detail::EnumInfo& m_Info;
};

}  // namespace script
