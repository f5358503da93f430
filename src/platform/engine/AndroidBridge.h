#pragma once
// The bridge to Android classes, standing in for the device: every call is recorded by name, answers
// are what a test sets, and "android.os.Process".killProcess ends the run through Application::Quit.
#include <cstdint>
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

using AndroidValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, AndroidJavaObject>;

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

  // Test side.
  static void SetAnswer(std::string target, std::string method, AndroidValue answer);
  static void SetFailure(std::string target, std::string method, std::string message);
  static std::vector<AndroidCall> Calls();
  static std::vector<std::string> CallTexts();
  // Forgets calls, answers and failures.
  static void Reset();
};

}  // namespace engine
