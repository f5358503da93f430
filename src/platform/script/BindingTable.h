#pragma once
// What the layers bind: classes with their members and enumerations, by script name. Each new
// environment materialises the whole table under its global object `host`.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/script/Value.h"

namespace engine {
struct TypeInfo;
}

namespace script {

// How a class's objects cross: shared with identity, copied at each crossing, or as weak engine handles.
enum class Kind { ByRef, ByValue, Handle };
inline constexpr Kind ByRef = Kind::ByRef;
inline constexpr Kind ByValue = Kind::ByValue;
inline constexpr Kind Handle = Kind::Handle;

namespace detail {

using Invoker = void (*)(CallFrame& frame, const void* data);
using Checker = bool (*)(const CallFrame& frame);

struct Overload {
  int minArgs = 0;
  int maxArgs = 0;
  Checker check = nullptr;
  Invoker invoke = nullptr;
  std::shared_ptr<const void> data;
};

struct Member {
  std::string name;
  std::string scriptName;  // "HuntGame.TSBridge.GetFightVal": the stack of a C++ exception
  std::string label;       // "TSBridge.GetFightVal": what callbacks that came in through it are called
  std::vector<Overload> overloads;
};

struct Accessor {
  Member get;
  std::optional<Member> set;
};

struct ClassInfo {
  std::string name;       // "HuntGame.TSBridge"; no dot for classes without a namespace
  std::string shortName;  // "TSBridge"
  Kind kind = Kind::ByRef;
  int typeKey = -1;
  int baseTypeKey = -1;
  void* (*toBase)(void*) = nullptr;
  const engine::TypeInfo* engineType = nullptr;  // handles
  Member ctor;
  std::vector<Member> methods;
  std::vector<Member> functions;
  std::vector<std::pair<std::string, Accessor>> properties;
  std::vector<std::pair<std::string, Accessor>> staticProperties;
  // Values: a new box holding a copy of *value.
  Box* (*copyValue)(const void* value) = nullptr;
  // Classes reached by name only: raw pointer to and from a box.
  Box* (*fromRaw)(void* object) = nullptr;
  void* (*toRaw)(const Box& box) = nullptr;

  Member& MemberNamed(std::vector<Member>& list, const std::string& member);
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, double>> values;
};

}  // namespace detail

class BindingTable {
 public:
  // A second registration of a name, or of a C++ type, returns the existing class.
  detail::ClassInfo& AddClass(std::string name, Kind kind, int typeKey);
  detail::EnumInfo& AddEnum(std::string name);

  const detail::ClassInfo* FindClass(std::string_view name) const;
  const detail::ClassInfo* FindClass(int typeKey) const;
  const std::deque<detail::ClassInfo>& classes() const { return m_Classes; }
  const std::deque<detail::EnumInfo>& enums() const { return m_Enums; }

 private:
  std::deque<detail::ClassInfo> m_Classes;
  std::deque<detail::EnumInfo> m_Enums;
};

}  // namespace script
