/*
 * Defines how the C++ type of a task member selects its JSON codec, and the registration interface
 * that builds field tables from member pointers. ParseValue checks the JSON once and yields a
 * Setter; running that Setter with a BuildContext writes the value into an object and looks up
 * variables and tasks by name or id. TypeText and ValueText follow the same choice of types to
 * describe a field and print its value, so a new field type needs a branch in all three.
 * RecordBuilder and TaskRegistration wrap these templates in functions of one signature, which
 * lets members of different types share a table. Variables must be declared in the ParseContext
 * before the fields that bind to them are parsed.
 */
#pragma once
// Task creation by type name, with a field table per task class that tree assets fill.
//
//   bt::TaskFactory::Register<Wait, bt::Action>("Wait").Field("Seconds", &Wait::Seconds);
//
// The codec of a field follows the member's type: bool, int (32-bit), float, string, enums with
// EnumNames<E>, vectors, quaternions, colours, Shared<T>, lists, task pointers, TreeRef, AssetRef, Curve,
// NamedVariable and records with RecordFields<R>. A class inherits the fields of its registered base.
// Registration is explicit (no self-registering statics: static-library linking would drop them).
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Color.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace bt {

using json = nlohmann::json;

// Collects what a parse finds wrong, by JSON pointer.
class ParseContext {
 public:
  struct Issue {
    std::string pointer;
    std::string reason;
  };
  // The type_index is what a binding is compared by; the name serves the error message.
  struct Declared {
    std::string typeName;
    std::type_index type;
  };
  // A reference to another task is only an id while its field is parsed, so the check of its class
  // is recorded here for later. accepts works on any instance of the target's class, such as its
  // probe.
  struct TaskRequirement {
    int id;
    std::string pointer;
    std::type_index wanted;
    std::function<bool(const Task&)> accepts;
  };

  // Recording an error does not stop anything by itself; the codec that reports it also returns an
  // empty optional.
  void Error(std::string pointer, std::string reason) { errors.push_back({std::move(pointer), std::move(reason)}); }
  // Used where the parse carries on and still gives a result, such as an unknown record field.
  void Warning(std::string pointer, std::string reason) {
    warnings.push_back({std::move(pointer), std::move(reason)});
  }
  void Declare(const std::string& name, std::string typeName, std::type_index type);
  const Declared* Variable(const std::string& name) const;
  // The lambda keeps T in its body, so requirements for different classes fit one vector.
  // dynamic_cast also accepts subclasses of T.
  template <class T>
  void RequireTask(int id, std::string pointer) {
    requirements.push_back({id, std::move(pointer), typeid(T),
                            [](const Task& t) { return dynamic_cast<const T*>(&t) != nullptr; }});
  }

  std::vector<Issue> errors;
  std::vector<Issue> warnings;
  std::vector<TaskRequirement> requirements;

 private:
  std::vector<std::pair<std::string, Declared>> m_Variables;
};

// What a decoded value needs when it is applied to a new task: the tree's variables and tasks.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  // The result is cast to Variable<T> without a check at run time, so an implementation must
  // return a variable of the type that was declared under this name.
  virtual std::shared_ptr<SharedVariable> Variable(const std::string& name) const = 0;
  // Null is a usable answer: the caller passes the result through dynamic_cast, which turns null
  // into null.
  virtual Task* TaskById(int id) const = 0;
};

// "a" + "/" + token, with the token escaped as JSON pointers require.
std::string PointerAppend(const std::string& base, std::string_view token);
// The index is written as plain digits, which need no escaping: "/tasks" and 2 give "/tasks/2".
std::string PointerAppend(const std::string& base, std::size_t index);

// A decoded value waiting for its target. It may be run on many objects, so it must not use up
// what it has captured.
template <class M>
using Setter = std::function<void(M&, BuildContext&)>;

// Specialise with `static constexpr std::pair<std::string_view, E> values[] = {{"Name", E::Name}, ...};`.
template <class E>
struct EnumNames;
// EnumNames is only declared for the general case, so an enum without a specialisation makes this
// false instead of failing to compile.
template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires { EnumNames<E>::values; };

