#pragma once
// Converters between C++ values and script values. Marshal<T> has Is (a strict check used to pick an
// overload), From (throws TypeError on a wrong type) and To.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/script/Value.h"

namespace script {

// Any class without a converter of its own is a value record, copied at each crossing.
template <class T, class Enable = void>
struct Marshal {
  static_assert(std::is_class_v<T>, "no script converter for this type");
  static bool Is(const ValueIn& in) { return in.Unwrap(detail::TypeKey<T>()) != nullptr; }
  static T From(const ValueIn& in) { return *static_cast<T*>(in.UnwrapOrThrow(detail::TypeKey<T>())); }
  static void To(const ValueOut& out, const T& v) { out.WrapValue(detail::TypeKey<T>(), &v); }
};

// Classes that a lower layer names before they exist: specialise with the script name, e.g.
// `template <> struct LateBound<HuntSim::AnimalActor> { static constexpr const char* name = "HuntSim.AnimalActor"; };`
// Pointers to them cross by looking the class up at run time.
template <class T>
struct LateBound;

namespace detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T, class = void>
struct IsLateBound : std::false_type {};
template <class T>
struct IsLateBound<T, std::void_t<decltype(LateBound<T>::name)>> : std::true_type {};

[[noreturn]] void ThrowExpected(const ValueIn& in, const char* expected);
// "expected a whole number that fits <kind>, got <the number as script prints it>".
[[noreturn]] void ThrowNotIntegral(const ValueIn& in, const char* kind);

template <class T>
struct NumericFields;
template <>
struct NumericFields<engine::Vector2> {
  static constexpr const char* names[] = {"x", "y"};
  static void Get(const engine::Vector2& v, double* o) { o[0] = v.x, o[1] = v.y; }
  static engine::Vector2 Make(const double* o) { return {float(o[0]), float(o[1])}; }
};
template <>
struct NumericFields<engine::Vector3> {
  static constexpr const char* names[] = {"x", "y", "z"};
  static void Get(const engine::Vector3& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static engine::Vector3 Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2])}; }
};
template <>
struct NumericFields<engine::Vector4> {
  static constexpr const char* names[] = {"x", "y", "z", "w"};
  static void Get(const engine::Vector4& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
  static engine::Vector4 Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};
template <>
struct NumericFields<engine::Quaternion> {
  static constexpr const char* names[] = {"x", "y", "z", "w"};
  static void Get(const engine::Quaternion& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
  static engine::Quaternion Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};
template <>
struct NumericFields<engine::Color> {
  static constexpr const char* names[] = {"r", "g", "b", "a"};
  static void Get(const engine::Color& v, double* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static engine::Color Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};

template <class T, class = void>
struct HasNumericFields : std::false_type {};
template <class T>
struct HasNumericFields<T, std::void_t<decltype(NumericFields<T>::names)>> : std::true_type {};

}  // namespace detail

template <>
struct Marshal<bool> {
  static bool Is(const ValueIn& in) { return in.IsBool(); }
  static bool From(const ValueIn& in) {
    bool v;
    if (!in.GetBool(v)) detail::ThrowExpected(in, "a boolean");
    return v;
  }
  static void To(const ValueOut& out, bool v) { out.SetBool(v); }
};

// Integers take whole numbers in their range only: NaN, infinities, fractions and numbers out of range
// are refused, never wrapped or stored as 0.
template <>
struct Marshal<int> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static int From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    // Written so that NaN fails too.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d)) detail::ThrowNotIntegral(in, "an int");
    return static_cast<int>(d);
  }
  static void To(const ValueOut& out, int v) { out.SetInt32(v); }
};

template <>
struct Marshal<std::int64_t> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static std::int64_t From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    // 2^63 itself is out of range; every double below it in magnitude converts exactly.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
      detail::ThrowNotIntegral(in, "an int64");
    return static_cast<std::int64_t>(d);
  }
  static void To(const ValueOut& out, std::int64_t v) { out.SetNumber(static_cast<double>(v)); }
};

template <class T>
struct Marshal<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static T From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    return static_cast<T>(d);
  }
  static void To(const ValueOut& out, T v) { out.SetNumber(static_cast<double>(v)); }
};

