// The SpiderMonkey side of the facade: contexts, realms, wrappers, natives, modules, console and timers.
// Everything that names the engine's API lives in this file.
#include "platform/script/ScriptEnv.h"

// Rooted<T> links each stack root into the context's list by design; GCC reads that as a dangling pointer.
#pragma GCC diagnostic ignored "-Wdangling-pointer"

#include <arpa/inet.h>
#include <fcntl.h>
#include <js/Array.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/JSON.h>
#include <js/Object.h>
#include <js/Promise.h>
#include <js/PropertyAndElement.h>
#include <js/Realm.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <js/String.h>
#include <js/ValueArray.h>
#include <jsapi.h>
#include <jsfriendapi.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/script/Delegate.h"
#include "platform/script/Engine.h"

// CallFrame::ThisPointer steps from the callee's slot to the receiver's by adding kValueSize to
// the frame's pointer. With a different size it would read from the middle of a value.
static_assert(sizeof(JS::Value) == script::detail::kValueSize, "the binder addresses values by this size");

namespace script {
namespace detail {

int LiveEnvironments();
void DestroyThreadContext();
bool EngineStarted();

// While the current call is being ended for its budget: clears what is pending, logs the timeout once
// and answers true with its message.
bool ReportIfOverBudget(JSContext* cx, const std::string& where, std::string& message);

namespace {

void LogError(const std::string& text) {
  engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Error, text);
}

// ---------------------------------------------------------------------------------------------------
// Text.

void AppendUtf8(std::string& out, char32_t c) {
  // Each branch puts the high bits in the lead byte and six bits in each byte after it. U+00E9
  // gives C3 A9: E9 >> 6 is 3, and E9 & 3F is 29. U+20AC takes three bytes, E2 82 AC.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf16ToUtf8(const char16_t* s, std::size_t n) {
  std::string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // A surrogate pair joins into one code point. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600, and the extra step of i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Malformed sequences become U+FFFD, one per offending byte.
std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    char32_t c = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else {
      std::size_t need = 0;
      char32_t min = 0;
      // The lead byte tells how many continuation bytes follow and the smallest code point that
      // needs this length. A stray continuation byte or a lead such as FF matches no branch, so
      // need stays 0 and the byte is replaced.
      if ((b & 0xE0) == 0xC0)
        need = 1, c = b & 0x1F, min = 0x80;
      else if ((b & 0xF0) == 0xE0)
        need = 2, c = b & 0x0F, min = 0x800;
      else if ((b & 0xF8) == 0xF0)
        need = 3, c = b & 0x07, min = 0x10000;
      bool ok = need > 0;
      for (std::size_t k = 1; ok && k <= need; ++k) {
        if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
          ok = false;
        else
          c = (c << 6) | (p[i + k] & 0x3F);
      }
      // Refuses overlong forms, surrogates and values above U+10FFFF. C0 AF would decode to 2F,
      // below the minimum 80, so len stays 1 and each of the two bytes yields its own U+FFFD.
      if (ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
        len = need + 1;
      else
        c = 0xFFFD;
    }
    if (c >= 0x10000) {
      // Splits a code point above the basic plane into two units. For 1F600 the rest is F600,
      // which gives D800 + 3D and DC00 + 200.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

// A leading byte order mark would otherwise become a character in front of the script's first
// token.
std::string_view SkipBom(std::string_view s) {
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

JSString* NewString(JSContext* cx, std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  // JS_NewStringCopyN reads each byte as one Latin-1 character, which equals UTF-8 for ASCII only.
  // Any other text is widened to UTF-16 first.
  if (ascii) return JS_NewStringCopyN(cx, utf8.data(), utf8.size());
  const std::u16string wide = Utf8ToUtf16(utf8);
  return JS_NewUCStringCopyN(cx, wide.data(), wide.size());
}

bool StringToUtf8(JSContext* cx, JSString* str, std::string& out) {
  // A concatenated string may be stored as a tree of pieces. Its characters can be read only once
  // it has been made linear, which allocates and so can fail.
  JSLinearString* linear = JS_EnsureLinearString(cx, str);
  if (linear == nullptr) return false;
  const std::size_t n = JS::GetLinearStringLength(linear);
  // The character pointers below point into memory that a collection may move, so nothing between
  // here and the end of the function may allocate through the engine.
  JS::AutoCheckCannotGC nogc;
  if (JS::LinearStringHasLatin1Chars(linear)) {
    const JS::Latin1Char* c = JS::GetLatin1LinearStringChars(nogc, linear);
    out.clear();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) AppendUtf8(out, c[i]);
  } else {
    out = Utf16ToUtf8(JS::GetTwoByteLinearStringChars(nogc, linear), n);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Errors.

// String(value), never failing.
std::string ValueText(JSContext* cx, JS::HandleValue v) {
  // Converting a symbol to a string throws a TypeError in script, so symbols get a fixed text.
  if (v.isSymbol()) return "Symbol()";
  // For an object this runs its toString, which can throw. The failure is cleared below, so that
  // describing one error never leaves another pending.
  JS::RootedString s(cx, JS::ToString(cx, v));
  std::string out;
  if (s == nullptr || !StringToUtf8(cx, s, out)) {
    JS_ClearPendingException(cx);
    return "(unprintable value)";
  }
  return out;
}

std::string StackText(JSContext* cx, JS::HandleObject stack) {
  if (stack == nullptr) return {};
  JS::RootedString s(cx);
  std::string out;
  if (!JS::BuildStackString(cx, nullptr, stack, &s, 0, js::StackFormat::SpiderMonkey) || s == nullptr ||
      !StringToUtf8(cx, s, out)) {
    JS_ClearPendingException(cx);
    return {};
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// "TypeError: x is not a function", with the place of a syntax error, then the stack when there is one.
std::string DescribeException(JSContext* cx, JS::HandleValue exn, JS::HandleObject thrownStack) {
  std::string message = ValueText(cx, exn);
  JS::RootedObject stack(cx, thrownStack);
  if (exn.isObject()) {
    JS::RootedObject obj(cx, &exn.toObject());
    if (JSErrorReport* report = JS_ErrorFromException(cx, obj)) {
      // A syntax error arises before any of its code runs, so no stack frame shows where it is.
      // The place comes from the report instead.
      if (report->exnType == JSEXN_SYNTAXERR && report->filename != nullptr)
        message += " (" + std::string(report->filename) + ":" + std::to_string(report->lineno) + ")";
      // The stack kept in an Error object tells where it was created and is preferred. The stack
      // of the throw remains for thrown values that carry none, such as a string.
      if (JSObject* own = JS::ExceptionStackOrNull(obj)) stack = own;
    }
  }
  const std::string trace = StackText(cx, stack);
  return trace.empty() ? message : message + "\n" + trace;
}

// Logs and clears the pending exception: "Script error in " + where + ": " + message [+ "\n" + stack].
// Answers the message without the stack.
std::string ReportPending(JSContext* cx, const std::string& where) {
  std::string message;
  // This check must come first: a call stopped for its budget also ends with no exception pending
  // and would otherwise be logged as an uncatchable error.
  if (ReportIfOverBudget(cx, where, message)) return message;
  if (!JS_IsExceptionPending(cx)) {
    message = "uncatchable error";
    LogError("Script error in " + where + ": " + message);
    return message;
  }
  JS::ExceptionStack es(cx);
  // Takes the exception off the context together with its stack. It has to be off before
  // DescribeException runs, since that may call back into script.
  if (!JS::StealPendingExceptionStack(cx, &es)) {
    JS_ClearPendingException(cx);
    message = "(exception unavailable)";
    LogError("Script error in " + where + ": " + message);
    return message;
  }
  message = DescribeException(cx, es.exception(), es.stack());
  LogError("Script error in " + where + ": " + message);
  return message.substr(0, message.find('\n'));
}

void ThrowError(JSContext* cx, JSExnType type, const std::string& text) {
  JS::RootedString message(cx, NewString(cx, text));
  // Returns with the string's own failure still pending, so the caller's false result still has an
  // exception behind it.
  if (message == nullptr) return;
  JS::RootedObject stack(cx);
  // Losing the stack is no reason to lose the error: the failure is cleared and the error is built
  // with a null stack.
  if (!JS::CaptureCurrentStack(cx, &stack)) JS_ClearPendingException(cx);
  JS::AutoFilename file;
  unsigned line = 0;
  unsigned column = 0;
  JS::RootedString fileName(cx);
  if (JS::DescribeScriptedCaller(cx, &file, &line, &column) && file.get() != nullptr)
    fileName = JS_NewStringCopyZ(cx, file.get());
  if (fileName == nullptr) fileName = JS_GetEmptyString(cx);
  JS::RootedValue error(cx);
  JS::Rooted<mozilla::Maybe<JS::Value>> cause(cx, mozilla::Nothing());
  if (JS::CreateError(cx, type, stack, fileName, line, column, nullptr, message, cause, &error))
    JS_SetPendingException(cx, error);
}

// ---------------------------------------------------------------------------------------------------
// Wrappers.

void FinalizeWrapper(JS::GCContext*, JSObject* obj) { delete JS::GetMaybePtrFromReservedSlot<Box>(obj, 0); }

const JSClassOps kWrapperOps = {nullptr, nullptr,         nullptr, nullptr, nullptr,
                                nullptr, FinalizeWrapper, nullptr, nullptr, nullptr};
// Foreground finalisation keeps the box destructors on the script thread. They drop shared owners,
// and the last owner of a callback reaches into its environment's pendingRelease, which has no
// lock.
const JSClass kWrapperClass = {
    "HostObject", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &kWrapperOps, nullptr, nullptr, nullptr};
const JSClass kGlobalClass = {"HostGlobal", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr,
                              nullptr};

// The class pointer tells host wrappers from all other script objects, whose slots must not be
// read as a Box. The answer is borrowed from the wrapper and holds only while the wrapper lives.
Box* BoxOf(JSObject* obj) {
  if (obj == nullptr || JS::GetClass(obj) != &kWrapperClass) return nullptr;
  return JS::GetMaybePtrFromReservedSlot<Box>(obj, 0);
}

// Keeps a C++ callback's target alive for as long as the script function made from it.
struct DelegateBox final : Box {
  std::shared_ptr<DelegateTarget> target;
};

// The type is part of the key because one address can cross under more than one type, for instance
// as a class and as its base, and each needs a wrapper with its own prototype.
struct SharedKey {
  const void* ptr;
  int typeKey;
  bool operator==(const SharedKey&) const = default;
};
struct SharedKeyHash {
  std::size_t operator()(const SharedKey& k) const noexcept {
    return std::hash<const void*>{}(k.ptr) ^ (static_cast<std::size_t>(k.typeKey) * 0x9e3779b97f4a7c15ull);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Run budget.

// Ends calls into script that run longer than their budget. The script thread publishes the serial of
// its outermost call and that call's budget; this thread samples them and, once it has seen one serial
// for longer than its budget, asks the engine to interrupt. Arming costs two atomic stores and no clock
// read; in exchange a call is stopped up to two sampling periods (a sixteenth of the budget, at most a
// quarter second each) after its budget, never before.
class Watchdog {
 public:
  explicit Watchdog(JSContext* cx) : m_Cx(cx), m_Thread([this] { Watch(); }) {}
  ~Watchdog() {
    {
      // The flag changes under the mutex, so Watch cannot test it, miss the notification and then
      // sleep through a whole period. The join afterwards guarantees that the context is not
      // touched once this destructor returns.
      std::lock_guard lock(m_Mutex);
      m_Stop = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Arm(std::uint64_t serial, std::int64_t budgetMicros) {
    // The budget is stored before the serial, and the serial with release order. When Watch loads
    // a serial with acquire order, it therefore does not pair it with an older call's budget.
    m_Budget.store(budgetMicros, std::memory_order_relaxed);
    m_Running.store(serial, std::memory_order_release);
  }
  void Disarm() { m_Running.store(0, std::memory_order_relaxed); }
  // Comparing serials makes a late mark harmless to other calls: if call 7 is marked after it has
  // returned, call 8 asks about 8 and gets false.
  bool Expired(std::uint64_t serial) const { return m_Expired.load(std::memory_order_acquire) == serial; }

 private:
  static constexpr std::chrono::microseconds kIdlePeriod{250000};

  void Watch() {
    std::unique_lock lock(m_Mutex);
    std::uint64_t seen = 0;
    auto since = std::chrono::steady_clock::now();
    while (!m_Stop) {
      const std::uint64_t running = m_Running.load(std::memory_order_acquire);
      const std::chrono::microseconds budget(m_Budget.load(std::memory_order_relaxed));
      const auto now = std::chrono::steady_clock::now();
      if (running != seen) {
        // The time starts when this thread first notices the call, which is later than its true
        // start. That is why a call can be stopped late but not early.
        seen = running;
        since = now;
      } else if (running != 0 && m_Expired.load(std::memory_order_relaxed) != running && now - since >= budget) {
        m_Expired.store(running, std::memory_order_release);
        JS_RequestInterruptCallback(m_Cx);
      }
      // A budget of 2 s is sampled every 125 ms. One of 10 s would give 625 ms and is held to 250
      // ms, and one of 8 ms would give 0.5 ms and is raised to 1 ms.
      const auto period = running == 0 ? kIdlePeriod
                                       : std::clamp(budget / 16, std::chrono::microseconds(1000), kIdlePeriod);
      // The wait gives up the mutex, which lets the destructor set m_Stop. Waking early only adds
      // one more sample.
      m_Wake.wait_for(lock, period);
    }
  }

  JSContext* m_Cx;
  std::atomic<std::uint64_t> m_Running{0};
  std::atomic<std::int64_t> m_Budget{0};
  std::atomic<std::uint64_t> m_Expired{0};
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  bool m_Stop = false;
  std::thread m_Thread;  // last: starts once the rest is built
};

// The calls into script on one thread's context. Only the outermost call is armed; calls it makes
// (through natives, nested environments) share its budget.
struct RunState {
  int depth = 0;
  // Only grows. Budgeted increments it before use, so the first armed call is 1 and 0 stays free
  // to mean that nothing is armed.
  std::uint64_t lastSerial = 0;
  std::uint64_t serial = 0;  // of the armed outermost call; 0 when it runs without a budget
  double budgetSeconds = 0;
  const char* where = "";
  // The armed call ran out of budget: script still running in it is stopped, natives return at once,
  // and the first report logs the timeout.
  bool terminating = false;
  bool reported = false;
  std::unique_ptr<Watchdog> watchdog;  // made by the first environment with a budget

  // Called when the outermost call returns and before the context is destroyed. Clearing
  // terminating lets the next call run; an interrupt request left over from the old one then finds
  // nothing expired and is ignored.
  void End() {
    if (serial != 0 && watchdog) watchdog->Disarm();
    serial = 0;
    terminating = false;
    reported = false;
  }
};

// ---------------------------------------------------------------------------------------------------
// The environment's state.

class EnvCore {
 public:
  // The prototype and constructor of one bound class, rooted for the life of the environment. info
  // points into this environment's own binding table.
  struct ClassRoots {
    const ClassInfo* info = nullptr;
    JS::PersistentRootedObject ctor;
    JS::PersistentRootedObject proto;
  };
  // fn and args are indices into values, so a timer's callback and its array of extra arguments
  // stay rooted until it fires or is cleared.
  struct Timer {
    std::uint64_t id;
    std::uint32_t fn;
    std::uint32_t args;
  };

  JSContext* cx = nullptr;
  std::shared_ptr<ILoader> loader;
  // The environment's own copy. Script functions hold raw pointers to its Member and ClassInfo
  // entries, so the table must not change once Materialise has run and must outlive those
  // functions' calls.
  BindingTable bindings;
  ScriptEnvOptions options;
  RunState* run = nullptr;
  std::int64_t budgetMicros = 0;
  std::string lastError;
  JS::PersistentRootedObject global;
  // Shared with the callbacks made from this environment's functions. Disposal sets its env to
  // null, which is how a callback that outlives the environment finds out.
  std::shared_ptr<EnvLink> link = std::make_shared<EnvLink>();

  // Rooted slots addressed by index. Each root is held by pointer, so growing the vector does not
  // move it and a handle to a slot stays valid while script stores more values.
  std::vector<std::unique_ptr<JS::PersistentRootedValue>> values;
  std::vector<std::uint32_t> freeValues;
  // Slots whose callback has been destroyed. They are given back at the start of the next
  // evaluation or tick rather than at the moment of destruction.
  std::vector<std::uint32_t> pendingRelease;

  std::vector<std::unique_ptr<ClassRoots>> classes;
  // Indexed by type key; holds the index into classes, or -1 for a key that is not bound.
  std::vector<int> classOfType;
  std::unordered_map<const engine::TypeInfo*, int> classOfEngineType;
  std::unordered_map<std::string, int> classOfName;

  // Existing wrappers of engine objects, keyed by handle identity. The entries are weak: they do
  // not keep a wrapper alive, and SweepWeak removes those that were collected.
  std::unordered_map<std::uint64_t, JS::Heap<JSObject*>> handleCache;
  std::unordered_map<SharedKey, JS::Heap<JSObject*>, SharedKeyHash> sharedCache;

  // Module objects by resolved path, rooted so that each module's state lasts as long as the
  // environment.
  std::unordered_map<std::string, std::unique_ptr<JS::PersistentRootedObject>> modules;

  // Seconds, moved forward by Tick alone. Timers are measured against it, so they stand still
  // while the host does not tick.
  double clock = 0;
  std::uint64_t nextTimerId = 1;
  // Ordered by due time and then by id, so timers due at the same moment fire in the order they
  // were set.
  std::map<std::pair<double, std::uint64_t>, Timer> timers;
  // The due time of each waiting timer by id. clearTimeout is given an id only and needs the time
  // to rebuild the key into timers.
  std::unordered_map<std::uint64_t, double> timerDue;

  std::vector<std::unique_ptr<JS::PersistentRootedObject>> rejections;

  // Calls from C++ now inside this environment. Disposal waits until it is back at 0, since the
  // frames below still use the realm and the roots.
  int depth = 0;
  bool disposeRequested = false;
  bool disposed = false;
  bool deleteWhenIdle = false;

  std::uint32_t StoreValue(const JS::Value& v) {
    std::uint32_t index;
    if (!freeValues.empty()) {
      index = freeValues.back();
      freeValues.pop_back();
      values[index]->set(v);
    } else {
      index = static_cast<std::uint32_t>(values.size());
      values.push_back(std::make_unique<JS::PersistentRootedValue>(cx, v));
    }
    return index;
  }
  void ReleaseValue(std::uint32_t index) {
    if (index >= values.size()) return;
    // Emptying the slot lets the collector take the value. The slot itself stays and is the next
    // one StoreValue hands out.
    values[index]->setUndefined();
    freeValues.push_back(index);
  }
  void ReleasePending() {
    for (std::uint32_t i : pendingRelease) ReleaseValue(i);
    pendingRelease.clear();
  }

  const ClassRoots* ClassForType(int typeKey) const {
    // A type that this environment never bound can have a key outside the table, so both ends are
    // checked before indexing.
    if (typeKey < 0 || typeKey >= static_cast<int>(classOfType.size())) return nullptr;
    const int i = classOfType[typeKey];
    return i < 0 ? nullptr : classes[i].get();
  }
  const ClassRoots* ClassForName(const std::string& name) const {
    auto it = classOfName.find(name);
    return it == classOfName.end() ? nullptr : classes[it->second].get();
  }
  // The pointer of `box`'s object as the class of typeKey sees it; found false when it is not one.
  void* Upcast(const Box& box, int typeKey, bool& found) const {
    void* p = box.ptr;
    // Climbs from the box's own class to its bases. If C derives from B and B from A, asking a C
    // box for A compares C, converts to B, compares B, converts to A and matches. Each step goes
    // through toBase because a base may sit at another address within the object.
    for (const ClassRoots* c = ClassForType(box.typeKey); c != nullptr; c = ClassForType(c->info->baseTypeKey)) {
      if (c->info->typeKey == typeKey) {
        found = true;
        return p;
      }
      if (c->info->toBase != nullptr) p = c->info->toBase(p);
    }
    found = false;
    return nullptr;
  }
  // Throws the destroyed-object error for a wrapper whose C++ object has gone.
  void RequireAlive(const Box& box) const {
    // Boxes not marked weak pass at once. For the others the expired life token is the only sign
    // that the object has gone, since the stored pointer itself does not change.
    if (!box.weak || !static_cast<const WeakBox&>(box).life.expired()) return;
    const ClassRoots* c = ClassForType(box.typeKey);
    throw engine::NullReferenceError("The object of type '" + (c ? c->info->shortName : std::string("?")) +
                                     "' has been destroyed");
  }
  std::string ClassName(int typeKey) const {
    const ClassRoots* c = ClassForType(typeKey);
    return c ? c->info->name : std::string("an unbound class");
  }

  JSObject* NewWrapper(const ClassRoots& cls, std::unique_ptr<Box> box) {
    JS::RootedObject proto(cx, cls.proto);
    JSObject* obj = JS_NewObjectWithGivenProto(cx, &kWrapperClass, proto);
    if (obj == nullptr) throw ScriptExceptionPending{};
    // Ownership moves to the wrapper only once the object exists. If its creation fails, the
    // unique_ptr still frees the box.
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(box.release()));
    return obj;
  }

  void Materialise();
  void MakeClass(const ClassInfo& info, std::vector<int>& state);
  void DropDeadHandles() {
    std::erase_if(handleCache, [](const auto& entry) {
      // The key holds the slot in its upper 32 bits and the generation in the lower:
      // 0x0000000500000002 is slot 5, generation 2. A slot that has been reused has another
      // generation, so the old entry can no longer be looked up and is dropped.
      const auto slot = static_cast<std::uint32_t>(entry.first >> 32);
      const auto generation = static_cast<std::uint32_t>(entry.first);
      return slot >= engine::detail::g_Handles.size() || engine::detail::g_Handles[slot].generation != generation ||
             engine::detail::g_Handles[slot].object == nullptr;
    });
  }
  void SweepWeak(JSTracer* trc) {
    for (auto it = handleCache.begin(); it != handleCache.end();)
      it = JS_UpdateWeakPointerAfterGC(trc, &it->second) ? std::next(it) : handleCache.erase(it);
    for (auto it = sharedCache.begin(); it != sharedCache.end();)
      it = JS_UpdateWeakPointerAfterGC(trc, &it->second) ? std::next(it) : sharedCache.erase(it);
  }
  void RunJobs();
  void ReportRejections();
  void RunDueTimers();

  void DisposeNow();
  // After the outermost call into script returns.
  void AfterOutermost() {
    if (disposeRequested && !disposed) {
      DisposeNow();
      // Nothing may touch this object after the call returns, which is why callers make it their
      // last step.
      if (deleteWhenIdle) delete this;
    }
  }
};

namespace {

// ---------------------------------------------------------------------------------------------------
// The thread's context, shared by its environments.

struct ThreadContext {
  JSContext* cx = nullptr;
  std::vector<EnvCore*> envs;
  RunState run;
};
// Never destroyed: the engine may be shut down from an exit handler after thread-locals are gone.
ThreadContext& ThisThread() {
  thread_local ThreadContext* context = new ThreadContext;
  return *context;
}
std::atomic<int> g_LiveEnvs{0};

// While the armed call is over its budget, answers false (which ends the running script uncatchably)
// and asks again, so that script still reached from that call stops at its next check too.
bool OnInterrupt(JSContext* cx) {
  RunState& run = ThisThread().run;
  if (!run.terminating) {
    // An interrupt can arrive for a call that has already ended, or for another reason. Answering
    // true lets the script carry on.
    if (run.serial == 0 || !run.watchdog || !run.watchdog->Expired(run.serial)) return true;
    run.terminating = true;
  }
  JS_RequestInterruptCallback(cx);
  return false;
}

std::string SecondsText(double seconds) {
  char buf[32];
  // Writes the shortest text that reads back as the same number: 2.0 becomes "2" and 0.5 stays
  // "0.5".
  const auto r = std::to_chars(buf, buf + sizeof buf, seconds);
  return std::string(buf, r.ptr);
}

}  // namespace

bool ReportIfOverBudget(JSContext* cx, const std::string& where, std::string& message) {
  RunState& run = ThisThread().run;
  if (!run.terminating) return false;
  JS_ClearPendingException(cx);
  // The message names the outermost call, whose budget ran out, while the log prefix names the
  // place that noticed. Nested calls may all come through here as the stack unwinds; reported
  // keeps that to one log line, and each of them still gets the message.
  message = "Script ran longer than " + SecondsText(run.budgetSeconds) + " s in " + run.where;
  if (!run.reported) {
    run.reported = true;
    LogError("Script error in " + where + ": " + message);
  }
  return true;
}

namespace {

// Disposal clears the realm's private pointer, so a function that outlives its environment gets
// null here and its native answers with the disposed error.
EnvCore* EnvOfRealm(JS::Realm* realm) { return realm ? static_cast<EnvCore*>(JS::GetRealmPrivate(realm)) : nullptr; }
EnvCore* EnvOf(JSContext* cx) { return EnvOfRealm(JS::GetCurrentRealmOrNull(cx)); }

void SweepAll(JSTracer* trc, void*) {
  // Environments on one thread share a context, so a collection can affect the caches of each of
  // them, not just those of the one now running.
  for (EnvCore* env : ThisThread().envs) env->SweepWeak(trc);
}

void TrackRejection(JSContext*, bool, JS::HandleObject promise, JS::PromiseRejectionHandlingState state, void*) {
  EnvCore* env = EnvOfRealm(JS::GetObjectRealmOrNull(promise));
  if (env == nullptr || env->disposed) return;
  // A promise rejected without a handler is noted here; if a handler is attached later, the engine
  // reports it again as handled and it is removed. ReportRejections logs what is left at the end
  // of a tick.
  if (state == JS::PromiseRejectionHandlingState::Unhandled) {
    env->rejections.push_back(std::make_unique<JS::PersistentRootedObject>(env->cx, promise));
  } else {
    std::erase_if(env->rejections, [&](const auto& p) { return p->get() == promise.get(); });
  }
}

// Reports an exception that escaped a job of the internal queue.
struct JobPreparer final : js::ScriptEnvironmentPreparer {
  void invoke(JS::HandleObject global, Closure& closure) override {
    JSContext* cx = ThisThread().cx;
    JSAutoRealm realm(cx, global);
    if (!closure(cx)) ReportPending(cx, "promise job");
  }
};
JobPreparer g_JobPreparer;

JSContext* AcquireContext() {
  if (ThisThread().cx == nullptr) {
    // The argument limits the collected heap to 256 MB, shared by all environments of this thread.
    JSContext* cx = JS_NewContext(256u * 1024u * 1024u);
    if (cx == nullptr) throw std::runtime_error("Script engine: cannot create a context");
    // Job queues must exist before the self-hosted code starts.
    if (!js::UseInternalJobQueues(cx) || !JS::InitSelfHostedCode(cx)) {
      JS_DestroyContext(cx);
      throw std::runtime_error("Script engine: cannot initialise a context");
    }
    JS::SetPromiseRejectionTrackerCallback(cx, &TrackRejection, nullptr);
    if (!JS_AddInterruptCallback(cx, &OnInterrupt)) {
      JS_DestroyContext(cx);
      throw std::runtime_error("Script engine: cannot install the interrupt callback");
    }
    js::SetScriptEnvironmentPreparer(cx, &g_JobPreparer);
    JS_AddWeakPointerZonesCallback(cx, &SweepAll, nullptr);
    // Stored only after every step has succeeded. A failure above destroys the context and leaves
    // this null, so the next environment starts over.
    ThisThread().cx = cx;
  }
  return ThisThread().cx;
}

void ReleaseContextIfUnused() {
  if (!ThisThread().envs.empty() || ThisThread().cx == nullptr) return;
  ThisThread().run.End();
  // The watchdog's thread calls into the context, so it must be stopped and joined before the
  // context is destroyed.
  ThisThread().run.watchdog.reset();
  JS_RemoveWeakPointerZonesCallback(ThisThread().cx, &SweepAll);
  JS_DestroyContext(ThisThread().cx);
  ThisThread().cx = nullptr;
}

// One entry from C++ into script: the realm entered, the nesting counted.
class Entry {
 public:
  explicit Entry(EnvCore* env) : m_Env(env) {
    ++env->depth;
    m_Realm.emplace(env->cx, env->global);
  }
  ~Entry() {
    // The realm is left first, because AfterOutermost may dispose of the environment and with it
    // destroy the context or the environment itself.
    m_Realm.reset();
    if (--m_Env->depth == 0) m_Env->AfterOutermost();
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

 private:
  EnvCore* m_Env;
  std::optional<JSAutoRealm> m_Realm;
};

// One call from C++ that runs script (an evaluation, a timer, a job drain, a callback). The outermost
// one arms the watchdog with its environment's budget.
class Budgeted {
 public:
  Budgeted(EnvCore* env, const char* where) : m_Run(*env->run) {
    // The depth goes up whichever test ends this, to match the destructor. A nested call arms
    // nothing: a callback started from a timer runs on what is left of the timer's budget. An
    // outermost call without a budget leaves the calls inside it without one too.
    if (m_Run.depth++ > 0 || env->budgetMicros <= 0 || !m_Run.watchdog) return;
    m_Run.serial = ++m_Run.lastSerial;
    m_Run.budgetSeconds = env->options.runBudgetSeconds;
    m_Run.where = where;
    m_Run.watchdog->Arm(m_Run.serial, env->budgetMicros);
  }
  ~Budgeted() {
    if (--m_Run.depth == 0) m_Run.End();
  }
  Budgeted(const Budgeted&) = delete;
  Budgeted& operator=(const Budgeted&) = delete;

 private:
  RunState& m_Run;
};

// ---------------------------------------------------------------------------------------------------
// Natives.

const Overload& Pick(const Member& m, const CallFrame& f) {
  const int argc = static_cast<int>(f.Argc());
  const Overload* only = nullptr;
  int count = 0;
  for (const Overload& o : m.overloads)
    if (argc >= o.minArgs && argc <= o.maxArgs) {
      if (only == nullptr) only = &o;
      ++count;
    }
  // With a single candidate the type check is skipped, so that its converters can name the wrong
  // argument instead of a general mismatch being reported.
  if (count == 1) return *only;
  if (count == 0)
    throw TypeError("no overload takes " + std::to_string(argc) + (argc == 1 ? " argument" : " arguments"));
  // Several overloads take this many arguments; the first one bound whose check accepts them wins,
  // so the order of binding decides between overlapping ones.
  for (const Overload& o : m.overloads)
    if (argc >= o.minArgs && argc <= o.maxArgs && o.check(f)) return o;
  throw TypeError("no overload matches the argument types");
}

// Runs a binder call, turning what escapes into the script exception it stands for.
template <class Body>
bool Guarded(JSContext* cx, const char* scriptName, Body&& body) {
  // No C++ exception may pass through the engine's frames, so each kind is caught here and becomes
  // a pending script exception. ScriptExceptionPending means that the context already holds the
  // real one, which is kept.
  try {
    body();
    return true;
  } catch (const ScriptExceptionPending&) {
    if (!JS_IsExceptionPending(cx)) ThrowError(cx, JSEXN_ERR, std::string(scriptName) + ": script error");
  } catch (const TypeError& e) {
    ThrowError(cx, JSEXN_TYPEERR, std::string(scriptName) + ": " + e.what());
  } catch (const std::exception& e) {
    ThrowError(cx, JSEXN_ERR, std::string("c# exception:") + e.what() + ",stack:" + scriptName);
  } catch (...) {
    ThrowError(cx, JSEXN_ERR, std::string("c# exception:unknown exception,stack:") + scriptName);
  }
  return false;
}

// A native's answer. While its call is being ended for the budget it throws nothing and answers false,
// so that the end goes up through the script that called it.
bool Finish(JSContext* cx, const EnvCore* env, bool ok) {
  if (!env->run->terminating) return ok;
  JS_ClearPendingException(cx);
  return false;
}

bool DisposedError(JSContext* cx) {
  ThrowError(cx, JSEXN_ERR, "script environment disposed");
  return false;
}

// One native serves methods, static functions, getters and setters. Its reserved slot says which
// Member was called.
bool MemberNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  const auto* m = static_cast<const Member*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
  // The result shares its slot with the callee, so the Member has to be read from the callee
  // before this line. Undefined then remains the answer of a member that returns nothing.
  args.rval().setUndefined();
  CallFrame frame(env, m->label.c_str(), m->scriptName.c_str(), argc, vp);
  return Finish(cx, env, Guarded(cx, m->scriptName.c_str(), [&] {
                  const Overload& o = Pick(*m, frame);
                  o.invoke(frame, o.data.get());
                }));
}

bool ConstructNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  const auto* info = static_cast<const ClassInfo*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
  if (!args.isConstructing()) {
    ThrowError(cx, JSEXN_TYPEERR, info->name + ": a constructor needs 'new'");
    return false;
  }
  if (info->ctor.overloads.empty()) {
    ThrowError(cx, JSEXN_TYPEERR, info->name + " has no constructor");
    return false;
  }
  CallFrame frame(env, info->ctor.label.c_str(), info->ctor.scriptName.c_str(), argc, vp);
  std::unique_ptr<Box> box;
  if (!Finish(cx, env, Guarded(cx, info->name.c_str(), [&] {
                const Overload& o = Pick(info->ctor, frame);
                o.invoke(frame, o.data.get());
                // The chosen overload leaves the new C++ object in the frame. Taking it over here
                // means it is freed if the wrapper cannot be created below.
                box = frame.TakeConstructed();
              })))
    return false;
  // Takes the prototype from new.target, so a script class that extends a bound class gets
  // instances with its own prototype.
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kWrapperClass, args));
  if (obj == nullptr) return false;
  // The key and the kind of box are read before release() empties the unique_ptr.
  const SharedKey key{box->ptr, box->typeKey};
  const bool shared = dynamic_cast<SharedBox*>(box.get()) != nullptr;
  JS::SetReservedSlot(obj, 0, JS::PrivateValue(box.release()));
  // When C++ later returns the same object under this type, WrapShared finds this wrapper, and
  // script sees the object it constructed.
  if (shared) env->sharedCache[key] = obj;
  args.rval().setObject(*obj);
  return true;
}

bool NativeDelegateCall(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  const auto* target = static_cast<const DelegateTarget*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
  args.rval().setUndefined();
  CallFrame frame(env, target->label.c_str(), target->label.c_str(), argc, vp);
  return Finish(cx, env, Guarded(cx, target->label.c_str(), [&] {
                  // Fewer arguments than the callback takes are refused before any conversion.
                  // Extra ones are allowed, as in any script call.
                  if (static_cast<int>(argc) < target->arity)
                    throw TypeError("expected " + std::to_string(target->arity) + " arguments");
                  target->scriptInvoke(frame, target);
                }));
}

JSObject* NewMemberFunction(JSContext* cx, JSNative native, const void* data, unsigned nargs, const std::string& name) {
  JSFunction* fn = js::NewFunctionWithReserved(cx, native, nargs, 0, name.c_str());
  if (fn == nullptr) return nullptr;
  JSObject* obj = JS_GetFunctionObject(fn);
  // The function only borrows data. For members it belongs to the environment's binding table; for
  // C++ callbacks SetDelegate adds a second slot that keeps the target alive.
  js::SetFunctionNativeReserved(obj, 0, JS::PrivateValue(const_cast<void*>(data)));
  return obj;
}

unsigned MaxArgs(const Member& m) {
  int n = 0;
  // Becomes the function's length in script: the largest argument count among its overloads.
  for (const Overload& o : m.overloads) n = std::max(n, o.maxArgs);
  return static_cast<unsigned>(n);
}

bool DefineMembers(JSContext* cx, JS::HandleObject target, const std::vector<Member>& members) {
  for (const Member& m : members) {
    JS::RootedObject fn(cx, NewMemberFunction(cx, MemberNative, &m, MaxArgs(m), m.name));
    // Attribute 0 leaves methods out of enumeration, while DefineAccessors marks properties
    // enumerable. A for-in loop over a wrapper therefore lists its properties and not its methods.
    if (fn == nullptr || !JS_DefineProperty(cx, target, m.name.c_str(), fn, 0)) return false;
  }
  return true;
}

bool DefineAccessors(JSContext* cx, JS::HandleObject target,
                     const std::vector<std::pair<std::string, Accessor>>& list) {
  for (const auto& [name, a] : list) {
    JS::RootedObject getter(cx, NewMemberFunction(cx, MemberNative, &a.get, 0, name));
    JS::RootedObject setter(cx);
    // Without a setter the property is read-only: strict code throws on assignment, other code
    // ignores it.
    if (a.set) setter = NewMemberFunction(cx, MemberNative, &*a.set, 1, name);
    if (getter == nullptr || (a.set && setter == nullptr)) return false;
    if (!JS_DefineProperty(cx, target, name.c_str(), getter, setter, JSPROP_ENUMERATE)) return false;
  }
  return true;
}

// The object at "a.b" under root (made when missing) and the last part of the name.
JSObject* NamespaceFor(JSContext* cx, JS::HandleObject root, const std::string& fullName, std::string& leaf) {
  JS::RootedObject at(cx, root);
  std::size_t start = 0;
  // For "engine.GameObject" the loop finds or makes root.engine and leaves "GameObject" as the
  // leaf. A name without a dot stays at the root. Classes and enumerations with the same prefix
  // share one namespace object.
  for (std::size_t dot; (dot = fullName.find('.', start)) != std::string::npos; start = dot + 1) {
    const std::string part = fullName.substr(start, dot - start);
    JS::RootedValue v(cx);
    if (!JS_GetProperty(cx, at, part.c_str(), &v)) return nullptr;
    if (!v.isObject()) {
      JS::RootedObject ns(cx, JS_NewPlainObject(cx));
      if (ns == nullptr || !JS_DefineProperty(cx, at, part.c_str(), ns, JSPROP_ENUMERATE)) return nullptr;
      v.setObject(*ns);
    }
    at = &v.toObject();
  }
  leaf = fullName.substr(start);
  return at;
}

// ---------------------------------------------------------------------------------------------------
// Modules.

bool IsRelative(std::string_view id) {
  return id.starts_with("./") || id.starts_with("../") || id == "." || id == "..";
}

// Joins and folds "." and ".."; nullopt for an absolute id or one that climbs above the root.
std::optional<std::string> NormaliseModulePath(std::string_view dir, std::string_view id) {
  if (id.empty() || id.front() == '/' || id.front() == '\\' || (id.size() > 1 && id[1] == ':')) return std::nullopt;
  // Only ids that start with a dot segment are taken from the requiring module's directory; others
  // start at the root. From "a/b", "../c" gives "a/c" and "x/y" stays "x/y".
  std::string joined = IsRelative(id) && !dir.empty() ? std::string(dir) + "/" + std::string(id) : std::string(id);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = joined.find('/', start);
    const std::string part = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      // There is no directory left to leave, so the path would climb out of the loader's root.
      // From "a", "../../b" ends here.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.empty()) return std::nullopt;
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

std::string DirOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool RequireNative(JSContext* cx, unsigned argc, JS::Value* vp);

JSObject* NewRequire(JSContext* cx, const std::string& dir) {
  JSFunction* fn = js::NewFunctionWithReserved(cx, RequireNative, 1, 0, "require");
  if (fn == nullptr) return nullptr;
  JS::RootedObject obj(cx, JS_GetFunctionObject(fn));
  JSString* d = NewString(cx, dir);
  if (d == nullptr) return nullptr;
  // Each module gets its own require function with its directory in the slot, so one native can
  // resolve relative ids for all of them.
  js::SetFunctionNativeReserved(obj, 0, JS::StringValue(d));
  return obj;
}

bool ThrowNotFound(JSContext* cx, const std::string& id) {
  ThrowError(cx, JSEXN_ERR, "Cannot find module '" + id + "'");
  return false;
}

// Evaluates the module at `path` once; later requires get the cached module's exports.
bool LoadModule(JSContext* cx, EnvCore* env, const std::string& path, JS::MutableHandleValue exports) {
  if (auto it = env->modules.find(path); it != env->modules.end()) {
    // Also taken inside a cycle, when the module is still running: the caller then gets whatever
    // it has exported so far.
    JS::RootedObject module(cx, *it->second);
    return JS_GetProperty(cx, module, "exports", exports);
  }
  std::string debugPath = path;
  std::string text;
  try {
    // The loader may replace debugPath, which is used for error positions, __filename and
    // __dirname. The cache and relative requires keep using path, so a display name cannot change
    // how modules resolve.
    text = env->loader->ReadFile(path, debugPath);
  } catch (const std::exception& e) {
    ThrowError(cx, JSEXN_ERR, std::string("c# exception:") + e.what() + ",stack:require");
    return false;
  }
  const std::u16string source = Utf8ToUtf16(SkipBom(text));

  JS::RootedObject module(cx, JS_NewPlainObject(cx));
  JS::RootedObject exportsObj(cx, JS_NewPlainObject(cx));
  if (module == nullptr || exportsObj == nullptr) return false;
  JS::RootedValue v(cx, JS::ObjectValue(*exportsObj));
  JS::RootedString idStr(cx, NewString(cx, path));
  JS::RootedString fileStr(cx, NewString(cx, debugPath));
  JS::RootedString dirStr(cx, NewString(cx, DirOf(debugPath)));
  if (idStr == nullptr || fileStr == nullptr || dirStr == nullptr) return false;
  if (!JS_SetProperty(cx, module, "exports", v) || !JS_DefineProperty(cx, module, "id", idStr, JSPROP_ENUMERATE) ||
      !JS_DefineProperty(cx, module, "filename", fileStr, JSPROP_ENUMERATE))
    return false;
  // Cached before it runs, so that a cycle sees the partial exports.
  env->modules[path] = std::make_unique<JS::PersistentRootedObject>(cx, module);

  static const char* const kArgNames[] = {"exports", "require", "module", "__filename", "__dirname"};
  JS::CompileOptions options(cx);
  // The engine counts the function's own header line; line 0 puts the module's first line at 1.
  options.setFileAndLine(debugPath.c_str(), 0);
  JS::SourceText<char16_t> src;
  JS::RootedObjectVector envChain(cx);
  JS::RootedObject require(cx, NewRequire(cx, DirOf(path)));
  // Borrowed means that the engine does not copy the text, so source must stay alive until
  // compilation is done.
  bool ok = require != nullptr && src.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed);
  JS::RootedFunction fn(cx);
  if (ok) fn = JS::CompileFunction(cx, envChain, options, "module", 5, kArgNames, src);
  if (ok && fn != nullptr) {
    JS::RootedValueArray<5> args(cx);
    args[0].setObject(*exportsObj);
    args[1].setObject(*require);
    args[2].setObject(*module);
    args[3].setString(fileStr);
    args[4].setString(dirStr);
    // At a module's top level "this" is the exports object, as in Node's modules.
    JS::RootedValue thisv(cx, JS::ObjectValue(*exportsObj));
    JS::RootedValue fnv(cx, JS::ObjectValue(*JS_GetFunctionObject(fn)));
    JS::RootedValue rval(cx);
    ok = JS::Call(cx, thisv, fnv, args, &rval);
  } else {
    ok = false;
  }
  if (!ok) {
    // A module that failed to load or run leaves the cache, so a later require tries again instead
    // of receiving half-filled exports.
    env->modules.erase(path);
    return false;
  }
  JS::RootedValue loaded(cx, JS::TrueValue());
  // Exports are read again from the module object, because the code may have replaced
  // module.exports with a function or another object.
  return JS_SetProperty(cx, module, "loaded", loaded) && JS_GetProperty(cx, module, "exports", exports);
}

bool RequireNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  if (argc < 1 || !args[0].isString()) {
    ThrowError(cx, JSEXN_TYPEERR, "require: the module id must be a string");
    return false;
  }
  std::string id;
  std::string dir;
  JS::RootedString dirStr(cx, js::GetFunctionNativeReserved(&args.callee(), 0).toString());
  if (!StringToUtf8(cx, args[0].toString(), id) || !StringToUtf8(cx, dirStr, dir)) return false;
  const std::optional<std::string> base = NormaliseModulePath(dir, id);
  if (!base) return ThrowNotFound(cx, id);
  // The exact path comes first, then the two usual completions: "lib/a" is tried as lib/a,
  // lib/a.js and lib/a/index.js, and the first that exists is loaded.
  for (const std::string& candidate : {*base, *base + ".js", *base + "/index.js"}) {
    bool exists = false;
    try {
      exists = env->loader->FileExists(candidate);
    } catch (const std::exception&) {
      // A loader that throws while being asked counts as not having the file, and the next
      // candidate is tried.
      exists = false;
    }
    if (exists) return LoadModule(cx, env, candidate, args.rval());
  }
  return ThrowNotFound(cx, id);
}

// ---------------------------------------------------------------------------------------------------
// Console and timers.

bool JsonWrite(const char16_t* buf, uint32_t len, void* data) {
  static_cast<std::u16string*>(data)->append(buf, len);
  return true;
}

std::string ConsoleText(JSContext* cx, const JS::CallArgs& args) {
  std::string line;
  for (unsigned i = 0; i < args.length(); ++i) {
    if (i > 0) line += ' ';
    JS::RootedValue v(cx, args[i]);
    if (v.isObject() && !JS::IsCallable(&v.toObject())) {
      std::u16string json;
      JS::RootedValue copy(cx, v);
      // Plain objects and arrays print as JSON. Where that fails, as with a cycle, or yields
      // nothing, the exception is cleared and the value prints as String() would show it.
      if (JS_Stringify(cx, &copy, nullptr, JS::UndefinedHandleValue, JsonWrite, &json) && !json.empty()) {
        line += Utf16ToUtf8(json.data(), json.size());
        continue;
      }
      JS_ClearPendingException(cx);
    }
    line += ValueText(cx, v);
  }
  return line;
}

template <int Level>
bool ConsoleNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  const std::string line = ConsoleText(cx, args);
  if (env->run->terminating) return Finish(cx, env, false);  // a toJSON or toString ran away
  args.rval().setUndefined();
  // Level 0 goes to the host's output, which log and info share; 1 and 2 go to the engine log as a
  // warning and an error. The host's function may throw, so it is guarded before control returns
  // to the engine.
  if constexpr (Level == 0) {
    try {
      env->options.consoleOut(line);
    } catch (const std::exception& e) {
      ThrowError(cx, JSEXN_ERR, std::string("c# exception:") + e.what() + ",stack:console.log");
      return false;
    }
  } else {
    engine::Log::Write(engine::ELogSource::Engine, Level == 1 ? engine::ELogLevel::Warning : engine::ELogLevel::Error,
                       line);
  }
  return true;
}

bool SetTimeoutNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  if (argc < 1 || !args[0].isObject() || !JS::IsCallable(&args[0].toObject())) {
    ThrowError(cx, JSEXN_TYPEERR, "setTimeout: the callback must be a function");
    return false;
  }
  double ms = 0;
  // The delay may be an object whose valueOf runs script and throws. The exception is then already
  // pending, and no timer has been created.
  if (argc >= 2 && !JS::ToNumber(cx, args[1], &ms)) return false;
  // NaN, infinite and negative delays count as 0. Such a timer still does not run at once: it
  // waits for a tick.
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  // The arguments after the delay are gathered into one array, so a timer needs just one more
  // rooted slot however many there are.
  JS::RootedObject extra(cx, JS::NewArrayObject(cx, argc > 2 ? JS::HandleValueArray::subarray(args, 2, argc - 2)
                                                             : JS::HandleValueArray::empty()));
  if (extra == nullptr) return false;
  const std::uint64_t id = env->nextTimerId++;
  // Milliseconds become seconds on the environment's clock: at clock 10, a delay of 250 is due at
  // 10.25.
  const double due = env->clock + ms / 1000.0;
  env->timers[{due, id}] = EnvCore::Timer{id, env->StoreValue(args[0]), env->StoreValue(JS::ObjectValue(*extra))};
  env->timerDue[id] = due;
  args.rval().setNumber(static_cast<double>(id));
  return true;
}

bool ClearTimeoutNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  EnvCore* env = EnvOf(cx);
  if (env == nullptr) return DisposedError(cx);
  args.rval().setUndefined();
  if (argc < 1 || !args[0].isNumber()) return true;
  const auto id = static_cast<std::uint64_t>(args[0].toNumber());
  auto due = env->timerDue.find(id);
  // An id that already fired, was cleared or never existed has no entry, and clearing it does
  // nothing.
  if (due == env->timerDue.end()) return true;
  auto it = env->timers.find({due->second, id});
  if (it != env->timers.end()) {
    env->ReleaseValue(it->second.fn);
    env->ReleaseValue(it->second.args);
    env->timers.erase(it);
  }
  env->timerDue.erase(due);
  return true;
}

// Logs an exception caught inside a microtask.
bool ReportJobErrorNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedValue exn(cx, argc > 0 ? args[0] : JS::UndefinedValue());
  LogError("Script error in promise job: " + DescribeException(cx, exn, nullptr));
  args.rval().setUndefined();
  return true;
}

// Evaluates to a function that the constructor calls with the global object and the native
// reporter. The callback's errors are caught inside the job, so they are logged at once and do not
// turn into an unhandled rejection.
constexpr const char* kPrelude = R"JS((function (global, report) {
  global.queueMicrotask = function queueMicrotask(callback) {
    if (typeof callback !== 'function') throw new TypeError('queueMicrotask: the callback must be a function');
    Promise.resolve().then(function () { try { callback(); } catch (e) { report(e); } });
  };
}))JS";

}  // namespace

// ---------------------------------------------------------------------------------------------------
// EnvCore.

void EnvCore::MakeClass(const ClassInfo& info, std::vector<int>& state) {
  // state is 0 for untouched, 1 for in progress and 2 for done. Meeting a 1 again while climbing
  // to the bases means that a class is its own ancestor, which would otherwise recurse without
  // end.
  const int index = classOfType[info.typeKey];
  if (state[index] == 2) return;
  if (state[index] == 1) throw std::runtime_error("Script bindings: base classes form a cycle at " + info.name);
  state[index] = 1;
  const ClassRoots* base = nullptr;
  if (info.baseTypeKey >= 0) {
    base = ClassForType(info.baseTypeKey);
    if (base == nullptr) throw std::runtime_error("Script bindings: the base of " + info.name + " is not bound");
    // The base is completed first whatever the order in the table, because its prototype and
    // constructor are needed as parents below.
    MakeClass(*base->info, state);
  }

  JSFunction* fn =
      js::NewFunctionWithReserved(cx, ConstructNative, MaxArgs(info.ctor), JSFUN_CONSTRUCTOR, info.shortName.c_str());
  if (fn == nullptr) throw ScriptExceptionPending{};
  JS::RootedObject ctor(cx, JS_GetFunctionObject(fn));
  js::SetFunctionNativeReserved(ctor, 0, JS::PrivateValue(const_cast<ClassInfo*>(&info)));
  JS::RootedObject parent(cx, base ? base->proto.get() : JS::GetRealmObjectPrototype(cx));
  JS::RootedObject proto(cx, JS_NewObjectWithGivenProto(cx, nullptr, parent));
  if (proto == nullptr || !JS_LinkConstructorAndPrototype(cx, ctor, proto)) throw ScriptExceptionPending{};
  if (base) {
    JS::RootedObject baseCtor(cx, base->ctor);
    // Two chains are linked: instances inherit members through the prototypes, and this line lets
    // static functions of the base be called on the derived class.
    if (!JS_SetPrototype(cx, ctor, baseCtor)) throw ScriptExceptionPending{};
  }
  if (!DefineMembers(cx, proto, info.methods) || !DefineAccessors(cx, proto, info.properties) ||
      !DefineMembers(cx, ctor, info.functions) || !DefineAccessors(cx, ctor, info.staticProperties))
    throw ScriptExceptionPending{};

  JS::RootedObject host(cx);
  JS::RootedValue hostValue(cx);
  JS::RootedObject g(cx, global);
  // Materialise has defined host on the global object before any class is made, so it can be read
  // as an object here.
  if (!JS_GetProperty(cx, g, "host", &hostValue)) throw ScriptExceptionPending{};
  host = &hostValue.toObject();
  std::string leaf;
  JS::RootedObject ns(cx, NamespaceFor(cx, host, info.name, leaf));
  if (ns == nullptr || !JS_DefineProperty(cx, ns, leaf.c_str(), ctor, JSPROP_ENUMERATE)) throw ScriptExceptionPending{};

  classes[index]->ctor = ctor;
  classes[index]->proto = proto;
  state[index] = 2;
}

void EnvCore::Materialise() {
  JS::RootedObject g(cx, global);
  JS::RootedObject host(cx, JS_NewPlainObject(cx));
  if (host == nullptr || !JS_DefineProperty(cx, g, "host", host, JSPROP_ENUMERATE)) throw ScriptExceptionPending{};

  int maxKey = -1;
  for (const ClassInfo& c : bindings.classes()) maxKey = std::max(maxKey, c.typeKey);
  // Type keys need not be dense: with bound keys 3 and 7 the table gets 8 entries, six of them -1.
  classOfType.assign(static_cast<std::size_t>(maxKey + 1), -1);
  // All classes are entered before the first is made, so MakeClass can find a base that comes
  // later in the table.
  for (const ClassInfo& c : bindings.classes()) {
    const int index = static_cast<int>(classes.size());
    auto roots = std::make_unique<ClassRoots>();
    roots->info = &c;
    roots->ctor.init(cx);
    roots->proto.init(cx);
    classes.push_back(std::move(roots));
    classOfType[c.typeKey] = index;
    classOfName[c.name] = index;
    if (c.engineType != nullptr) classOfEngineType[c.engineType] = index;
  }
  std::vector<int> state(classes.size(), 0);
  for (const ClassInfo& c : bindings.classes()) MakeClass(c, state);

  for (const EnumInfo& e : bindings.enums()) {
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (obj == nullptr) throw ScriptExceptionPending{};
    for (const auto& [name, value] : e.values) {
      JS::RootedValue v(cx, JS::NumberValue(value));
      // Constants are read-only and permanent, so script cannot change an enumeration that other
      // scripts share.
      if (!JS_DefineProperty(cx, obj, name.c_str(), v, JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT))
        throw ScriptExceptionPending{};
    }
    std::string leaf;
    JS::RootedObject ns(cx, NamespaceFor(cx, host, e.name, leaf));
    if (ns == nullptr || !JS_DefineProperty(cx, ns, leaf.c_str(), obj, JSPROP_ENUMERATE))
      throw ScriptExceptionPending{};
  }
}

void EnvCore::RunJobs() {
  // Opens a budget of its own when called directly from a tick or after an evaluation, so jobs do
  // not pay for the script that queued them.
  Budgeted budget(this, "promise job");
  js::RunJobs(cx);
  // The queue drops a job that ends uncatchably without a report; a stopped one is reported here.
  std::string message;
  ReportIfOverBudget(cx, "promise job", message);
}

void EnvCore::ReportRejections() {
  Budgeted budget(this, "promise rejection");  // a reason's toString is script
  // The list is moved out before the loop, since describing a reason can run script that rejects
  // or handles promises, and TrackRejection would then change the list being walked. New
  // rejections wait for the next report.
  auto pending = std::move(rejections);
  rejections.clear();
  for (const auto& p : pending) {
    JS::RootedObject promise(cx, *p);
    JS::RootedValue reason(cx, JS::GetPromiseResult(promise));
    LogError("Unhandled promise rejection: " + DescribeException(cx, reason, nullptr));
  }
}

void EnvCore::RunDueTimers() {
  const std::uint64_t limit = nextTimerId;  // timers set from here on wait for a later tick
  while (!disposeRequested) {
    // Searches from the start each time, because the callback that just ran may have set or
    // cleared timers and no iterator can be kept across it. Timers set during this run are stepped
    // over, so a zero-delay timer that renews itself cannot hold the tick.
    auto it = timers.begin();
    while (it != timers.end() && it->first.first <= clock && it->second.id >= limit) ++it;
    if (it == timers.end() || it->first.first > clock) break;
    const Timer timer = it->second;
    // Taken out before the call, so a callback that throws does not fire again and one that clears
    // its own id finds nothing.
    timers.erase(it);
    timerDue.erase(timer.id);
    // Both values are rooted locally before their slots are released, as releasing sets the slots
    // to undefined.
    JS::RootedValue fn(cx, *values[timer.fn]);
    JS::RootedObject extra(cx, &values[timer.args]->toObject());
    ReleaseValue(timer.fn);
    ReleaseValue(timer.args);
    uint32_t length = 0;
    JS::RootedValueVector args(cx);
    bool ok = JS::GetArrayLength(cx, extra, &length);
    for (uint32_t i = 0; ok && i < length; ++i) {
      JS::RootedValue a(cx);
      ok = JS_GetElement(cx, extra, i, &a) && args.append(a);
    }
    {
      // When the tick is the outermost call, each timer gets a full budget, and one that is
      // stopped or throws does not keep the next from running.
      Budgeted budget(this, "setTimeout");
      JS::RootedValue rval(cx);
      if (!ok || !JS::Call(cx, JS::UndefinedHandleValue, fn, JS::HandleValueArray(args), &rval))
        ReportPending(cx, "setTimeout");
    }
    // Promise jobs queued by a timer run before the next timer does.
    RunJobs();
  }
}

void EnvCore::DisposeNow() {
  disposed = true;
  // Cut before the roots go, so that callbacks destroyed from here on no longer reach for this
  // environment.
  link->env = nullptr;
  {
    JSAutoRealm realm(cx, global);
    // Functions of this realm may still be reachable. With the private pointer gone, their natives
    // report a disposed environment instead of using this one.
    JS::SetRealmPrivate(js::GetContextRealm(cx), nullptr);
  }
  // All roots and weak entries have to be dropped while the context still exists, since the last
  // environment on the thread destroys it a few lines below.
  timers.clear();
  timerDue.clear();
  rejections.clear();
  modules.clear();
  handleCache.clear();
  sharedCache.clear();
  classes.clear();
  values.clear();
  freeValues.clear();
  pendingRelease.clear();
  global.reset();
  // Removed from the thread's list first: ReleaseContextIfUnused destroys the context only when
  // that list is empty.
  std::erase(ThisThread().envs, this);
  --g_LiveEnvs;
  ReleaseContextIfUnused();
  cx = nullptr;
}

DelegateTarget::~DelegateTarget() {
  // The last owner can vanish at any point, even inside a collection's finaliser, so the slot is
  // only noted here and released later. If the environment has gone, its slots went with it.
  if (!native && link != nullptr && link->env != nullptr) link->env->pendingRelease.push_back(index);
}

bool SameCallback(const DelegateTarget& a, const DelegateTarget& b) {
  if (&a == &b) return true;
  // Two distinct C++ callbacks cannot be compared and count as different. Script callbacks can
  // match only within one environment that still lives.
  if (a.native || b.native || a.link == nullptr || a.link != b.link || a.link->env == nullptr) return false;
  const EnvCore* env = a.link->env;
  if (a.index >= env->values.size() || b.index >= env->values.size()) return false;
  const JS::Value& x = env->values[a.index]->get();
  const JS::Value& y = env->values[b.index]->get();
  // Each crossing of a function stores it in a new slot, so equal functions have different indices
  // and the function objects themselves are compared.
  return x.isObject() && y.isObject() && &x.toObject() == &y.toObject();
}

// ---------------------------------------------------------------------------------------------------
// Engine lifetime hooks.

int LiveEnvironments() { return g_LiveEnvs.load(); }
void DestroyThreadContext() { ReleaseContextIfUnused(); }

// ---------------------------------------------------------------------------------------------------
// Values.

namespace {
const JS::Value& V(const void* p) { return *static_cast<const JS::Value*>(p); }
JS::Value& W(void* p) { return *static_cast<JS::Value*>(p); }
}  // namespace

void ThrowExpected(const ValueIn& in, const char* expected) {
  throw TypeError(std::string("expected ") + expected + ", got " + in.TypeName());
}

void ThrowNotIntegral(const ValueIn& in, const char* kind) {
  // The value is copied into a root because converting it to text can allocate. The text is what
  // script would print, such as 1.5 or NaN.
  JS::RootedValue v(in.Env()->cx, V(in.Raw()));
  throw TypeError(std::string("expected a whole number that fits ") + kind + ", got " + ValueText(in.Env()->cx, v));
}

void* CallFrame::ThisPointer(int typeKey) const {
  // A native's values start with the callee, then come the receiver and the arguments, so the
  // receiver is one value further on.
  const JS::Value& thisv = V(m_Vp + kValueSize);
  Box* box = thisv.isObject() ? BoxOf(&thisv.toObject()) : nullptr;
  bool found = false;
  void* p = box ? m_Env->Upcast(*box, typeKey, found) : nullptr;
  if (!found) throw TypeError("the receiver is not " + m_Env->ClassName(typeKey));
  m_Env->RequireAlive(*box);
  if (const EnvCore::ClassRoots* c = m_Env->ClassForType(box->typeKey); c && c->info->kind == Kind::Handle) {
    // The cast relies on every box of a Handle class being a HandleBox. The object is resolved
    // through its handle at each call, so a method on a destroyed object throws and does not reach
    // its memory.
    engine::Object* o = static_cast<HandleBox*>(box)->ref.Get();
    if (o == nullptr)
      throw engine::NullReferenceError("The object of type '" + c->info->shortName + "' has been destroyed");
    return o;
  }
  return p;
}

}  // namespace detail