// Declared early because RecordFields and the concept below name it before its definition.
template <class R>
class RecordBuilder;
// Specialise with `static void Describe(RecordBuilder<R>& r) { r.Field("Type", &R::Type); ... }`.
template <class R>
struct RecordFields;
// Tests only that Describe can be called with a builder. Like EnumNames, the general RecordFields
// has no definition, so other types give false.
template <class R>
concept HasRecordFields = requires(RecordBuilder<R>& b) { RecordFields<R>::Describe(b); };

// Declared ahead of its definition because RecordBuilder calls it, and lists and records call it
// again for their parts. An empty result means that at least one error has been recorded in ctx.
template <class M>
std::optional<Setter<M>> ParseValue(const json& j, ParseContext& ctx, const std::string& pointer);
// How the task reference names a field's type ("int", "shared Float", "list of task Interrupt", ...).
template <class M>
std::string TypeText();
// A value as a tree asset writes it, in JSON.
template <class M>
std::string ValueText(const M& value);

// The field table of a plain struct, as TaskTypeEntry is for a task. Fields stay in the order in
// which they were added, and that order shows in TypeText and ValueText.
template <class R>
class RecordBuilder {
 public:
  using Parse = std::function<std::optional<Setter<R>>(const json&, ParseContext&, const std::string&)>;
  // type is a function and not a finished string, because it may ask the task and variable
  // registries for names. These are then read when the text is wanted, not when the field is
  // added.
  struct Entry {
    std::string name;
    Parse parse;
    std::function<std::string()> type;             // for the task reference
    std::function<std::string(const R&)> value;    // the field's value as an asset writes it
  };

  // C is deduced apart from R because a pointer to an inherited member has the base's type:
  // &Derived::x is an M Base::* if Base declares x.
  template <class M, class C>
    requires std::is_base_of_v<C, R>
  RecordBuilder& Field(std::string name, M C::*member) {
    m_Fields.push_back({std::move(name), [member](const json& j, ParseContext& ctx, const std::string& ptr)
                                             -> std::optional<Setter<R>> {
                          // Parses the member by its own type, then wraps the Setter<M> into a
                          // Setter<R> that picks the member out of the record.
                          auto set = ParseValue<M>(j, ctx, ptr);
                          if (!set) return std::nullopt;
                          return Setter<R>([member, set = std::move(*set)](R& r, BuildContext& b) { set(r.*member, b); });
                        },
                        [] { return TypeText<M>(); }, [member](const R& r) { return ValueText<M>(r.*member); }});
    return *this;
  }
  const std::vector<Entry>& Fields() const { return m_Fields; }

 private:
  std::vector<Entry> m_Fields;
};

namespace detail {

// These traits are false in general and true for one template each. They let the if constexpr
// chains below recognise Shared<int> or std::vector<float> whatever the argument is.
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// Reports and returns in one step, so a codec can leave with a single return statement. M cannot
// be deduced from the arguments and has to be written out.
template <class M>
std::optional<Setter<M>> Fail(ParseContext& ctx, const std::string& pointer, std::string reason) {
  ctx.Error(pointer, std::move(reason));
  return std::nullopt;
}

// Copies the value on each run instead of moving it out, so the same setter gives every target the
// same value.
template <class M>
Setter<M> Assign(M value) {
  return [value = std::move(value)](M& m, BuildContext&) { m = value; };
}

bool ReadFloats(const json& j, float* out, std::size_t n);
std::optional<int> ReadInt32(const json& j);
std::optional<std::shared_ptr<SharedVariable>> ParseVariableValue(const VariableType& type, const json& value,
                                                                   ParseContext& ctx, const std::string& pointer);
// {"var": name} checked against the declarations; the empty optional on error.
std::optional<std::string> ParseBinding(const json& j, std::type_index wanted, ParseContext& ctx,
                                        const std::string& pointer);
std::optional<Setter<NamedVariable>> ParseNamedVariable(const json& j, ParseContext& ctx, const std::string& pointer);
std::optional<Setter<Curve>> ParseCurve(const json& j, ParseContext& ctx, const std::string& pointer);

// Shortest text that reads back as the same number.
std::string NumberText(float v);
std::string NumberText(double v);
std::string StringText(const std::string& v);
std::string FloatsText(const float* v, std::size_t n);
// A C++ class name as written in code ("HuntSim::TSAction").
std::string ClassName(std::type_index type);
// The registered name of a task class, else its class name.
std::string TaskClassName(std::type_index type);
// A C++ class name as people read it, without namespaces ("ObjectParam").
std::string ShortClassName(std::type_index type);
std::string SharedTypeText(std::type_index valueType);
std::string SharedValueText(const SharedVariable& variable);

}  // namespace detail

