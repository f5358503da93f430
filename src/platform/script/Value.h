#pragma once
// The binder's view of script values. Converters read and write values only through these views, which
// the facade implements, so that no header of the binder names the JavaScript engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace script {

// A value of the wrong type crossing a binding; the native boundary raises it in script as a TypeError.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

class EnvCore;
struct DelegateTarget;
class CallFrame;

// Small process-wide ids for C++ types, so that an environment finds a type's class by index.
int NextTypeKey();
template <class T>
int TypeKey() {
  static const int key = NextTypeKey();
  return key;
}

// What a script wrapper object owns; deleted when the wrapper is collected.
struct Box {
  virtual ~Box() = default;
  void* ptr = nullptr;  // the T itself (values, shared records); unused for handles
  int typeKey = -1;
  bool weak = false;  // a WeakBox: the object belongs to C++ and may go away first
};
template <class T>
struct ValueBox final : Box {
  T value;
  explicit ValueBox(T v) : value(std::move(v)) {
    ptr = &value;
    typeKey = TypeKey<T>();
  }
};
struct SharedBox final : Box {
  std::shared_ptr<void> owner;
};
struct HandleBox final : Box {
  engine::Ref<engine::Object> ref;
};
// An object owned elsewhere whose lifetime is told by a token it owns: once the token is gone, the
// wrapper throws on use instead of reaching freed memory.
struct WeakBox final : Box {
  std::weak_ptr<void> life;
  WeakBox() { weak = true; }
};

// Thrown by a view when script code it ran (a getter, toString) left an exception pending; the native
// boundary lets that exception propagate unchanged.
struct ScriptExceptionPending {};

inline constexpr std::size_t kValueSize = 8;

}  // namespace detail

class ValueOut;

// A script value being read: a call argument, a receiver, a property's new value, a callback's result.
class ValueIn {
 public:
  ValueIn(detail::EnvCore* env, const void* value, const char* label) : m_Env(env), m_Value(value), m_Label(label) {}

  bool IsUndefined() const;
  bool IsNullish() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsObject() const;
  bool IsFunction() const;

  // Each answers false when the value has another type.
  bool GetBool(bool& out) const;
  bool GetNumber(double& out) const;
  bool GetInt32(std::int32_t& out) const;  // numbers only, with the script's ToInt32 wrapping
  bool GetString(std::string& out) const;  // UTF-8

  // The T inside a wrapper of T's class or of a class derived from it; nullptr otherwise.
  void* Unwrap(int typeKey) const;
  // As Unwrap, throwing a TypeError that names the expected class.
  void* UnwrapOrThrow(int typeKey) const;
  // A shared record: an aliasing pointer to the T; empty when this is no such wrapper.
  std::shared_ptr<void> UnwrapShared(int typeKey) const;
  // A handle wrapper whose class is `type` or derives from it: true, with obj null once it was destroyed.
  bool UnwrapHandle(const engine::TypeInfo& type, engine::Object*& obj) const;
  // A bound engine class's constructor (host.engine.Animator): its engine type; nullptr for any other value.
  const engine::TypeInfo* BoundClassType() const;
  // A class known only by script name; logs and answers nullptr while that class is unbound.
  void* UnwrapLateBound(const char* className) const;
  // Reads numeric properties by name; false when one is missing or not a number.
  bool ReadNumbers(const char* const* names, int count, double* out) const;
  // A script function as a callback target labelled with this value's label; the original target when
  // the function was made from a C++ callback of the same signature.
  std::shared_ptr<detail::DelegateTarget> ToDelegateTarget(int signatureKey) const;

  // Arrays. GetArrayLength answers false for anything but an array. ReadElement and WriteElement hand
  // `visit` a view of element `index`, rooted for the call; WriteElement then stores what was written.
  bool GetArrayLength(std::uint32_t& length) const;
  void ReadElement(std::uint32_t index, void (*visit)(const ValueIn&, void*), void* context) const;
  void WriteElement(std::uint32_t index, void (*visit)(const ValueOut&, void*), void* context) const;

  // "undefined", "null", "boolean", "number", "string", "function", "object", "symbol", "bigint".
  const char* TypeName() const;
  const char* Label() const { return m_Label; }
  detail::EnvCore* Env() const { return m_Env; }
  const void* Raw() const { return m_Value; }

 private:
  detail::EnvCore* m_Env;
  const void* m_Value;
  const char* m_Label;
};

// A script value being written: a call's result, an argument to a script callback.
class ValueOut {
 public:
  ValueOut(detail::EnvCore* env, void* value) : m_Env(env), m_Value(value) {}

  void SetUndefined() const;
  void SetNull() const;
  void SetBool(bool value) const;
  void SetNumber(double value) const;
  void SetInt32(std::int32_t value) const;
  void SetString(std::string_view utf8) const;

  // A fresh wrapper holding a copy (the class's copy function makes it).
  void WrapValue(int typeKey, const void* value) const;
  // A wrapper of the class when it is bound, else a plain object with these numeric fields.
  void WrapNumbers(int typeKey, const void* value, const char* const* names, int count, const double* values) const;
  // One wrapper per object per environment, found again while the wrapper lives.
  void WrapShared(int typeKey, std::shared_ptr<void> object) const;
  // One wrapper per engine object per environment, of the most derived bound class. Null for nullptr.
  void WrapHandle(engine::Object* object) const;
  // Logs and writes null while the class is unbound.
  void WrapLateBound(const char* className, void* object) const;
  void SetDelegate(const std::shared_ptr<detail::DelegateTarget>& target) const;
  // A new array of `length` elements, element i written by `write`.
  void SetArray(std::uint32_t length, void (*write)(std::uint32_t, const ValueOut&, void*), void* context) const;

  detail::EnvCore* Env() const { return m_Env; }
  void* Raw() const { return m_Value; }

 private:
  detail::EnvCore* m_Env;
  void* m_Value;
};

namespace detail {

struct Member;

// One native call from script: receiver, arguments and result slot, rooted by the caller.
class CallFrame {
 public:
  CallFrame(EnvCore* env, const char* label, const char* scriptName, unsigned argc, void* vp)
      : m_Env(env), m_Label(label), m_ScriptName(scriptName), m_Argc(argc), m_Vp(static_cast<char*>(vp)) {}

  unsigned Argc() const { return m_Argc; }
  ValueIn Arg(unsigned i) const { return ValueIn(m_Env, m_Vp + (2 + i) * kValueSize, m_Label); }
  ValueIn This() const { return ValueIn(m_Env, m_Vp + kValueSize, m_Label); }
  ValueOut Result() const { return ValueOut(m_Env, m_Vp); }
  // The receiver's T (values and shared records) or engine object (handles). Throws a TypeError for a
  // wrong receiver and engine::NullReferenceError for a destroyed object.
  void* ThisPointer(int typeKey) const;
  // A constructor's new object; the facade makes the wrapper.
  void SetConstructed(std::unique_ptr<Box> box) { m_Constructed = std::move(box); }
  std::unique_ptr<Box> TakeConstructed() { return std::move(m_Constructed); }

  const char* Label() const { return m_Label; }
  const char* ScriptName() const { return m_ScriptName; }
  EnvCore* Env() const { return m_Env; }

 private:
  EnvCore* m_Env;
  const char* m_Label;
  const char* m_ScriptName;
  unsigned m_Argc;
  char* m_Vp;
  std::unique_ptr<Box> m_Constructed;
};

}  // namespace detail
}  // namespace script