using namespace detail;  // the views below are the public face of the detail types

bool ValueIn::IsUndefined() const { return V(m_Value).isUndefined(); }
bool ValueIn::IsNullish() const { return V(m_Value).isNullOrUndefined(); }
bool ValueIn::IsBool() const { return V(m_Value).isBoolean(); }
bool ValueIn::IsNumber() const { return V(m_Value).isNumber(); }
bool ValueIn::IsString() const { return V(m_Value).isString(); }
bool ValueIn::IsObject() const { return V(m_Value).isObject(); }
bool ValueIn::IsFunction() const { return V(m_Value).isObject() && JS::IsCallable(&V(m_Value).toObject()); }

bool ValueIn::GetBool(bool& out) const {
  if (!V(m_Value).isBoolean()) return false;
  out = V(m_Value).toBoolean();
  return true;
}
bool ValueIn::GetNumber(double& out) const {
  const JS::Value& v = V(m_Value);
  // The engine stores a number either as an int32 or as a double, so both forms have to be read.
  if (v.isInt32())
    out = v.toInt32();
  else if (v.isDouble())
    out = v.toDouble();
  else
    return false;
  return true;
}
bool ValueIn::GetInt32(std::int32_t& out) const {
  const JS::Value& v = V(m_Value);
  if (v.isInt32())
    out = v.toInt32();
  else if (v.isDouble())
    out = JS::ToInt32(v.toDouble());
  else
    return false;
  return true;
}
bool ValueIn::GetString(std::string& out) const {
  if (!V(m_Value).isString()) return false;
  if (!StringToUtf8(m_Env->cx, V(m_Value).toString(), out)) throw ScriptExceptionPending{};
  return true;
}