// The first matching branch is compiled and the others are discarded, so a type that fits several
// tests is handled by the earliest. Type comparisons are exact: an unsigned or 64-bit integer
// member matches no number branch and ends at the static_assert.
template <class M>
std::optional<Setter<M>> ParseValue(const json& j, ParseContext& ctx, const std::string& pointer) {
  using detail::Assign;
  using detail::Fail;
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return Fail<M>(ctx, pointer, "expected true or false");
    return Assign<M>(j.get<bool>());
  } else if constexpr (std::is_same_v<M, int>) {
    const auto v = detail::ReadInt32(j);
    if (!v) return Fail<M>(ctx, pointer, "expected a 32-bit integer");
    return Assign<M>(*v);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return Fail<M>(ctx, pointer, "expected a number");
    // A float is range-checked as a double first, so a number such as 1e300 is reported and not
    // narrowed. Other floating-point types take the number as it is.
    if constexpr (std::is_same_v<M, float>) {
      if (!engine::JsonReader::FitsFloat(j.get<double>()))
        return Fail<M>(ctx, pointer, engine::JsonReader::Excerpt(j) + " does not fit a float");
      return Assign<M>(engine::JsonReader::ToFloat(j.get<double>()));
    }
    return Assign<M>(j.get<M>());
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return Fail<M>(ctx, pointer, "expected a string");
    return Assign<M>(j.get<std::string>());
  } else if constexpr (HasEnumNames<M>) {
    if (!j.is_string()) return Fail<M>(ctx, pointer, "expected an enum name");
    const std::string name = j.get<std::string>();
    // Names are compared exactly, including case.
    for (const auto& [n, v] : EnumNames<M>::values)
      if (n == name) return Assign<M>(v);
    return Fail<M>(ctx, pointer, "unknown enum name \"" + name + "\"");
  } else if constexpr (std::is_same_v<M, engine::Vector2>) {
    float f[2];
    if (!detail::ReadFloats(j, f, 2)) return Fail<M>(ctx, pointer, "expected [x, y]");
    return Assign<M>(engine::Vector2(f[0], f[1]));
  } else if constexpr (std::is_same_v<M, engine::Vector3>) {
    float f[3];
    if (!detail::ReadFloats(j, f, 3)) return Fail<M>(ctx, pointer, "expected [x, y, z]");
    return Assign<M>(engine::Vector3(f[0], f[1], f[2]));
  } else if constexpr (std::is_same_v<M, engine::Quaternion>) {
    float f[4];
    if (!detail::ReadFloats(j, f, 4)) return Fail<M>(ctx, pointer, "expected [x, y, z, w]");
    return Assign<M>(engine::Quaternion(f[0], f[1], f[2], f[3]));
  } else if constexpr (std::is_same_v<M, engine::Color>) {
    float f[4];
    if (!detail::ReadFloats(j, f, 4)) return Fail<M>(ctx, pointer, "expected [r, g, b, a]");
    return Assign<M>(engine::Color(f[0], f[1], f[2], f[3]));
  } else if constexpr (std::is_same_v<M, engine::Color32>) {
    std::uint8_t c[4];
    bool ok = j.is_array() && j.size() == 4;
    // ok stands in the loop condition, so elements are read only after the array and its length
    // have been checked, and the loop ends at the first bad one. [255, 128, 0, 256] fails at the
    // last element, and c is not used then.
    for (std::size_t i = 0; ok && i < 4; ++i) {
      const auto v = detail::ReadInt32(j[i]);
      ok = v && *v >= 0 && *v <= 255;
      if (ok) c[i] = static_cast<std::uint8_t>(*v);
    }
    if (!ok) return Fail<M>(ctx, pointer, "expected [r, g, b, a] of 0..255");
    return Assign<M>(engine::Color32(c[0], c[1], c[2], c[3]));
  } else if constexpr (detail::IsRef<M>::value) {
    // Such a field cannot name an object in an asset; null gives it an empty reference.
    if (!j.is_null()) return Fail<M>(ctx, pointer, "an object field takes only null");
    return Assign<M>(M());
  } else if constexpr (detail::IsShared<M>::value) {
    using T = typename M::ValueType;
    // Exactly one key is required, so an object with both "var" and "value" matches neither form
    // and is reported.
    if (j.is_object() && j.size() == 1 && j.contains("var")) {
      auto name = detail::ParseBinding(j, typeid(T), ctx, pointer);
      if (!name) return std::nullopt;
      // The task shares the tree's own variable here, so a change made through one binding is seen
      // by the others. The static cast is sound because ParseBinding has compared the declared
      // type with T.
      return Setter<M>([name = std::move(*name)](M& m, BuildContext& b) {
        m = M(std::static_pointer_cast<Variable<T>>(b.Variable(name)));
      });
    }
    if (j.is_object() && j.size() == 1 && j.contains("value")) {
      const VariableType* type = VariableTypes::Of<T>();
      if (type == nullptr) return Fail<M>(ctx, pointer, "the field's variable type is not registered");
      // The value is parsed once into a prototype, so mistakes in it surface at parse time and not
      // during a build.
      auto proto = detail::ParseVariableValue(*type, j["value"], ctx, PointerAppend(pointer, "value"));
      if (!proto) return std::nullopt;
      // Each run clones the prototype, so tasks built from one asset do not share the value, in
      // contrast to the bound form above.
      return Setter<M>([proto = std::move(*proto)](M& m, BuildContext&) {
        m = M(std::static_pointer_cast<Variable<T>>(proto->Clone()));
      });
    }
    return Fail<M>(ctx, pointer, "expected {\"var\": name} or {\"value\": v}");
  } else if constexpr (detail::IsList<M>::value) {
    using E = typename M::value_type;
    if (!j.is_array()) return Fail<M>(ctx, pointer, "expected a list");
    // A bad item does not end the loop, so one parse reports them all. For a list of int, [1, "x",
    // "y"] records errors at index 1 and index 2 and then returns empty.
    std::vector<Setter<E>> items;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto item = ParseValue<E>(j[i], ctx, PointerAppend(pointer, i));
      if (item) {
        items.push_back(std::move(*item));
      } else {
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    // Clearing before the resize gives fresh elements. Without it a record in the list would keep
    // old values in the members its JSON does not mention.
    return Setter<M>([items = std::move(items)](M& m, BuildContext& b) {
      m.clear();
      m.resize(items.size());
      for (std::size_t i = 0; i < items.size(); ++i) items[i](m[i], b);
    });
  } else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<Task, std::remove_pointer_t<M>>) {
    using T = std::remove_pointer_t<M>;
    if (j.is_null()) return Assign<M>(nullptr);
    if (!j.is_object() || j.size() != 1 || !j.contains("task")) return Fail<M>(ctx, pointer, "expected {\"task\": id}");
    const auto id = detail::ReadInt32(j["task"]);
    if (!id) return Fail<M>(ctx, PointerAppend(pointer, "task"), "expected a task id");
    // The task with this id may not have been read yet, so only the demand for class T is
    // recorded.
    ctx.RequireTask<T>(*id, pointer);
    // A null pointer results when the id leads to no task or to one that is not a T.
    return Setter<M>([id = *id](M& m, BuildContext& b) { m = dynamic_cast<T*>(b.TaskById(id)); });
  } else if constexpr (std::is_same_v<M, TreeRef>) {
    if (j.is_null()) return Assign<M>(TreeRef());
    if (!j.is_object() || j.size() != 1 || !j.contains("tree") || !j["tree"].is_string())
      return Fail<M>(ctx, pointer, "expected {\"tree\": name}");
    return Assign<M>(TreeRef(j["tree"].get<std::string>()));
  } else if constexpr (std::is_same_v<M, AssetRef>) {
    if (j.is_null()) return Assign<M>(AssetRef());
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
      return Fail<M>(ctx, pointer, "expected {\"asset\": path}");
    return Assign<M>(AssetRef{j["asset"].get<std::string>()});
  } else if constexpr (std::is_same_v<M, Curve>) {
    return detail::ParseCurve(j, ctx, pointer);
  } else if constexpr (std::is_same_v<M, NamedVariable>) {
    return detail::ParseNamedVariable(j, ctx, pointer);
  } else if constexpr (HasRecordFields<M>) {
    // Built on the first parse of this record type and then reused, since the fields depend on M
    // alone.
    static const RecordBuilder<M> table = [] {
      RecordBuilder<M> b;
      RecordFields<M>::Describe(b);
      return b;
    }();
    if (!j.is_object()) return Fail<M>(ctx, pointer, "expected an object");
    std::vector<Setter<M>> parts;
    bool ok = true;
    // Goes through the keys present in the JSON, not through the table. A member the asset leaves
    // out gets no setter and keeps its value from the target object.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string ptr = PointerAppend(pointer, it.key());
      const typename RecordBuilder<M>::Entry* entry = nullptr;
      // The loop has no break, so of two fields with one name the last one added is used.
      for (const auto& e : table.Fields())
        if (e.name == it.key()) entry = &e;
      // An unknown key is only warned about and leaves ok as it is, so the rest of the record
      // still counts.
      if (entry == nullptr) {
        ctx.Warning(ptr, "unknown field \"" + it.key() + "\" of " + detail::ShortClassName(typeid(M)) + ", skipped");
        continue;
      }
      auto part = entry->parse(it.value(), ctx, ptr);
      if (part) {
        parts.push_back(std::move(*part));
      } else {
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    // The setters run in the order in which the keys were visited, each touching only its own
    // member.
    return Setter<M>([parts = std::move(parts)](M& m, BuildContext& b) {
      for (const auto& part : parts) part(m, b);
    });
  } else {
    // The condition depends on M, so it fails only when this branch is compiled for a type, not
    // whenever the header is read.
    static_assert(sizeof(M) == 0, "no tree-asset codec for this field type");
  }
}

