#pragma once
// script::Delegate<R(Args...)>: a typed callable that is either a script function or a C++ callback.
// Copies share one target. A script function lives in its environment's value table; after that
// environment is disposed the delegate reads unset, and calling it logs and returns R{}.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/script/BindingTable.h"
#include "platform/script/Marshal.h"

namespace script {

namespace detail {

// The environment a script function belongs to; cleared when that environment is disposed.
struct EnvLink {
  EnvCore* env = nullptr;
};

struct DelegateTarget {
  DelegateTarget() = default;
  DelegateTarget(const DelegateTarget&) = delete;
  DelegateTarget& operator=(const DelegateTarget&) = delete;
  // Hands a script function's table entry back to its environment, if it still lives.
  virtual ~DelegateTarget();

  bool Alive() const { return native || (link != nullptr && link->env != nullptr); }

  std::string label;
  bool native = false;
  // Script functions.
  std::shared_ptr<EnvLink> link;
  std::uint32_t index = 0;
  // Calls of it in progress. A script may drop the last delegate of a function while that function
  // runs; the target is then deleted when its last call returns.
  mutable int running = 0;
  mutable bool orphaned = false;
  static void DeleteWhenIdle(DelegateTarget* target) {
    if (target->running > 0)
      target->orphaned = true;
    else
      delete target;
  }
  // C++ callbacks: how a script call reaches the callback.
  int signatureKey = -1;
  int arity = 0;
  Invoker scriptInvoke = nullptr;
};

template <class R, class... A>
struct NativeTarget final : DelegateTarget {
  std::function<R(A...)> fn;
};

// One call into a script function: roots its arguments and result on the C++ stack.
class OutCall {
 public:
  static constexpr int kMaxArgs = 8;
  // Logs label + ": script environment disposed" when the target's environment is gone.
  OutCall(const DelegateTarget& target, int argc);
  ~OutCall();
  OutCall(const OutCall&) = delete;
  OutCall& operator=(const OutCall&) = delete;

  bool Ready() const { return m_Env != nullptr; }
  ValueOut Arg(int i);
  // Runs the function; a script exception is logged under the label and answers false.
  bool Invoke();
  ValueIn Result() const;
  // A result or argument that could not cross, logged under the label.
  void LogConversionError(const char* what) const;
  void LogPendingException() const;

 private:
  EnvCore* m_Env = nullptr;
  const DelegateTarget* m_Target;
  int m_Argc;
  alignas(16) unsigned char m_Space[176];
};

template <class Sig>
struct SignatureKey;
template <class R, class... A>
struct SignatureKey<R(A...)> {
  static int Get() { return TypeKey<R(A...)>(); }
};

}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
  static_assert(sizeof...(A) <= detail::OutCall::kMaxArgs, "too many callback arguments");

 public:
  using Signature = R(A...);

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT: reads like a null callback
  explicit Delegate(std::shared_ptr<detail::DelegateTarget> target) : m_Target(std::move(target)) {}
  // A C++ callback.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
           !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, A...>)
      Delegate(F&& fn, std::string label = "callback") {  // NOLINT: like std::function
    auto t = std::make_shared<detail::NativeTarget<R, A...>>();
    t->fn = std::forward<F>(fn);
    t->label = std::move(label);
    t->native = true;
    t->signatureKey = detail::SignatureKey<R(A...)>::Get();
    t->arity = static_cast<int>(sizeof...(A));
    t->scriptInvoke = &ScriptCallsNative;
    m_Target = std::move(t);
  }

  // False when never set, set to null, or when its script environment has been disposed.
  bool IsSet() const { return m_Target != nullptr && m_Target->Alive(); }
  explicit operator bool() const { return IsSet(); }
  const std::string& Label() const {
    static const std::string kNone;
    return m_Target ? m_Target->label : kNone;
  }
  const std::shared_ptr<detail::DelegateTarget>& Target() const { return m_Target; }
  void Reset() { m_Target.reset(); }

  // R{} when unset, when the call failed (logged under the label) or the result had the wrong type.
  R operator()(A... args) const {
    if constexpr (std::is_void_v<R>) {
      TryCall(args...);
    } else {
      R out{};
      if (TryCall(out, args...)) return out;
      return R{};
    }
  }

  // True when the callback ran (and, for a result, answered the right type).
  bool TryCall(A... args) const requires std::is_void_v<R> { return Run(nullptr, args...); }
  bool TryCall(std::conditional_t<std::is_void_v<R>, int, R>& out, A... args) const requires(!std::is_void_v<R>) {
    return Run(&out, args...);
  }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.m_Target == b.m_Target; }

 private:
  using Out = std::conditional_t<std::is_void_v<R>, int, R>;

  bool Run(Out* out, A... args) const {
    const detail::DelegateTarget* t = m_Target.get();
    if (t == nullptr) return false;
    if (t->native) {
      const auto& fn = static_cast<const detail::NativeTarget<R, A...>*>(t)->fn;
      if constexpr (std::is_void_v<R>)
        fn(args...);
      else
        *out = fn(args...);
      return true;
    }
    detail::OutCall call(*t, static_cast<int>(sizeof...(A)));
    if (!call.Ready()) return false;
    try {
      int i = 0;
      (Marshal<detail::Plain<A>>::To(call.Arg(i++), args), ...);
      if (!call.Invoke()) return false;
      if constexpr (!std::is_void_v<R>) *out = Marshal<detail::Plain<R>>::From(call.Result());
      return true;
    } catch (const TypeError& e) {
      call.LogConversionError(e.what());
    } catch (const detail::ScriptExceptionPending&) {
      call.LogPendingException();
    }
    return false;
  }

  static void ScriptCallsNative(detail::CallFrame& frame, const void* target) {
    const auto& fn = static_cast<const detail::NativeTarget<R, A...>*>(target)->fn;
    detail::InvokeConverted<R, A...>(frame, fn, std::tuple<>{}, std::index_sequence_for<A...>{});
  }

  std::shared_ptr<detail::DelegateTarget> m_Target;
};

// A function (or null) crossing as a callback, labelled with the member it came in through.
template <class R, class... A>
struct Marshal<Delegate<R(A...)>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsFunction(); }
  static Delegate<R(A...)> From(const ValueIn& in) {
    if (in.IsNullish()) return {};
    if (!in.IsFunction()) detail::ThrowExpected(in, "a function");
    return Delegate<R(A...)>(in.ToDelegateTarget(detail::SignatureKey<R(A...)>::Get()));
  }
  static void To(const ValueOut& out, const Delegate<R(A...)>& d) {
    if (!d.IsSet())
      out.SetNull();
    else
      out.SetDelegate(d.Target());
  }
};

}  // namespace script