const char* ValueIn::TypeName() const {
  const JS::Value& v = V(m_Value);
  if (v.isUndefined()) return "undefined";
  if (v.isNull()) return "null";
  if (v.isBoolean()) return "boolean";
  if (v.isNumber()) return "number";
  if (v.isString()) return "string";
  if (v.isSymbol()) return "symbol";
  if (v.isBigInt()) return "bigint";
  if (v.isObject() && JS::IsCallable(&v.toObject())) return "function";
  if (v.isObject()) {
    // For a host wrapper the bound class name is more use in an error than "object". The text
    // belongs to the class table and is valid as long as the environment's classes are.
    if (Box* box = BoxOf(&v.toObject()))
      if (const EnvCore::ClassRoots* c = m_Env->ClassForType(box->typeKey)) return c->info->name.c_str();
  }
  return "object";
}

void* ValueIn::Unwrap(int typeKey) const {
  const JS::Value& v = V(m_Value);
  if (!v.isObject()) return nullptr;
  Box* box = BoxOf(&v.toObject());
  if (box == nullptr) return nullptr;
  bool found = false;
  void* p = m_Env->Upcast(*box, typeKey, found);
  // An object of another class answers null, so that overload checks can go on, but one of the
  // right class whose C++ object has gone throws.
  if (found) m_Env->RequireAlive(*box);
  return found ? p : nullptr;
}