// Tests types in the same order as ParseValue, so the text describes the codec that would read the
// field.
template <class M>
std::string TypeText() {
  if constexpr (std::is_same_v<M, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<M, int>) {
    return "int";
  } else if constexpr (std::is_same_v<M, float>) {
    // float is tested before the general floating-point case, which can then answer "double" for
    // what is left.
    return "float";
  } else if constexpr (std::is_floating_point_v<M>) {
    return "double";
  } else if constexpr (std::is_same_v<M, std::string>) {
    return "string";
  } else if constexpr (HasEnumNames<M>) {
    // Joins the names in table order: AbortType gives "enum None|Self|LowerPriority|Both".
    std::string out = "enum ";
    bool first = true;
    for (const auto& [n, v] : EnumNames<M>::values) {
      if (!first) out += '|';
      out += n;
      first = false;
    }
    return out;
  } else if constexpr (std::is_same_v<M, engine::Vector2>) {
    return "Vector2 [x, y]";
  } else if constexpr (std::is_same_v<M, engine::Vector3>) {
    return "Vector3 [x, y, z]";
  } else if constexpr (std::is_same_v<M, engine::Quaternion>) {
    return "Quaternion [x, y, z, w]";
  } else if constexpr (std::is_same_v<M, engine::Color>) {
    return "Color [r, g, b, a]";
  } else if constexpr (std::is_same_v<M, engine::Color32>) {
    return "Color32 [r, g, b, a] of 0..255";
  } else if constexpr (detail::IsRef<M>::value) {
    return "object (only null)";
  } else if constexpr (detail::IsShared<M>::value) {
    return detail::SharedTypeText(typeid(typename M::ValueType));
  } else if constexpr (detail::IsList<M>::value) {
    // Nests through recursion: a vector of vectors of int reads "list of list of int".
    return "list of " + TypeText<typename M::value_type>();
  } else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<Task, std::remove_pointer_t<M>>) {
    return "task " + detail::TaskClassName(typeid(std::remove_pointer_t<M>));
  } else if constexpr (std::is_same_v<M, TreeRef>) {
    return "tree";
  } else if constexpr (std::is_same_v<M, AssetRef>) {
    return "asset";
  } else if constexpr (std::is_same_v<M, Curve>) {
    return "curve";
  } else if constexpr (std::is_same_v<M, NamedVariable>) {
    return "named variable";
  } else if constexpr (HasRecordFields<M>) {
    // A record with an int Count and a string Label, named Item, reads "record Item {Count: int,
    // Label: string}".
    RecordBuilder<M> b;
    RecordFields<M>::Describe(b);
    std::string out = "record " + detail::ShortClassName(typeid(M)) + " {";
    for (std::size_t i = 0; i < b.Fields().size(); ++i) {
      if (i > 0) out += ", ";
      out += b.Fields()[i].name + ": " + b.Fields()[i].type();
    }
    return out + "}";
  } else {
    static_assert(sizeof(M) == 0, "no tree-asset codec for this field type");
  }
}