// Enumeration values are numbers.
template <class E>
struct Marshal<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static E From(const ValueIn& in) {
    std::int32_t v;
    if (!in.GetInt32(v)) detail::ThrowExpected(in, "a number");
    return static_cast<E>(v);
  }
  static void To(const ValueOut& out, E v) { out.SetNumber(static_cast<double>(static_cast<std::int64_t>(v))); }
};

// Strings take script strings only.
template <>
struct Marshal<std::string> {
  static bool Is(const ValueIn& in) { return in.IsString(); }
  static std::string From(const ValueIn& in) {
    std::string s;
    if (!in.GetString(s)) detail::ThrowExpected(in, "a string");
    return s;
  }
  static void To(const ValueOut& out, const std::string& v) { out.SetString(v); }
};

// Text that may be absent: null and undefined read as nullopt, nullopt writes null.
template <>
struct Marshal<std::optional<std::string>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsString(); }
  static std::optional<std::string> From(const ValueIn& in) {
    if (in.IsNullish()) return std::nullopt;
    std::string s;
    if (!in.GetString(s)) detail::ThrowExpected(in, "a string or null");
    return s;
  }
  static void To(const ValueOut& out, const std::optional<std::string>& v) {
    if (v)
      out.SetString(*v);
    else
      out.SetNull();
  }
};

// Math types: instances of their value class, or any object with the numeric fields.
template <class T>
struct Marshal<T, std::enable_if_t<detail::HasNumericFields<T>::value>> {
  using Fields = detail::NumericFields<T>;
  static constexpr int kCount = static_cast<int>(std::size(Fields::names));
  static bool Is(const ValueIn& in) {
    if (!in.IsObject()) return false;
    if (in.Unwrap(detail::TypeKey<T>()) != nullptr) return true;
    double v[kCount];
    return in.ReadNumbers(Fields::names, kCount, v);
  }
  static T From(const ValueIn& in) {
    if (in.IsObject()) {
      if (void* p = in.Unwrap(detail::TypeKey<T>())) return *static_cast<T*>(p);
      double v[kCount];
      if (in.ReadNumbers(Fields::names, kCount, v)) return Fields::Make(v);
    }
    detail::ThrowExpected(in, "an object with numeric fields");
  }
  static void To(const ValueOut& out, const T& v) {
    double values[kCount];
    Fields::Get(v, values);
    out.WrapNumbers(detail::TypeKey<T>(), &v, Fields::names, kCount, values);
  }
};

// Engine objects as weak handles: a dead handle writes null; a destroyed object's wrapper reads empty.
template <class T>
struct Marshal<engine::Ref<T>> {
  static bool Is(const ValueIn& in) {
    engine::Object* o;
    return in.IsNullish() || in.UnwrapHandle(T::StaticType(), o);
  }
  static engine::Ref<T> From(const ValueIn& in) {
    if (in.IsNullish()) return {};
    engine::Object* o = nullptr;
    if (!in.UnwrapHandle(T::StaticType(), o)) detail::ThrowExpected(in, T::StaticType().name.data());
    return engine::Ref<T>(static_cast<T*>(o));
  }
  static void To(const ValueOut& out, const engine::Ref<T>& v) { out.WrapHandle(v.Get()); }
};

// Shared records: one wrapper per object, holding it alive; null for an empty pointer.
template <class T>
struct Marshal<std::shared_ptr<T>, std::enable_if_t<!detail::IsLateBound<T>::value>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.UnwrapShared(detail::TypeKey<T>()) != nullptr; }
  static std::shared_ptr<T> From(const ValueIn& in) {
    if (in.IsNullish()) return nullptr;
    std::shared_ptr<void> p = in.UnwrapShared(detail::TypeKey<T>());
    if (!p) in.UnwrapOrThrow(detail::TypeKey<T>());
    return std::static_pointer_cast<T>(p);
  }
  static void To(const ValueOut& out, const std::shared_ptr<T>& v) {
    if (!v)
      out.SetNull();
    else
      out.WrapShared(detail::TypeKey<T>(), std::const_pointer_cast<std::remove_const_t<T>>(v));
  }
};