void* ValueIn::UnwrapOrThrow(int typeKey) const {
  if (void* p = Unwrap(typeKey)) return p;
  throw TypeError("expected " + m_Env->ClassName(typeKey) + ", got " + TypeName());
}

std::shared_ptr<void> ValueIn::UnwrapShared(int typeKey) const {
  const JS::Value& v = V(m_Value);
  if (!v.isObject()) return nullptr;
  auto* box = dynamic_cast<SharedBox*>(BoxOf(&v.toObject()));
  if (box == nullptr) return nullptr;
  bool found = false;
  void* p = m_Env->Upcast(*box, typeKey, found);
  // The result shares ownership with the box's owner but points at the converted base, so keeping
  // a base pointer keeps the whole object alive.
  return found ? std::shared_ptr<void>(box->owner, p) : nullptr;
}

bool ValueIn::UnwrapHandle(const engine::TypeInfo& type, engine::Object*& obj) const {
  const JS::Value& v = V(m_Value);
  if (!v.isObject()) return false;
  auto* box = dynamic_cast<HandleBox*>(BoxOf(&v.toObject()));
  if (box == nullptr) return false;
  const EnvCore::ClassRoots* c = m_Env->ClassForType(box->typeKey);
  if (c == nullptr || c->info->engineType == nullptr || !c->info->engineType->IsA(type)) return false;
  // This can be null for a destroyed object and still count as a match: the wrapper has the right
  // type, and the caller receives an empty handle.
  obj = box->ref.Get();
  return true;
}

