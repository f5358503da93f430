/*
 * Turns typed member pointers into type-erased functions that can be found by name. ReflectBuilder
 * takes pointers to fields, accessors and methods, wraps them in closures over void* and
 * ReflectValue, and appends them to the ReflectClass that the registry holds for T. The detail
 * helpers work out value types and static flags at compile time, and check or unpack the values
 * when a closure runs.
 */
#pragma once
// The allow-list of members that may be reached by name: each class lists the fields, properties and
// methods it opens, static ones included. Anything not listed acts as missing.
//
//   Reflect<SceneMarkerA>("SceneMarkerA").Field("targetSize", &SceneMarkerA::targetSize);
//   Reflect<Fractal>("Fractal").Field("Serial", &Fractal::Serial);                    // static
//   Reflect<T>("T").Property("level", &T::level, &T::SetLevel).Property("id", &T::id, nullptr);
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/ReflectValue.h"

namespace HuntGame {

// The member lists of one class. Pointers to their elements, such as those ReflectionLookup
// returns, last only until the next Add of the same kind, since a growing vector moves its
// elements.
class ReflectClass {
 public:
  using Getter = std::function<ReflectValue(void*)>;
  using Setter = std::function<void(void*, const ReflectValue&)>;
  using Caller = std::function<ReflectValue(void*, const std::vector<ReflectValue>&)>;

  struct Field {
    std::string name;
    EReflectType type = EReflectType::None;
    bool isStatic = false;
    // For a static member the object argument is ignored, and ReflectionExtension passes nullptr.
    Getter get;
    Setter set;
  };
  // A property without a getter is not readable, without a setter not writable.
  struct Property {
    std::string name;
    EReflectType type = EReflectType::None;
    bool isStatic = false;
    Getter get;
    Setter set;
  };
  struct Method {
    std::string name;
    // Compared in order with the argument types and without conversion: an int32 argument does not
    // match an Int64 parameter.
    std::vector<EReflectType> params;
    bool isStatic = false;
    // Needs as many arguments as params, of those types; InvokeMethod compares the two before it
    // calls.
    Caller call;
  };

  explicit ReflectClass(std::string name) : m_Name(std::move(name)) {}

  const std::string& name() const { return m_Name; }
  const std::vector<Field>& fields() const { return m_Fields; }
  const std::vector<Property>& properties() const { return m_Properties; }
  const std::vector<Method>& methods() const { return m_Methods; }

  void AddField(Field f) { m_Fields.push_back(std::move(f)); }
  void AddProperty(Property p) { m_Properties.push_back(std::move(p)); }
  void AddMethod(Method m) { m_Methods.push_back(std::move(m)); }

 private:
  std::string m_Name;
  std::vector<Field> m_Fields;
  std::vector<Property> m_Properties;
  std::vector<Method> m_Methods;
};

class ReflectionRegistry {
 public:
  // Holds this library's own entries from the first use on.
  static ReflectionRegistry& Instance();

  // The class entry of that C++ type, created on first use under `name`.
  ReflectClass& Add(std::type_index type, std::string name);
  const ReflectClass* Find(std::type_index type) const;
  // When two types share a name, the answer depends on the map's unspecified order.
  const ReflectClass* Find(std::string_view name) const;