// Writes the JSON shapes that ParseValue takes, and is used to show defaults. Strings go through
// StringText, so quotes and control characters inside them are escaped.
template <class M>
std::string ValueText(const M& value) {
  if constexpr (std::is_same_v<M, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<M, int>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<M>) {
    return detail::NumberText(value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    return detail::StringText(value);
  } else if constexpr (HasEnumNames<M>) {
    // With two names for one value the first in the table is written. A value without a name is
    // shown as its number.
    for (const auto& [n, v] : EnumNames<M>::values)
      if (v == value) return detail::StringText(std::string(n));
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_same_v<M, engine::Vector2>) {
    const float f[] = {value.x, value.y};
    return detail::FloatsText(f, 2);
  } else if constexpr (std::is_same_v<M, engine::Vector3>) {
    const float f[] = {value.x, value.y, value.z};
    return detail::FloatsText(f, 3);
  } else if constexpr (std::is_same_v<M, engine::Quaternion>) {
    const float f[] = {value.x, value.y, value.z, value.w};
    return detail::FloatsText(f, 4);
  } else if constexpr (std::is_same_v<M, engine::Color>) {
    const float f[] = {value.r, value.g, value.b, value.a};
    return detail::FloatsText(f, 4);
  } else if constexpr (std::is_same_v<M, engine::Color32>) {
    return "[" + std::to_string(value.r) + ", " + std::to_string(value.g) + ", " + std::to_string(value.b) + ", " +
           std::to_string(value.a) + "]";
  } else if constexpr (detail::IsRef<M>::value) {
    return "null";
  } else if constexpr (detail::IsShared<M>::value) {
    // Writes the current value even when the variable is bound to one of the tree's; the binding's
    // name does not appear.
    return "{\"value\": " + detail::SharedValueText(value.variable()) + "}";
  } else if constexpr (detail::IsList<M>::value) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i > 0 ? ", " : "") + ValueText(value[i]);
    return out + "]";
  } else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<Task, std::remove_pointer_t<M>>) {
    // The condition covers both tests before the choice is made, so Id() is never called on null.
    // A task with a negative id is written as null.
    return value != nullptr && value->Id() >= 0 ? "{\"task\": " + std::to_string(value->Id()) + "}" : "null";
  } else if constexpr (std::is_same_v<M, TreeRef>) {
    return value.Name().empty() ? "null" : "{\"tree\": " + detail::StringText(value.Name()) + "}";
  } else if constexpr (std::is_same_v<M, AssetRef>) {
    return value.path.empty() ? "null" : "{\"asset\": " + detail::StringText(value.path) + "}";
  } else if constexpr (std::is_same_v<M, Curve>) {
    // One key with time 0, value 1 and flat tangents gives {"keys": [[0, 1, 0, 0]]}.
    std::string out = "{\"keys\": [";
    for (std::size_t i = 0; i < value.keys.size(); ++i) {
      const Curve::Key& k = value.keys[i];
      const float f[] = {k.time, k.value, k.inTangent, k.outTangent};
      out += (i > 0 ? ", " : "") + detail::FloatsText(f, 4);
    }
    return out + "]}";
  } else if constexpr (std::is_same_v<M, NamedVariable>) {
    std::string out = "{\"name\": " + detail::StringText(value.name);
    // Without a variable only the name is written, and "type" is left out when the variable's type
    // is not registered.
    if (value.variable) {
      const VariableType* type = VariableTypes::Find(value.variable->ValueType());
      if (type != nullptr) out += ", \"type\": " + detail::StringText(type->name);
      out += ", \"value\": " + detail::SharedValueText(*value.variable);
    }
    return out + "}";
  } else if constexpr (HasRecordFields<M>) {
    // Unlike parsing, this goes through the whole table, so each field is written whether or not
    // an asset ever set it.
    RecordBuilder<M> b;
    RecordFields<M>::Describe(b);
    std::string out = "{";
    for (std::size_t i = 0; i < b.Fields().size(); ++i)
      out += (i > 0 ? ", " : "") + detail::StringText(b.Fields()[i].name) + ": " + b.Fields()[i].value(value);
    return out + "}";
  } else {
    static_assert(sizeof(M) == 0, "no tree-asset codec for this field type");
  }
}