const engine::TypeInfo* ValueIn::BoundClassType() const {
  const JS::Value& v = V(m_Value);
  // A constructor made by MakeClass is recognised by its native, and only then does slot 0 hold a
  // ClassInfo. Bound classes outside the engine's type system have no engineType and also answer
  // null.
  if (!v.isObject() || !JS_IsNativeFunction(&v.toObject(), ConstructNative)) return nullptr;
  return static_cast<const ClassInfo*>(js::GetFunctionNativeReserved(&v.toObject(), 0).toPrivate())->engineType;
}

void* ValueIn::UnwrapLateBound(const char* className) const {
  const EnvCore::ClassRoots* cls = m_Env->ClassForName(className);
  if (cls == nullptr) {
    // An unbound class is logged and passed as null, while an object of the wrong class throws
    // below.
    LogError(std::string(m_Label) + ": " + className + " is not bound, passing null");
    return nullptr;
  }
  const JS::Value& v = V(m_Value);
  Box* box = v.isObject() ? BoxOf(&v.toObject()) : nullptr;
  bool found = false;
  void* p = box ? m_Env->Upcast(*box, cls->info->typeKey, found) : nullptr;
  if (!found) throw TypeError(std::string("expected ") + className + ", got " + TypeName());
  m_Env->RequireAlive(*box);
  return cls->info->kind == Kind::Handle && cls->info->toRaw ? cls->info->toRaw(*box) : p;
}