 private:
  // The unique_ptr keeps an entry at its address when the map rehashes, so the class pointers held
  // by ReflectBuilder and ReflectTarget stay valid.
  std::unordered_map<std::type_index, std::unique_ptr<ReflectClass>> m_ByType;
};

namespace detail {

template <class T>
T* As(void* object) {
  // The cast from void* adjusts nothing, so the pointer must be the address of the T object
  // itself, not of a base part inside it. ReflectTarget::Of meets this for polymorphic types with
  // dynamic_cast<void*>, which gives the start of the most derived object, and looks the class up
  // by that same dynamic type.
  return static_cast<T*>(object);
}

template <class T, class R>
ReflectClass::Getter MakeGetter(R (T::*get)() const) {
  // Converting to the bare type makes a copy, so a getter that returns const std::string& yields
  // text independent of the object.
  return [get](void* o) { return ReflectValue(std::remove_cvref_t<R>((As<T>(o)->*get)())); };
}
template <class T, class R>
ReflectClass::Getter MakeGetter(R (*get)()) {
  return [get](void*) { return ReflectValue(std::remove_cvref_t<R>(get())); };
}
template <class T>
ReflectClass::Getter MakeGetter(std::nullptr_t) {
  // R cannot be deduced from nullptr, so only this overload fits; the empty function marks the
  // property as not readable.
  return {};
}

template <class T, class A>
ReflectClass::Setter MakeSetter(void (T::*set)(A)) {
  return [set](void* o, const ReflectValue& v) {
    using U = std::remove_cvref_t<A>;
    // Only the exact type passes: writing the int32 1 to a float property throws, and so does an
    // empty value. Without this test std::get would throw std::bad_variant_access instead of
    // ReflectCastError.
    if (ReflectTypeOf(v) != ReflectTypeFor<U>()) throw ReflectCastError();
    (As<T>(o)->*set)(std::get<U>(v));
  };
}
template <class T, class A>
ReflectClass::Setter MakeSetter(void (*set)(A)) {
  return [set](void*, const ReflectValue& v) {
    using U = std::remove_cvref_t<A>;
    if (ReflectTypeOf(v) != ReflectTypeFor<U>()) throw ReflectCastError();
    set(std::get<U>(v));
  };
}
template <class T>
ReflectClass::Setter MakeSetter(std::nullptr_t) {
  return {};
}

// Reads the value type and the static flag off an accessor's pointer type. The primary template
// has no definition, so a signature outside the four below does not compile.
template <class F> struct AccessorInfo;
template <class T, class R> struct AccessorInfo<R (T::*)() const> {
  static constexpr bool isStatic = false;
  static constexpr EReflectType type = ReflectTypeFor<R>();
};
template <class R> struct AccessorInfo<R (*)()> {
  static constexpr bool isStatic = true;
  static constexpr EReflectType type = ReflectTypeFor<R>();
};
template <class T, class A> struct AccessorInfo<void (T::*)(A)> {
  static constexpr bool isStatic = false;
  static constexpr EReflectType type = ReflectTypeFor<A>();
};
template <class A> struct AccessorInfo<void (*)(A)> {
  static constexpr bool isStatic = true;
  static constexpr EReflectType type = ReflectTypeFor<A>();
};

// The index sequence pairs each parameter with the argument at its position: for (int32, text) it
// calls f(object, get<int32>(args[0]), get<string>(args[1])). The subscript has no bounds check,
// so the argument count must be settled beforehand.
template <class R, class... Args, class F, std::size_t... I>
ReflectValue CallWith(const F& f, void* object, const std::vector<ReflectValue>& args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    f(object, std::get<std::remove_cvref_t<Args>>(args[I])...);
    return ReflectValue();
  } else {
    return ReflectValue(std::remove_cvref_t<R>(f(object, std::get<std::remove_cvref_t<Args>>(args[I])...)));
  }
}

}  // namespace detail

template <class T>
class ReflectBuilder {
 public:
  // Add returns the existing entry when T is already registered, so a second builder for T appends
  // to the same lists, where a repeated field or property name stays hidden behind the first.
  ReflectBuilder(ReflectionRegistry& registry, std::string name) : m_Class(&registry.Add(typeid(T), std::move(name))) {}

