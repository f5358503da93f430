/*
 * Keeps Java calls in memory: each call that gets past the null-target check is logged, then
 * resolved from scripted failures and answers instead of reaching a Java runtime. The three call
 * entry points funnel into the file-local Invoke, which looks up the pair of target id and method
 * name. Failures, answers and declared classes have to be set before the call they should affect.
 * Everything lives in one process-wide state behind one mutex until Reset empties it.
 */
#include "platform/engine/AndroidBridge.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/engine/Application.h"

namespace engine {
namespace {

// The mutex guards all four containers. Arguments are not part of the map keys, so one entry
// serves every argument list, and static and instance calls with equal target text share it.
struct BridgeState {
  std::mutex mutex;
  std::vector<AndroidCall> calls;
  std::map<std::pair<std::string, std::string>, AndroidValue> answers;
  std::map<std::pair<std::string, std::string>, std::string> failures;
  std::set<std::string, std::less<>> classes;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

// The text keeps integer widths apart: 5 gives 5 as a 32-bit value and 5L as a 64-bit one. Doubles
// get six decimals, so 0.5 gives 0.500000. Quotes inside strings are not escaped.
std::string ValueText(const AndroidValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(std::int64_t i) const { return std::to_string(i) + "L"; }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const AndroidJavaObject& o) const { return o.IsNull() ? "null" : o.id(); }
    std::string operator()(const std::shared_ptr<AndroidJavaProxy>& p) const {
      return p ? "proxy(" + p->javaInterface() + ")" : "null";
    }
  };
  return std::visit(Visitor{}, v);
}

// Logs the call before any lookup, so a call that throws still shows up in Calls. A failure wins
// over an answer for the same key. The answered flag tells a scripted empty value from no script
// at all.
AndroidValue Invoke(const std::string& target, std::string_view method, std::vector<AndroidValue> args, bool isStatic,
                    bool& answered) {
  BridgeState& s = State();
  std::unique_lock lock(s.mutex);
  s.calls.push_back(AndroidCall{target, std::string(method), args, isStatic});
  const auto key = std::make_pair(target, std::string(method));
  if (auto f = s.failures.find(key); f != s.failures.end()) throw AndroidJavaException(f->second);
  answered = false;
  if (auto a = s.answers.find(key); a != s.answers.end()) {
    answered = true;
    return a->second;
  }
  return {};
}

}  // namespace

AndroidValue AndroidJavaProxy::Invoke(const std::string& methodName, const std::vector<AndroidValue>&) {
  throw AndroidJavaException("No such proxy method: " + m_Interface + "." + methodName);
}

// A call of finish on currentActivity with 1 and "a" reads currentActivity.finish(1, "a").
std::string AndroidCall::ToString() const {
  std::string text = target + "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) text += (i > 0 ? ", " : "") + ValueText(args[i]);
  return text + ")";
}

AndroidJavaObject AndroidBridge::CurrentActivity() { return AndroidJavaObject("currentActivity"); }

AndroidValue AndroidBridge::Call(const AndroidJavaObject& target, std::string_view method, std::vector<AndroidValue> args) {
  if (target.IsNull()) throw AndroidJavaException("call of " + std::string(method) + " on a null object");
  bool answered = false;
  return Invoke(target.id(), method, std::move(args), false, answered);
}

// Without a script the result is a new object whose id extends the path: getIntent on
// currentActivity gives currentActivity.getIntent, which is then the target key for calls on it. A
// scripted answer of another type gives a null object.
AndroidJavaObject AndroidBridge::CallObject(const AndroidJavaObject& target, std::string_view method,
                                            std::vector<AndroidValue> args) {
  if (target.IsNull()) throw AndroidJavaException("call of " + std::string(method) + " on a null object");
  bool answered = false;
  AndroidValue v = Invoke(target.id(), method, std::move(args), false, answered);
  if (!answered) return AndroidJavaObject(target.id() + "." + std::string(method));
  if (auto* o = std::get_if<AndroidJavaObject>(&v)) return *o;
  return AndroidJavaObject();
}

AndroidValue AndroidBridge::CallStatic(std::string_view className, std::string_view method, std::vector<AndroidValue> args) {
  bool answered = false;
  // Invoke has released the mutex by now, and a scripted failure throws before this point, so it
  // prevents the quit.
  AndroidValue v = Invoke(std::string(className), method, std::move(args), true, answered);
  // Killing the own process ends the run.
  if (className == "android.os.Process" && method == "killProcess") Application::Quit();
  return v;
}

AndroidJavaObject AndroidBridge::FindClass(std::string_view className) {
  std::lock_guard lock(State().mutex);
  return State().classes.contains(className) ? AndroidJavaObject(std::string(className)) : AndroidJavaObject();
}

void AndroidBridge::DeclareClass(std::string className) {
  std::lock_guard lock(State().mutex);
  State().classes.insert(std::move(className));
}

// An answer is not used up by a call; setting the same key again replaces it.
void AndroidBridge::SetAnswer(std::string target, std::string method, AndroidValue answer) {
  std::lock_guard lock(State().mutex);
  State().answers[{std::move(target), std::move(method)}] = std::move(answer);
}

void AndroidBridge::SetFailure(std::string target, std::string method, std::string message) {
  std::lock_guard lock(State().mutex);
  State().failures[{std::move(target), std::move(method)}] = std::move(message);
}

std::vector<AndroidCall> AndroidBridge::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

// Calls takes the mutex itself and returns a copy. Holding the lock here as well would deadlock,
// since the mutex is not recursive.
std::vector<std::string> AndroidBridge::CallTexts() {
  std::vector<std::string> out;
  for (const AndroidCall& c : Calls()) out.push_back(c.ToString());
  return out;
}

// An empty interface name matches every proxy. One passed in two calls is listed twice, in call
// order.
std::vector<std::shared_ptr<AndroidJavaProxy>> AndroidBridge::ProxiesPassed(std::string_view javaInterface) {
  std::vector<std::shared_ptr<AndroidJavaProxy>> out;
  for (const AndroidCall& c : Calls())
    for (const AndroidValue& arg : c.args)
      if (const auto* p = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&arg); p != nullptr && *p != nullptr)
        if (javaInterface.empty() || (*p)->javaInterface() == javaInterface) out.push_back(*p);
  return out;
}

void AndroidBridge::Reset() {
  std::lock_guard lock(State().mutex);
  State().calls.clear();
  State().answers.clear();
  State().failures.clear();
  State().classes.clear();
}

}  // namespace engine