bool ValueIn::ReadNumbers(const char* const* names, int count, double* out) const {
  const JS::Value& v = V(m_Value);
  if (!v.isObject()) return false;
  JSContext* cx = m_Env->cx;
  JS::RootedObject obj(cx, &v.toObject());
  for (int i = 0; i < count; ++i) {
    JS::RootedValue field(cx);
    // An ordinary property read, so inherited fields and getters count too. A getter that throws
    // ends the call with its exception.
    if (!JS_GetProperty(cx, obj, names[i], &field)) throw ScriptExceptionPending{};
    // Stops at the first field that is missing or not a number; out may already be partly filled,
    // so callers use it only when the answer is true.
    if (!field.isNumber()) return false;
    out[i] = field.toNumber();
  }
  return true;
}

bool ValueIn::GetArrayLength(std::uint32_t& length) const {
  JSContext* cx = m_Env->cx;
  JS::RootedValue v(cx, V(m_Value));
  bool isArray = false;
  if (!JS::IsArrayObject(cx, v, &isArray)) throw ScriptExceptionPending{};
  if (!isArray) return false;
  JS::RootedObject obj(cx, &v.toObject());
  if (!JS::GetArrayLength(cx, obj, &length)) throw ScriptExceptionPending{};
  return true;
}

void ValueIn::ReadElement(std::uint32_t index, void (*visit)(const ValueIn&, void*), void* context) const {
  JSContext* cx = m_Env->cx;
  // Expects an array, as callers have learned from GetArrayLength; the value is not tested again.
  JS::RootedObject obj(cx, &V(m_Value).toObject());
  JS::RootedValue element(cx);
  if (!JS_GetElement(cx, obj, index, &element)) throw ScriptExceptionPending{};
  // The ValueIn points at the local root above, so visit must convert the element and not keep the
  // view.
  visit(ValueIn(m_Env, element.address(), m_Label), context);
}