  template <class M>
  ReflectBuilder& Field(std::string name, M T::*member) {
    m_Class->AddField({std::move(name), ReflectTypeFor<M>(), false,
                       [member](void* o) { return ReflectValue(detail::As<T>(o)->*member); },
                       [member](void* o, const ReflectValue& v) {
                         if (ReflectTypeOf(v) != ReflectTypeFor<M>()) throw ReflectCastError();
                         detail::As<T>(o)->*member = std::get<M>(v);
                       }});
    return *this;
  }
  template <class M>
  ReflectBuilder& Field(std::string name, M* staticMember) {
    // The closures keep the variable's address, so reads see its current value, and it must live
    // as long as the entry is used.
    m_Class->AddField({std::move(name), ReflectTypeFor<M>(), true,
                       [staticMember](void*) { return ReflectValue(*staticMember); },
                       [staticMember](void*, const ReflectValue& v) {
                         if (ReflectTypeOf(v) != ReflectTypeFor<M>()) throw ReflectCastError();
                         *staticMember = std::get<M>(v);
                       }});
    return *this;
  }

  // get: `R (T::*)() const`, `R (*)()` or nullptr; set: `void (T::*)(A)`, `void (*)(A)` or nullptr. Free
  // functions make a static property.
  template <class G, class S = std::nullptr_t>
  ReflectBuilder& Property(std::string name, G get, S set = nullptr) {
    ReflectClass::Property p;
    p.name = std::move(name);
    // The getter decides the type and the static flag; the setter does so only when there is no
    // getter. Writes are checked against the setter's own parameter type.
    if constexpr (!std::is_null_pointer_v<G>) {
      p.type = detail::AccessorInfo<G>::type;
      p.isStatic = detail::AccessorInfo<G>::isStatic;
    } else {
      static_assert(!std::is_null_pointer_v<S>, "a property needs a getter or a setter");
      p.type = detail::AccessorInfo<S>::type;
      p.isStatic = detail::AccessorInfo<S>::isStatic;
    }
    p.get = detail::MakeGetter<T>(get);
    p.set = detail::MakeSetter<T>(set);
    m_Class->AddProperty(std::move(p));
    return *this;
  }

  template <class R, class... Args>
  ReflectBuilder& Method(std::string name, R (T::*method)(Args...)) {
    // Brings the member function into the form CallWith expects, with the object first, so that
    // one AddMethod serves instance, const and static methods.
    return AddMethod<R, Args...>(std::move(name), false, [method](void* o, Args... a) -> R {
      return (detail::As<T>(o)->*method)(std::forward<Args>(a)...);
    });
  }
  template <class R, class... Args>
  ReflectBuilder& Method(std::string name, R (T::*method)(Args...) const) {
    return AddMethod<R, Args...>(std::move(name), false, [method](void* o, Args... a) -> R {
      return (detail::As<T>(o)->*method)(std::forward<Args>(a)...);
    });
  }
  template <class R, class... Args>
  ReflectBuilder& Method(std::string name, R (*method)(Args...)) {
    return AddMethod<R, Args...>(std::move(name), true,
                                 [method](void*, Args... a) -> R { return method(std::forward<Args>(a)...); });
  }

 private:
  template <class R, class... Args, class F>
  ReflectBuilder& AddMethod(std::string name, bool isStatic, F f) {
    ReflectClass::Method m;
    m.name = std::move(name);
    // Parameters (int32, const std::string&) give {Int32, Text}, because ReflectTypeFor strips
    // const and references.
    m.params = {ReflectTypeFor<Args>()...};
    m.isStatic = isStatic;
    m.call = [f](void* o, const std::vector<ReflectValue>& args) {
      return detail::CallWith<R, Args...>(f, o, args, std::index_sequence_for<Args...>{});
    };
    m_Class->AddMethod(std::move(m));
    return *this;
  }

  ReflectClass* m_Class;
};

template <class T>
ReflectBuilder<T> Reflect(std::string name) {
  // Instance() adds the library's own entries before it returns, so they precede whatever is
  // registered through here.
  return ReflectBuilder<T>(ReflectionRegistry::Instance(), std::move(name));
}

}  // namespace HuntGame