enum class TaskKind { Action, Conditional, Composite, Decorator };

// What is known about one task class: how to make it, how much memory it takes and which fields
// assets can fill. The private members are set by TaskFactory and the registration adds the
// fields; for others the entry is read-only through const pointers.
class TaskTypeEntry {
 public:
  using FieldParse = std::function<std::optional<TaskSetter>(const json&, ParseContext&, const std::string&)>;
  // The functions take a plain Task, so the fields of all classes fit one type. Each casts to the
  // class that registered the field, so it may be run only on that class or one derived from it.
  struct FieldSpec {
    std::string name;
    FieldParse parse;
    std::function<std::string()> type;                 // for the task reference
    std::function<std::string(const Task&)> value;     // the field's value on a task, as an asset writes it
  };

  const std::string& Name() const { return m_Name; }
  std::type_index Type() const { return m_Type; }
  const TaskTypeEntry* Base() const { return m_Base; }
  TaskKind Kind() const { return m_Kind; }
  // Having no create function is what makes an entry abstract. Refused registrations look the same
  // from outside.
  bool IsAbstract() const { return !m_Create; }
  // Own fields first, then the base's.
  const FieldSpec* FindField(std::string_view name) const;
  // Every field a task of this type takes, in FindField's order.
  std::vector<const FieldSpec*> AllFields() const;
  // Gives null for an abstract entry, while Construct has no such check.
  std::unique_ptr<Task> Create() const { return m_Create ? m_Create() : nullptr; }
  // Builds an instance in caller-owned memory of Size() bytes aligned to Align().
  Task* Construct(void* at) const { return m_Construct(at); }
  std::size_t Size() const { return m_Size; }
  std::size_t Align() const { return m_Align; }
  // The Task::kCalls… bits of the hooks this type overrides.
  std::uint8_t Hooks() const { return m_Hooks; }
  // One spare instance per type, for class checks at parse time.
  const Task* Probe() const;
  // Adding a field may move the vector, so pointers obtained from FindField or AllFields should
  // not be kept across it.
  void AddField(FieldSpec field);