void ValueIn::WriteElement(std::uint32_t index, void (*visit)(const ValueOut&, void*), void* context) const {
  JSContext* cx = m_Env->cx;
  JS::RootedObject obj(cx, &V(m_Value).toObject());
  JS::RootedValue element(cx);
  visit(ValueOut(m_Env, element.address()), context);
  // Defined rather than set, so that a frozen array throws instead of dropping the write.
  if (!JS_DefineElement(cx, obj, index, element, JSPROP_ENUMERATE)) throw ScriptExceptionPending{};
}

std::shared_ptr<DelegateTarget> ValueIn::ToDelegateTarget(int signatureKey) const {
  const JS::Value& v = V(m_Value);
  JSObject* fn = &v.toObject();
  // A C++ callback that went out to script and comes back with the same signature is unwrapped to
  // its original target, so calling it does not pass through script. With another signature it is
  // treated like any script function.
  if (JS_IsNativeFunction(fn, NativeDelegateCall)) {
    const JS::Value& keep = js::GetFunctionNativeReserved(fn, 1);
    if (keep.isObject())
      if (auto* box = dynamic_cast<DelegateBox*>(BoxOf(&keep.toObject()));
          box && box->target->signatureKey == signatureKey)
        return box->target;
  }
  // The deleter is custom because the last owner may let go while the function is still running;
  // an OutCall then deletes the target when it ends.
  std::shared_ptr<DelegateTarget> target(new DelegateTarget, &DelegateTarget::DeleteWhenIdle);
  target->label = m_Label;
  target->link = m_Env->link;
  target->index = m_Env->StoreValue(v);
  return target;
}

void ValueOut::SetUndefined() const { W(m_Value).setUndefined(); }
void ValueOut::SetNull() const { W(m_Value).setNull(); }
void ValueOut::SetBool(bool value) const { W(m_Value).setBoolean(value); }
void ValueOut::SetNumber(double value) const { W(m_Value).setNumber(value); }
void ValueOut::SetInt32(std::int32_t value) const { W(m_Value).setInt32(value); }
void ValueOut::SetString(std::string_view utf8) const {
  JSString* s = NewString(m_Env->cx, utf8);
  if (s == nullptr) throw ScriptExceptionPending{};
  W(m_Value).setString(s);
}

void ValueOut::WrapValue(int typeKey, const void* value) const {
  const EnvCore::ClassRoots* c = m_Env->ClassForType(typeKey);
  if (c == nullptr || c->info->copyValue == nullptr) throw TypeError("a value of an unbound class cannot cross");
  // Script gets its own copy, so changes on either side do not show on the other, and the same
  // value crossing twice gives two separate objects.
  std::unique_ptr<Box> box(c->info->copyValue(value));
  W(m_Value).setObject(*m_Env->NewWrapper(*c, std::move(box)));
}

void ValueOut::WrapNumbers(int typeKey, const void* value, const char* const* names, int count,
                           const double* values) const {
  const EnvCore::ClassRoots* c = m_Env->ClassForType(typeKey);
  // A bound math class crosses as an instance of it. Where the class is not bound, a plain object
  // with the same numeric fields is made, which ReadNumbers can read back.
  if (c != nullptr && c->info->copyValue != nullptr) {
    WrapValue(typeKey, value);
    return;
  }
  JSContext* cx = m_Env->cx;
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  if (obj == nullptr) throw ScriptExceptionPending{};
  for (int i = 0; i < count; ++i) {
    JS::RootedValue v(cx, JS::NumberValue(values[i]));
    if (!JS_DefineProperty(cx, obj, names[i], v, JSPROP_ENUMERATE)) throw ScriptExceptionPending{};
  }
  W(m_Value).setObject(*obj);
}

void ValueOut::WrapShared(int typeKey, std::shared_ptr<void> object) const {
  const SharedKey key{object.get(), typeKey};
  if (auto it = m_Env->sharedCache.find(key); it != m_Env->sharedCache.end())
    if (JSObject* existing = it->second.get()) {
      W(m_Value).setObject(*existing);
      return;
    }
  const EnvCore::ClassRoots* c = m_Env->ClassForType(typeKey);
  if (c == nullptr) throw TypeError("an object of an unbound class cannot cross");
  auto box = std::make_unique<SharedBox>();
  box->ptr = object.get();
  box->typeKey = typeKey;
  // The box shares ownership, so the C++ object lives at least as long as the wrapper.
  box->owner = std::move(object);
  JSObject* obj = m_Env->NewWrapper(*c, std::move(box));
  m_Env->sharedCache[key] = obj;
  W(m_Value).setObject(*obj);
}

void ValueOut::WrapHandle(engine::Object* object) const {
  // An object that is gone or being destroyed reads as null in script, so no new wrapper is made
  // for it.
  if (object == nullptr || !object->IsAlive()) {
    W(m_Value).setNull();
    return;
  }
  const engine::Ref<engine::Object> ref(object);
  if (auto it = m_Env->handleCache.find(ref.Identity()); it != m_Env->handleCache.end())
    if (JSObject* existing = it->second.get()) {
      W(m_Value).setObject(*existing);
      return;
    }
  const EnvCore::ClassRoots* c = nullptr;
  // Climbs from the object's real type to the nearest bound one. An unbound type derived from a
  // bound class crosses as that class, and a bound one crosses as itself even when C++ holds it by
  // its base.
  for (const engine::TypeInfo* t = &object->GetType(); t != nullptr && c == nullptr; t = t->base)
    if (auto it = m_Env->classOfEngineType.find(t); it != m_Env->classOfEngineType.end())
      c = m_Env->classes[it->second].get();
  if (c == nullptr) throw TypeError("no script class is bound for " + std::string(object->TypeName()));
  auto box = std::make_unique<HandleBox>();
  box->typeKey = c->info->typeKey;
  box->ref = ref;
  JSObject* obj = m_Env->NewWrapper(*c, std::move(box));
  m_Env->handleCache[ref.Identity()] = obj;
  W(m_Value).setObject(*obj);
}

void ValueOut::WrapLateBound(const char* className, void* object) const {
  const EnvCore::ClassRoots* c = m_Env->ClassForName(className);
  if (c == nullptr || c->info->fromRaw == nullptr) {
    LogError(std::string(className) + " is not bound, passing null");
    W(m_Value).setNull();
    return;
  }
  std::unique_ptr<Box> box(c->info->fromRaw(object));
  // Engine objects go through WrapHandle after all, to reuse the cached wrapper and to get the
  // most derived bound class. The box made here serves only to learn the handle.
  if (auto* handle = dynamic_cast<HandleBox*>(box.get())) {
    WrapHandle(handle->ref.Get());
    return;
  }
  W(m_Value).setObject(*m_Env->NewWrapper(*c, std::move(box)));
}

void ValueOut::SetDelegate(const std::shared_ptr<DelegateTarget>& target) const {
  JSContext* cx = m_Env->cx;
  if (!target->native) {
    // A function belongs to the realm of its own environment, and its index means nothing in
    // another one's slots.
    if (target->link == nullptr || target->link->env != m_Env) {
      LogError(target->label + ": a callback of another script environment cannot cross");
      W(m_Value).setNull();
      return;
    }
    // A script callback returns as the very function it was made from, not as a wrapper around it.
    W(m_Value) = m_Env->values[target->index]->get();
    return;
  }
  JS::RootedObject fn(
      cx, NewMemberFunction(cx, NativeDelegateCall, target.get(), static_cast<unsigned>(target->arity), target->label));
  if (fn == nullptr) throw ScriptExceptionPending{};
  auto box = std::make_unique<DelegateBox>();
  box->target = target;
  JSObject* keep = JS_NewObjectWithGivenProto(cx, &kWrapperClass, nullptr);
  if (keep == nullptr) throw ScriptExceptionPending{};
  JS::SetReservedSlot(keep, 0, JS::PrivateValue(box.release()));
  // The function refers to the keeper object, whose box shares the target. When the function is
  // collected the keeper goes too, and its finaliser lets go of the C++ callback.
  js::SetFunctionNativeReserved(fn, 1, JS::ObjectValue(*keep));
  W(m_Value).setObject(*fn);
}

void ValueOut::SetArray(std::uint32_t length, void (*write)(std::uint32_t, const ValueOut&, void*),
                        void* context) const {
  JSContext* cx = m_Env->cx;
  JS::RootedObject array(cx, JS::NewArrayObject(cx, length));
  if (array == nullptr) throw ScriptExceptionPending{};
  JS::RootedValue element(cx);
  for (std::uint32_t i = 0; i < length; ++i) {
    // Reset for each element, so that one for which write stores nothing is undefined and not a
    // repeat of the one before.
    element.setUndefined();
    write(i, ValueOut(m_Env, element.address()), context);
    if (!JS_DefineElement(cx, array, i, element, JSPROP_ENUMERATE)) throw ScriptExceptionPending{};
  }
  W(m_Value).setObject(*array);
}

// ---------------------------------------------------------------------------------------------------
// Calls from C++ into script functions.

namespace detail {

namespace {
// Members are built in this order and destroyed in reverse: the realm is entered before the budget
// starts and the roots are made, and it is left last.
struct OutCallState {
  JSAutoRealm realm;
  Budgeted budget;
  JS::RootedValueArray<OutCall::kMaxArgs> args;
  JS::RootedValue rval;
  OutCallState(EnvCore* env, const char* where)
      : realm(env->cx, env->global), budget(env, where), args(env->cx), rval(env->cx) {}
};
}  // namespace

OutCall::OutCall(const DelegateTarget& target, int argc) : m_Target(&target), m_Argc(argc) {
  static_assert(sizeof(OutCallState) <= sizeof(m_Space), "OutCall's space is too small");
  EnvCore* env = target.link ? target.link->env : nullptr;
  if (env == nullptr) {
    LogError(target.label + ": script environment disposed");
    // m_Env is not set on this path, and the destructor then has nothing to undo.
    return;
  }
  m_Env = env;
  // These two counts keep the environment and the target in place if the function disposes of the
  // environment or drops the last reference to the callback while it runs.
  ++env->depth;
  ++target.running;
  new (m_Space) OutCallState(env, target.label.c_str());
}

OutCall::~OutCall() {
  if (m_Env == nullptr) return;
  // The order matters: the state leaves the realm and drops its roots while the context exists,
  // the target is deleted while its environment can still take back the slot, and the environment
  // goes last.
  reinterpret_cast<OutCallState*>(m_Space)->~OutCallState();
  if (--m_Target->running == 0 && m_Target->orphaned) delete m_Target;
  if (--m_Env->depth == 0) m_Env->AfterOutermost();
}

ValueOut OutCall::Arg(int i) {
  auto* state = reinterpret_cast<OutCallState*>(m_Space);
  return ValueOut(m_Env, &state->args.get().elements[i]);
}

bool OutCall::Invoke() {
  auto* state = reinterpret_cast<OutCallState*>(m_Space);
  JSContext* cx = m_Env->cx;
  // Passed as a handle straight into the rooted slot. The running count keeps the target, and so
  // the slot, until the call is over.
  JS::HandleValue fn = *m_Env->values[m_Target->index];
  const JS::HandleValueArray args = JS::HandleValueArray::subarray(state->args, 0, static_cast<std::size_t>(m_Argc));
  if (JS_CallFunctionValue(cx, nullptr, fn, args, &state->rval)) return true;
  // A script error stops at this boundary: it is logged under the callback's label and C++ only
  // learns that the call failed.
  ReportPending(cx, m_Target->label);
  return false;
}

ValueIn OutCall::Result() const {
  auto* state = reinterpret_cast<const OutCallState*>(m_Space);
  // The view points into this object's own space, so the result must be converted before the
  // OutCall is destroyed.
  return ValueIn(m_Env, state->rval.address(), m_Target->label.c_str());
}

void OutCall::LogConversionError(const char* what) const {
  // A failed conversion may have left an exception on the context. It is dropped, since nothing
  // would catch it here and it would surface in the next call into script.
  if (m_Env != nullptr && JS_IsExceptionPending(m_Env->cx)) JS_ClearPendingException(m_Env->cx);
  LogError("Script error in " + m_Target->label + ": TypeError: " + what);
}

void OutCall::LogPendingException() const { ReportPending(m_Env->cx, m_Target->label); }

}  // namespace detail