// Pointers to classes that are bound later, by name.
template <class T>
struct Marshal<T*, std::enable_if_t<detail::IsLateBound<T>::value>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsObject(); }
  static T* From(const ValueIn& in) {
    if (in.IsNullish()) return nullptr;
    return static_cast<T*>(in.UnwrapLateBound(LateBound<T>::name));
  }
  static void To(const ValueOut& out, T* v) {
    if (v == nullptr)
      out.SetNull();
    else
      out.WrapLateBound(LateBound<T>::name, v);
  }
};

// Engine objects by plain pointer, for lists and buffers of them: they cross as handles do.
template <class T>
struct Marshal<T*, std::enable_if_t<std::conjunction_v<std::negation<detail::IsLateBound<T>>,
                                                       std::is_base_of<engine::Object, T>>>> {
  static bool Is(const ValueIn& in) { return Marshal<engine::Ref<T>>::Is(in); }
  static T* From(const ValueIn& in) { return Marshal<engine::Ref<T>>::From(in).Get(); }
  static void To(const ValueOut& out, T* v) { out.WrapHandle(v); }
};

namespace detail {

template <class F>
void ReadElement(const ValueIn& array, std::uint32_t index, F&& visit) {
  using Visit = std::remove_reference_t<F>;
  array.ReadElement(
      index, [](const ValueIn& element, void* c) { (*static_cast<Visit*>(c))(element); }, &visit);
}

// A wrong element names its index: "element 2: expected a number, got string".
template <class T>
T ElementFrom(const ValueIn& element, std::uint32_t index) {
  try {
    return Marshal<T>::From(element);
  } catch (const TypeError& e) {
    throw TypeError("element " + std::to_string(index) + ": " + e.what());
  }
}

}  // namespace detail

// Lists cross as arrays, copied element by element each way.
template <class T, class Alloc>
struct Marshal<std::vector<T, Alloc>> {
  static bool Is(const ValueIn& in) {
    std::uint32_t length = 0;
    if (!in.GetArrayLength(length)) return false;
    bool all = true;
    for (std::uint32_t i = 0; all && i < length; ++i)
      detail::ReadElement(in, i, [&](const ValueIn& e) { all = Marshal<T>::Is(e); });
    return all;
  }
  static std::vector<T, Alloc> From(const ValueIn& in) {
    std::uint32_t length = 0;
    if (!in.GetArrayLength(length)) detail::ThrowExpected(in, "an array");
    std::vector<T, Alloc> out;
    out.reserve(length);
    for (std::uint32_t i = 0; i < length; ++i)
      detail::ReadElement(in, i, [&](const ValueIn& e) { out.push_back(detail::ElementFrom<T>(e, i)); });
    return out;
  }
  static void To(const ValueOut& out, const std::vector<T, Alloc>& v) {
    out.SetArray(
        static_cast<std::uint32_t>(v.size()),
        [](std::uint32_t i, const ValueOut& element, void* c) {
          Marshal<T>::To(element, (*static_cast<const std::vector<T, Alloc>*>(c))[i]);
        },
        const_cast<std::vector<T, Alloc>*>(&v));
  }
};

// A caller's array that the callee fills in place: the callee gets one slot per element, so the array's
// length caps what it writes, and every slot is written back when the call returns. A slot starts with the
// element it replaces when that reads as a T, else empty. Copies share their slots; none outlives the call.
template <class T>
class Buffer {
 public:
  Buffer() = default;
  // No move: a moved-from buffer would lose the slots that still have to go back.
  Buffer(const Buffer&) = default;
  Buffer& operator=(const Buffer&) = default;

  std::size_t size() const { return m_State ? m_State->items.size() : 0; }
  T& operator[](std::size_t i) { return m_State->items[i]; }
  std::span<T> span() { return m_State ? std::span<T>(m_State->items) : std::span<T>(); }
  operator std::span<T>() { return span(); }

 private:
  friend struct Marshal<Buffer<T>>;
  struct State {
    ValueIn array;
    std::vector<T> items;
  };
  std::shared_ptr<State> m_State;
};