 private:
  friend class TaskFactory;
  std::string m_Name;
  // std::type_index has no default constructor, so void stands in until Add sets the real class.
  std::type_index m_Type = typeid(void);
  // Not owned: it points at another entry in the registry, or is null where the chain of bases
  // ends.
  const TaskTypeEntry* m_Base = nullptr;
  TaskKind m_Kind = TaskKind::Action;
  std::function<std::unique_ptr<Task>()> m_Create;
  // Filled by Register and not by RegisterAbstract, so Construct may be called only after
  // IsAbstract has returned false.
  Task* (*m_Construct)(void*) = nullptr;
  std::size_t m_Size = 0;
  std::size_t m_Align = 1;
  // Starts with all bits set, which claims every hook until Register puts in the exact mask. An
  // entry never given one is thus not taken to lack a hook.
  std::uint8_t m_Hooks = 0xFF;
  std::vector<FieldSpec> m_Fields;
  // Mutable because Probe is const yet creates the instance on first use.
  mutable std::unique_ptr<Task> m_Probe;
};

// Returned by Register so that fields can be chained onto it. It holds only a reference to an
// entry owned by the registry, so the object itself may be a temporary.
template <class T>
class TaskRegistration {
 public:
  explicit TaskRegistration(TaskTypeEntry& entry) : m_Entry(entry) {}

  // As with records, C may be a base of T, so a class can register a member it inherits.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  TaskRegistration& Field(std::string name, M C::*member) {
    m_Entry.AddField({std::move(name),
                      [member](const json& j, ParseContext& ctx, const std::string& ptr) -> std::optional<TaskSetter> {
                        // Parsing needs no task. The inner lambda keeps the decoded value and
                        // casts the Task to T when it is applied; a field inherited by a subclass
                        // works too, since such a task is also a T.
                        auto set = ParseValue<M>(j, ctx, ptr);
                        if (!set) return std::nullopt;
                        return TaskSetter([member, set = std::move(*set)](Task& t, BuildContext& b) {
                          set(static_cast<T&>(t).*member, b);
                        });
                      },
                      [] { return TypeText<M>(); },
                      [member](const Task& t) { return ValueText<M>(static_cast<const T&>(t).*member); }});
    return *this;
  }
  const TaskTypeEntry& entry() const { return m_Entry; }

 private:
  TaskTypeEntry& m_Entry;
};