// ---------------------------------------------------------------------------------------------------
// ScriptEnv.

namespace {

int OpenDebugListener(int port) {
  const std::string prefix = "Script debugger cannot listen on 127.0.0.1:" + std::to_string(port) + ": ";
  if (port > 65535) throw std::runtime_error(prefix + "port out of range");
  // Non-blocking, so that DebuggerAttached can poll it from the host's loop without stopping the
  // program.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(prefix + std::strerror(errno));
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  // Bound to the loopback address, so only programs on the same machine can connect.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
    // Saved at once, because close may overwrite errno before the message is built.
    const int err = errno;
    ::close(fd);
    throw std::runtime_error(prefix + std::strerror(err));
  }
  return fd;
}

}  // namespace

ScriptEnv::ScriptEnv(std::shared_ptr<ILoader> loader, int debugPort, const BindingTable& bindings,
                     ScriptEnvOptions options)
    : m_DebugPort(debugPort) {
  // Opened first, so a port already in use is reported before an engine context exists. The
  // destructor does not run when a constructor throws, hence each later failure closes the socket
  // itself.
  if (debugPort >= 1) m_Listener = OpenDebugListener(debugPort);
  Engine::Init();
  if (!detail::EngineStarted()) {
    if (m_Listener >= 0) ::close(m_Listener);
    throw std::runtime_error("Script engine has been shut down");
  }
  auto core = std::make_unique<detail::EnvCore>();
  core->link->env = core.get();
  core->loader = std::move(loader);
  core->bindings = bindings;
  core->options = std::move(options);
  if (!core->options.consoleOut)
    core->options.consoleOut = [](std::string_view line) { std::cout << line << std::endl; };
  JSContext* cx = detail::AcquireContext();
  core->cx = cx;
  core->run = &detail::ThisThread().run;
  const double budget = core->options.runBudgetSeconds;
  // Budgets beyond a year are no budget; what is left fits the microsecond count.
  if (budget > 0 && budget < 3.2e7) {
    // 0.5 s becomes 500000. Anything shorter than a microsecond is raised to 1, as 0 would mean no
    // budget. One watchdog serves all environments of the thread.
    core->budgetMicros = std::max<std::int64_t>(1, static_cast<std::int64_t>(budget * 1e6));
    if (!core->run->watchdog) core->run->watchdog = std::make_unique<detail::Watchdog>(cx);
  }
  core->global.init(cx);

  JS::RealmOptions realmOptions;
  core->global = JS_NewGlobalObject(cx, &detail::kGlobalClass, nullptr, JS::FireOnNewGlobalHook, realmOptions);
  if (core->global == nullptr) {
    // The root has to be dropped before the context it belongs to, which the next line may
    // destroy.
    core->global.reset();
    detail::ReleaseContextIfUnused();
    if (m_Listener >= 0) ::close(m_Listener);
    throw std::runtime_error("Script engine: cannot create a global object");
  }
  detail::ThisThread().envs.push_back(core.get());
  ++detail::g_LiveEnvs;
  // Handed to the member before setup starts: natives and the Entry below use the core by raw
  // pointer, and it must outlive that Entry if setup throws.
  m_Core = std::move(core);

  detail::EnvCore* env = m_Core.get();
  detail::Entry entry(env);
  detail::Budgeted budgeted(env, "environment setup");
  // From here on natives called in this realm can find their environment.
  JS::SetRealmPrivate(js::GetContextRealm(cx), env);
  JS::RootedObject g(cx, env->global);
  bool ok = JS::InitRealmStandardClasses(cx);
  try {
    if (ok) env->Materialise();
  } catch (const detail::ScriptExceptionPending&) {
    ok = false;
  }
  JS::RootedObject console(cx, JS_NewPlainObject(cx));
  // The global require resolves from the root directory, so "./a" and "a" mean the same file here.
  JS::RootedObject require(cx, detail::NewRequire(cx, ""));
  ok = ok && console && require && JS_DefineProperty(cx, g, "console", console, 0) &&
       JS_DefineFunction(cx, console, "log", detail::ConsoleNative<0>, 0, JSPROP_ENUMERATE) &&
       JS_DefineFunction(cx, console, "info", detail::ConsoleNative<0>, 0, JSPROP_ENUMERATE) &&
       JS_DefineFunction(cx, console, "warn", detail::ConsoleNative<1>, 0, JSPROP_ENUMERATE) &&
       JS_DefineFunction(cx, console, "error", detail::ConsoleNative<2>, 0, JSPROP_ENUMERATE) &&
       JS_DefineFunction(cx, g, "setTimeout", detail::SetTimeoutNative, 2, 0) &&
       JS_DefineFunction(cx, g, "clearTimeout", detail::ClearTimeoutNative, 1, 0) &&
       JS_DefineProperty(cx, g, "require", require, 0);
  if (ok) {
    JS::CompileOptions opts(cx);
    opts.setFileAndLine("prelude", 1);
    const std::u16string prelude = detail::Utf8ToUtf16(detail::kPrelude);
    JS::SourceText<char16_t> src;
    JS::RootedValue installer(cx);
    ok = src.init(cx, prelude.data(), prelude.size(), JS::SourceOwnership::Borrowed) &&
         JS::Evaluate(cx, opts, src, &installer);
    JSFunction* report = ok ? JS_NewFunction(cx, detail::ReportJobErrorNative, 1, 0, "report") : nullptr;
    if (report != nullptr) {
      JS::RootedValueArray<2> args(cx);
      args[0].setObject(*g);
      args[1].setObject(*JS_GetFunctionObject(report));
      JS::RootedValue rval(cx);
      ok = JS::Call(cx, JS::UndefinedHandleValue, installer, args, &rval);
    } else {
      ok = false;
    }
  }
  if (!ok) {
    if (JS_IsExceptionPending(cx)) detail::ReportPending(cx, "environment setup");
    // The throw below unwinds the Entry, which sees this flag and disposes of the environment
    // before the core itself is freed.
    env->disposeRequested = true;
    if (m_Listener >= 0) ::close(m_Listener);
    throw std::runtime_error("Script engine: cannot set up the environment");
  }
}

ScriptEnv::~ScriptEnv() {
  if (m_Listener >= 0) ::close(m_Listener);
  if (!m_Core) return;
  if (m_Core->depth > 0) {
    // Script is running under us: the core finishes the dispose and frees itself afterwards.
    m_Core->disposeRequested = true;
    m_Core->deleteWhenIdle = true;
    m_Core.release();
    return;
  }
  if (!m_Core->disposed) m_Core->DisposeNow();
}

bool ScriptEnv::IsDisposed() const { return !m_Core || m_Core->disposed; }
double ScriptEnv::Clock() const { return m_Core ? m_Core->clock : 0; }
JSContext* ScriptEnv::Context() const { return m_Core && !m_Core->disposed ? m_Core->cx : nullptr; }
JSObject* ScriptEnv::Global() const { return m_Core && !m_Core->disposed ? m_Core->global.get() : nullptr; }

void ScriptEnv::Dispose() {
  if (!m_Core || m_Core->disposed) return;
  if (m_Core->depth > 0) {
    // Requested from inside a call, for example by a callback that script invoked: the work waits
    // until the outermost call has returned, and until then new evaluations and ticks do nothing.
    m_Core->disposeRequested = true;
    return;
  }
  m_Core->DisposeNow();
}

bool ScriptEnv::Eval(std::string_view code, std::string_view chunkName) {
  bool ok = false;
  // take runs only when the evaluation succeeded, so reaching it is the answer.
  EvalWith(code, chunkName, [&](const ValueIn&) { ok = true; });
  return ok;
}

void ScriptEnv::EvalWith(std::string_view code, std::string_view chunkName,
                         const std::function<void(const ValueIn&)>& take) {
  if (IsDisposed() || m_Core->disposeRequested) return;
  detail::EnvCore* env = m_Core.get();
  JSContext* cx = env->cx;
  detail::Entry entry(env);
  env->ReleasePending();
  env->lastError.clear();
  // Copied because the engine wants a zero-terminated name, which a string_view does not promise.
  const std::string name(chunkName);
  const std::u16string source = detail::Utf8ToUtf16(detail::SkipBom(code));
  {
    detail::Budgeted budget(env, name.c_str());
    JS::CompileOptions options(cx);
    options.setFileAndLine(name.c_str(), 1);
    JS::SourceText<char16_t> src;
    JS::RootedValue result(cx);
    if (src.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed) &&
        JS::Evaluate(cx, options, src, &result)) {
      try {
        // The result is rooted only within this block, so take has to convert what it needs before
        // it returns.
        take(ValueIn(env, result.address(), name.c_str()));
      } catch (const detail::ScriptExceptionPending&) {
        env->lastError = detail::ReportPending(cx, name);
      }
    } else {
      env->lastError = detail::ReportPending(cx, name);
    }
  }
  // Runs after the block above has ended its budget, and also when the script failed, since it may
  // have queued jobs before it threw.
  env->RunJobs();
}

const std::string& ScriptEnv::LastError() const {
  static const std::string kNone;
  return m_Core ? m_Core->lastError : kNone;
}

void ScriptEnv::Tick(double realDelta) {
  if (IsDisposed() || m_Core->disposeRequested) return;
  detail::EnvCore* env = m_Core.get();
  detail::Entry entry(env);
  // Negative and zero steps leave the clock alone, so it never runs backwards and timers keep
  // their order.
  if (realDelta > 0) env->clock += realDelta;
  env->ReleasePending();
  env->RunDueTimers();
  // A timer may have asked for disposal; the remaining steps are then skipped, and the Entry's
  // destructor finishes the job.
  if (env->disposeRequested) return;
  env->RunJobs();
  // Comes after the jobs, so a rejection that a job of the same tick handles is not logged.
  env->ReportRejections();
  env->DropDeadHandles();
  JS_MaybeGC(env->cx);
}

bool ScriptEnv::DebuggerAttached() {
  // With no debug port there is nobody to wait for, so the answer is true at once. Once a client
  // has connected it also stays true.
  if (m_DebugPort < 1 || m_Attached) return true;
  if (m_Listener < 0) return false;
  const int client = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  // Covers the usual case of nobody waiting yet, which the non-blocking accept reports as an
  // error. The caller simply asks again.
  if (client < 0) return false;
  ::close(client);
  ::close(m_Listener);
  m_Listener = -1;
  m_Attached = true;
  return true;
}

void ScriptEnv::RegisterDelegateShape(std::string text) { m_Shapes.push_back(std::move(text)); }

}  // namespace script