template <class T>
struct Marshal<Buffer<T>> {
  static bool Is(const ValueIn& in) {
    std::uint32_t length = 0;
    return in.GetArrayLength(length);
  }
  static Buffer<T> From(const ValueIn& in) {
    std::uint32_t length = 0;
    if (!in.GetArrayLength(length)) detail::ThrowExpected(in, "an array");
    Buffer<T> buffer;
    buffer.m_State = std::make_shared<typename Buffer<T>::State>(typename Buffer<T>::State{in, std::vector<T>(length)});
    for (std::uint32_t i = 0; i < length; ++i)
      detail::ReadElement(in, i, [&](const ValueIn& e) {
        if (!Marshal<T>::Is(e)) return;
        try {
          buffer.m_State->items[i] = Marshal<T>::From(e);
        } catch (const TypeError&) {
          // Not a T after all (a fraction in an int buffer): the slot starts empty.
        }
      });
    return buffer;
  }
  // Writes the slots back into the caller's array.
  static void WriteBack(const Buffer<T>& buffer) {
    if (!buffer.m_State) return;
    auto& items = buffer.m_State->items;
    for (std::uint32_t i = 0; i < items.size(); ++i)
      buffer.m_State->array.WriteElement(
          i, [](const ValueOut& element, void* c) { Marshal<T>::To(element, *static_cast<const T*>(c)); }, &items[i]);
  }
};

namespace detail {

// The argument at I, or the default when it is missing or undefined at a defaulted position.
template <class T, std::size_t I, std::size_t First, class Defaults>
Plain<T> ArgAt(const CallFrame& f, const Defaults& defaults) {
  if constexpr (I >= First) {
    if (I >= f.Argc() || f.Arg(static_cast<unsigned>(I)).IsUndefined()) return Plain<T>(std::get<I - First>(defaults));
  }
  return Marshal<Plain<T>>::From(f.Arg(static_cast<unsigned>(I)));
}

template <class... A, std::size_t... I>
bool CheckArgs(const CallFrame& f, std::size_t first, std::index_sequence<I...>) {
  return (... && (I >= f.Argc() || (I >= first && f.Arg(static_cast<unsigned>(I)).IsUndefined()) ||
                  Marshal<Plain<A>>::Is(f.Arg(static_cast<unsigned>(I)))));
}

template <class T>
struct IsBuffer : std::false_type {};
template <class T>
struct IsBuffer<Buffer<T>> : std::true_type {};

// A converted argument as its parameter takes it: non-const references get the lvalue, the rest a move.
template <class A, class V>
decltype(auto) PassArg(V& v) {
  if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
    return (v);
  else
    return std::move(v);
}

template <class V>
void WriteBackArg(const V& v) {
  if constexpr (IsBuffer<V>::value) Marshal<V>::WriteBack(v);
}

// Converts the frame's arguments, calls `call` with them and writes its result.
template <class R, class... A, class Call, class Defaults, std::size_t... I>
void InvokeConverted(CallFrame& f, Call&& call, const Defaults& defaults, std::index_sequence<I...>) {
  constexpr std::size_t kFirst = sizeof...(A) - std::tuple_size_v<Defaults>;
  if constexpr ((IsBuffer<Plain<A>>::value || ...)) {
    // Buffers outlive the call so that what the callee wrote goes back into the caller's arrays.
    std::tuple<Plain<A>...> args{ArgAt<A, I, kFirst>(f, defaults)...};
    if constexpr (std::is_void_v<R>) {
      call(PassArg<A>(std::get<I>(args))...);
      (WriteBackArg(std::get<I>(args)), ...);
    } else {
      auto&& result = call(PassArg<A>(std::get<I>(args))...);
      (WriteBackArg(std::get<I>(args)), ...);
      Marshal<Plain<R>>::To(f.Result(), result);
    }
  } else if constexpr (std::is_void_v<R>) {
    call(ArgAt<A, I, kFirst>(f, defaults)...);
  } else {
    Marshal<Plain<R>>::To(f.Result(), call(ArgAt<A, I, kFirst>(f, defaults)...));
  }
}

}  // namespace detail
}  // namespace script