class TaskFactory {
 public:
  // Registering a type again keeps its entry (assets point at it) and replaces its fields as re-added.
  // A name already taken by another class is refused with an error naming both; the registration then
  // goes to a detached entry that no asset reaches.
  template <class T, class Base>
    requires std::is_base_of_v<Base, T> && std::is_base_of_v<Task, Base>
  static TaskRegistration<T> Register(std::string name) {
    // Add fills in what needs no knowledge of T at compile time. The lines after it store the
    // rest, and do so for a refused registration too, on its detached entry.
    TaskTypeEntry& entry = Add(std::move(name), typeid(T), typeid(Base), KindOf<T>(),
                               [] { return std::unique_ptr<Task>(std::make_unique<T>()); });
    // The leading :: selects the global placement form, so an operator new declared by a task
    // class is not used. The caller owns the memory and has to call the destructor.
    entry.m_Construct = [](void* at) -> Task* { return ::new (at) T(); };
    entry.m_Size = sizeof(T);
    entry.m_Align = alignof(T);
    entry.m_Hooks = HookUse<T>::Mask();
    return TaskRegistration<T>(entry);
  }
  // A base that only carries fields for the classes below it.
  template <class T, class Base>
    requires std::is_base_of_v<Base, T> && std::is_base_of_v<Task, Base>
  static TaskRegistration<T> RegisterAbstract() {
    // The empty name keeps a new entry out of the name table, and the null create function makes
    // it abstract. It can still be found by class, which is how subclasses reach its fields.
    return TaskRegistration<T>(Add({}, typeid(T), typeid(Base), KindOf<T>(), nullptr));
  }
  static const TaskTypeEntry* Find(std::string_view name);
  static const TaskTypeEntry* Find(std::type_index type);
  // The named types, by name.
  static std::vector<const TaskTypeEntry*> All();

 private:
  template <class T>
  static constexpr TaskKind KindOf() {
    // Tested in this order, so a class matching several kinds gets the first. A class derived from
    // Task alone passes the constraint on Register but is stopped by the static_assert below.
    if constexpr (std::is_base_of_v<Composite, T>) {
      return TaskKind::Composite;
    } else if constexpr (std::is_base_of_v<Decorator, T>) {
      return TaskKind::Decorator;
    } else if constexpr (std::is_base_of_v<Conditional, T>) {
      return TaskKind::Conditional;
    } else {
      static_assert(std::is_base_of_v<Action, T>, "a task derives from Action, Conditional, Composite or Decorator");
      return TaskKind::Action;
    }
  }
  // Takes type_index values instead of template parameters, so the registry logic is compiled once
  // and stays out of the header.
  static TaskTypeEntry& Add(std::string name, std::type_index type, std::type_index base, TaskKind kind,
                            std::function<std::unique_ptr<Task>()> create);
};

// The reference of what tree assets can name: every registered task type with its kind and each field's
// name, type and default, then every variable type. `hunthost --list-tasks` prints it.
void WriteTaskReference(std::ostream& out);

// These strings are what an asset has to write for a status, so changing one changes which assets
// load. A specialisation must be visible before a codec for its enum is first compiled.
template <>
struct EnumNames<TaskStatus> {
  static constexpr std::pair<std::string_view, TaskStatus> values[] = {{"Inactive", TaskStatus::Inactive},
                                                                       {"Failure", TaskStatus::Failure},
                                                                       {"Success", TaskStatus::Success},
                                                                       {"Running", TaskStatus::Running}};
};

// Lets a field of type AbortType be read by name. The order of the rows is the order in which the
// task reference lists the choices.
template <>
struct EnumNames<AbortType> {
  static constexpr std::pair<std::string_view, AbortType> values[] = {{"None", AbortType::None},
                                                                      {"Self", AbortType::Self},
                                                                      {"LowerPriority", AbortType::LowerPriority},
                                                                      {"Both", AbortType::Both}};
};

}  // namespace bt
