#pragma once
// The bridge to Android classes, standing in for the device: every call is recorded by name, answers
// are what a test sets, and "android.os.Process".killProcess ends the run through Application::Quit.
// Proxies passed as arguments are kept, so a test can call them back as Java would.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class AndroidJavaObject;

// An error the Java side raised; the call's caller gets it.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object on the Java side, known by a name the bridge gives it ("currentActivity",
// "currentActivity.getPackageManager", ...), or by the name an answer gave.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(std::string id) : m_Id(std::move(id)) {}
  const std::string& id() const { return m_Id; }
  bool IsNull() const { return m_Id.empty(); }
  friend bool operator==(const AndroidJavaObject&, const AndroidJavaObject&) = default;

 private:
  std::string m_Id;
};

class AndroidJavaProxy;

using AndroidValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, AndroidJavaObject,
                                  std::shared_ptr<AndroidJavaProxy>>;

// A program object implementing a Java interface, handed to Java as an argument. Java calls its methods
// by name, on threads of its own: Invoke must be safe from any thread.
class AndroidJavaProxy {
 public:
  explicit AndroidJavaProxy(std::string javaInterface) : m_Interface(std::move(javaInterface)) {}
  virtual ~AndroidJavaProxy() = default;
  AndroidJavaProxy(const AndroidJavaProxy&) = delete;
  AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

  const std::string& javaInterface() const { return m_Interface; }
  // A method the proxy does not implement throws AndroidJavaException, as Java's proxy would.
  virtual AndroidValue Invoke(const std::string& methodName, const std::vector<AndroidValue>& args);

 private:
  std::string m_Interface;
};

struct AndroidCall {
  std::string target;  // object id or class name
  std::string method;
  std::vector<AndroidValue> args;
  bool isStatic = false;
  // target.method(args) with texts quoted and objects by id, e.g. currentActivity.setFlags(268468224).
  std::string ToString() const;
};

class AndroidBridge {
 public:
  // The activity the player runs in.
  static AndroidJavaObject CurrentActivity();

  // Answers what the test set for (target, method); otherwise nothing, or for CallObject a new object
  // named target + "." + method.
  static AndroidValue Call(const AndroidJavaObject& target, std::string_view method, std::vector<AndroidValue> args = {});
  static AndroidJavaObject CallObject(const AndroidJavaObject& target, std::string_view method,
                                      std::vector<AndroidValue> args = {});
  static AndroidValue CallStatic(std::string_view className, std::string_view method, std::vector<AndroidValue> args = {});
  // The game's own Java classes: a handle named after the class once the test side declared it, else null.
  static AndroidJavaObject FindClass(std::string_view className);

  // Test side.
  static void SetAnswer(std::string target, std::string method, AndroidValue answer);
  static void SetFailure(std::string target, std::string method, std::string message);
  static void DeclareClass(std::string className);
  static std::vector<AndroidCall> Calls();
  static std::vector<std::string> CallTexts();
  // The proxies passed in calls, in order; with a name, only those of that interface.
  static std::vector<std::shared_ptr<AndroidJavaProxy>> ProxiesPassed(std::string_view javaInterface = {});
  // Forgets calls, answers, failures and declared classes.
  static void Reset();
};

}  // namespace engine
