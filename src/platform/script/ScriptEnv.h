#pragma once
// One JavaScript environment: a global object with `host` (the bound classes), CommonJS `require`
// through a loader, `console`, timers on the environment's own clock, and the job queue. Main thread
// only. Environments on one thread share that thread's engine context, each in its own realm.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/BindingTable.h"
#include "platform/script/ILoader.h"
#include "platform/script/Marshal.h"

struct JSContext;
class JSObject;

namespace script {

struct ScriptEnvOptions {
  // Receives each console.log/info line (without the newline). Standard output by default.
  std::function<void(std::string_view line)> consoleOut;
  // Wall time a call from C++ into script (an evaluation, a timer, a job drain, a callback) may run
  // before it is ended with "Script ran longer than <n> s in <where>"; 0 turns the limit off. Calls
  // made from inside such a call share its budget.
  double runBudgetSeconds = 10;
};

class ScriptEnv {
 public:
  // debugPort >= 1 opens a non-blocking listener on 127.0.0.1:debugPort; a failed listen throws
  // std::runtime_error("Script debugger cannot listen on 127.0.0.1:" + port + ": " + reason).
  ScriptEnv(std::shared_ptr<ILoader> loader, int debugPort, const BindingTable& bindings,
            ScriptEnvOptions options = {});
  ~ScriptEnv();
  ScriptEnv(const ScriptEnv&) = delete;
  ScriptEnv& operator=(const ScriptEnv&) = delete;

  // Runs code (UTF-8) under chunkName, then drains the job queue once. A script error is logged; false.
  bool Eval(std::string_view code, std::string_view chunkName = "chunk");
  // The message (without the stack) of the error that ended the last evaluation; empty after a success.
  const std::string& LastError() const;
  // As Eval, converting the completion value; nullopt when the code failed or the value has another type.
  template <class T>
  std::optional<T> EvalAs(std::string_view code, std::string_view chunkName = "chunk") {
    std::optional<T> out;
    EvalWith(code, chunkName, [&](const ValueIn& v) {
      if (Marshal<T>::Is(v)) {
        try {
          out = Marshal<T>::From(v);
        } catch (const TypeError&) {
        }
      }
    });
    return out;
  }

  // Advances the clock, runs due timers and jobs, reports unhandled rejections, drops wrappers of
  // destroyed objects and lets the collector run when it wants to.
  void Tick(double realDelta);

  // Without a port, always true. With one: accepts without blocking; true from the first client on
  // (both sockets are then closed: there is no protocol).
  bool DebuggerAttached();
  int DebugPort() const { return m_DebugPort; }

  // Shapes of callbacks that scripts hand to the program, kept in order; conversion does not need them.
  void RegisterDelegateShape(std::string text);
  const std::vector<std::string>& DelegateShapes() const { return m_Shapes; }

  // Releases every script value held by C++, then the realm (and the thread's context when no other
  // environment uses it). Requested while script runs, it happens when the outermost call returns.
  void Dispose();
  bool IsDisposed() const;
  double Clock() const;

  // The thread's engine context, for code that calls the engine directly (benchmarks).
  JSContext* Context() const;
  JSObject* Global() const;

 private:
  void EvalWith(std::string_view code, std::string_view chunkName, const std::function<void(const ValueIn&)>& take);

  std::unique_ptr<detail::EnvCore> m_Core;
  int m_DebugPort = -1;
  int m_Listener = -1;
  bool m_Attached = false;
  std::vector<std::string> m_Shapes;
};

}  // namespace script
