/*
 * Keeps the process-wide table of task types and turns tree-asset JSON into values for task
 * fields. Registration goes through Add, which files an entry under its class and its name and
 * links it to its base's entry, so a base has to be registered before the classes below it.
 * Parsing helpers report into a ParseContext and return an empty optional on failure; on success
 * they return a value or a setter that runs later against a BuildContext. The text helpers go the
 * other way and feed WriteTaskReference, which walks the same table to print types, fields and
 * defaults.
 */
#include "platform/bt/TaskFactory.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/engine/Debug.h"

namespace bt {
namespace {

// The vectors own the entries and both maps hold plain pointers to them. Each entry sits behind a
// unique_ptr, so its address stays the same while the vector grows. std::less<> lets byName be
// searched with a string_view without building a string.
struct Registry {
  std::vector<std::unique_ptr<TaskTypeEntry>> entries;
  std::map<std::string, TaskTypeEntry*, std::less<>> byName;
  std::unordered_map<std::type_index, TaskTypeEntry*> byType;
  // What refused registrations write into; no lookup reaches them.
  std::vector<std::unique_ptr<TaskTypeEntry>> refused;
};

// Built on the first call, so registration code does not depend on the order in which static
// objects are constructed.
Registry& Tasks() {
  static Registry registry;
  return registry;
}

// These classes end a chain of bases. Add does not look them up, so naming one as the base is no
// error and leaves m_Base null.
bool IsFundamental(std::type_index t) {
  return t == typeid(Task) || t == typeid(Action) || t == typeid(Conditional) || t == typeid(Composite) ||
         t == typeid(Decorator);
}

}  // namespace

void ParseContext::Declare(const std::string& name, std::string typeName, std::type_index type) {
  m_Variables.push_back({name, Declared{std::move(typeName), type}});
}

// Searches in order of declaration, so the first of two variables with one name is found. The
// pointer leads into m_Variables and may dangle after the next Declare.
const ParseContext::Declared* ParseContext::Variable(const std::string& name) const {
  for (const auto& [n, d] : m_Variables)
    if (n == name) return &d;
  return nullptr;
}

// Works in one pass over the token, so the '~' of an escape just written is not escaped again: the
// token "a/b~c" after base "/x" gives "/x/a~1b~0c".
std::string PointerAppend(const std::string& base, std::string_view token) {
  std::string out = base;
  out += '/';
  for (const char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string PointerAppend(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

namespace detail {

// The length must match exactly. On failure, out may already hold the elements before the bad one,
// so callers use it only after true.
bool ReadFloats(const json& j, float* out, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // The range check is made on the double, before the value is narrowed to float.
    if (!j[i].is_number() || !engine::JsonReader::FitsFloat(j[i].get<double>())) return false;
    out[i] = engine::JsonReader::ToFloat(j[i].get<double>());
  }
  return true;
}

// The library also counts unsigned numbers as integers, so the unsigned case comes first; read as
// int64, a huge one could wrap to a negative. 3000000000 exceeds 2147483647 and is refused, -5
// takes the second branch, and 5.0 is a floating-point number and falls through to the empty
// result.
std::optional<int> ReadInt32(const json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

std::optional<std::shared_ptr<SharedVariable>> ParseVariableValue(const VariableType& type, const json& value,
                                                                   ParseContext& ctx, const std::string& pointer) {
  std::shared_ptr<SharedVariable> var = type.make();
  if (!type.parse(value, *var)) {
    ctx.Error(pointer, "expected a " + type.name + " value");
    return std::nullopt;
  }
  return var;
}

// The caller must have checked that j is an object holding "var", because operator[] on a const
// json may not be used with an absent key.
std::optional<std::string> ParseBinding(const json& j, std::type_index wanted, ParseContext& ctx,
                                        const std::string& pointer) {
  const json& name = j["var"];
  if (!name.is_string()) {
    ctx.Error(PointerAppend(pointer, "var"), "expected a variable name");
    return std::nullopt;
  }
  const std::string n = name.get<std::string>();
  const ParseContext::Declared* declared = ctx.Variable(n);
  if (declared == nullptr) {
    ctx.Error(pointer, "undeclared variable \"" + n + "\"");
    return std::nullopt;
  }
  if (declared->type != wanted) {
    // Looked up for the message alone. The field's type may have no registered name, hence the
    // fallback text.
    const VariableType* want = VariableTypes::Find(wanted);
    ctx.Error(pointer, "variable \"" + n + "\" is " + declared->typeName + ", the field needs " +
                           (want ? want->name : std::string("another type")));
    return std::nullopt;
  }
  return n;
}

// Accepts two forms. If "var" is present it decides, and "type" and "value" are then not looked
// at.
std::optional<Setter<NamedVariable>> ParseNamedVariable(const json& j, ParseContext& ctx, const std::string& pointer) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    ctx.Error(pointer, "expected {\"name\": n, \"type\": t, \"value\": v} or {\"name\": n, \"var\": v}");
    return std::nullopt;
  }
  std::string name = j["name"].get<std::string>();
  if (j.contains("var")) {
    const json& var = j["var"];
    const ParseContext::Declared* declared = var.is_string() ? ctx.Variable(var.get<std::string>()) : nullptr;
    if (declared == nullptr) {
      ctx.Error(PointerAppend(pointer, "var"),
                var.is_string() ? "undeclared variable \"" + var.get<std::string>() + "\"" : "expected a variable name");
      return std::nullopt;
    }
    // Only the name is kept here. The variable is fetched when the setter runs, so one parsed
    // result can serve several builds, each with its own variables.
    return Setter<NamedVariable>([name = std::move(name), bound = var.get<std::string>()](NamedVariable& m,
                                                                                          BuildContext& b) {
      m.name = name;
      m.variable = b.Variable(bound);
    });
  }
  // The conditional produces a temporary json whose life the reference extends. A missing "type"
  // becomes null and ends in the error below.
  const json& typeName = j.contains("type") ? j["type"] : json();
  const VariableType* type = typeName.is_string() ? VariableTypes::Find(typeName.get<std::string>()) : nullptr;
  if (type == nullptr) {
    ctx.Error(PointerAppend(pointer, "type"), typeName.is_string()
                                                  ? "unknown variable type \"" + typeName.get<std::string>() + "\""
                                                  : "expected a variable type");
    return std::nullopt;
  }
  // Without "value" the variable keeps what make() gave it.
  std::shared_ptr<SharedVariable> proto = type->make();
  if (j.contains("value")) {
    auto parsed = ParseVariableValue(*type, j["value"], ctx, PointerAppend(pointer, "value"));
    if (!parsed) return std::nullopt;
    proto = std::move(*parsed);
  }
  // Has to happen before the lambda below moves name away.
  proto->SetIdentity(name, false);
  // The prototype is shared by all copies of this setter, so each application clones it and leaves
  // the prototype unchanged.
  return Setter<NamedVariable>([name = std::move(name), proto](NamedVariable& m, BuildContext&) {
    m.name = name;
    m.variable = proto->Clone();
  });
}

// Stops at the first bad key, unlike lists, which go on to report more. Equal neighbouring times
// are allowed: times 0, 1, 1 pass, while 0, 2, 1 fail at keys/2. An empty key list gives an empty
// curve.
std::optional<Setter<Curve>> ParseCurve(const json& j, ParseContext& ctx, const std::string& pointer) {
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
    ctx.Error(pointer, "expected {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    return std::nullopt;
  }
  Curve curve;
  const json& keys = j["keys"];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    float f[4];
    if (!ReadFloats(keys[i], f, 4)) {
      ctx.Error(PointerAppend(PointerAppend(pointer, "keys"), i), "expected [time, value, inTangent, outTangent]");
      return std::nullopt;
    }
    if (!curve.keys.empty() && f[0] < curve.keys.back().time) {
      ctx.Error(PointerAppend(PointerAppend(pointer, "keys"), i), "key times must not decrease");
      return std::nullopt;
    }
    curve.keys.push_back({f[0], f[1], f[2], f[3]});
  }
  return Assign<Curve>(std::move(curve));
}

// The shortest form of a float or double takes at most 24 characters, so the buffer cannot run out
// and the error code is not looked at. to_chars writes no terminating zero, hence the string built
// from the range.
std::string NumberText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string NumberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The replace handler puts a substitute character where the bytes are not valid UTF-8; the default
// handler would throw.
std::string StringText(const std::string& v) { return json(v).dump(-1, ' ', false, json::error_handler_t::replace); }

std::string FloatsText(const float* v, std::size_t n) {
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += (i > 0 ? ", " : "") + NumberText(v[i]);
  return out + "]";
}

// The demangler returns a malloc'ed buffer that the caller must free, and freeing null is
// harmless. If demangling fails, the raw type name is returned.
std::string ClassName(std::type_index type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name != nullptr ? std::string(name) : std::string(type.name());
  std::free(name);
  return out;
}

// The search for "::" starts at the first '<' and runs backwards, so namespaces inside template
// arguments do not count: "bt::Foo<engine::Bar>" is cut at 2 and gives "Foo<engine::Bar>". Without
// a '<' the whole name is searched.
std::string ShortClassName(std::type_index type) {
  std::string name = ClassName(type);
  const std::size_t open = name.find('<');
  const std::size_t cut = name.rfind("::", open);
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

// Entries from RegisterAbstract can have an empty name, so those fall back to the class name as
// well.
std::string TaskClassName(std::type_index type) {
  const TaskTypeEntry* entry = TaskFactory::Find(type);
  return entry != nullptr && !entry->Name().empty() ? entry->Name() : ShortClassName(type);
}

std::string SharedTypeText(std::type_index valueType) {
  const VariableType* type = VariableTypes::Find(valueType);
  return "shared " + (type != nullptr ? type->name : "(unregistered " + ShortClassName(valueType) + ")");
}

std::string SharedValueText(const SharedVariable& variable) {
  const VariableType* type = VariableTypes::Find(variable.ValueType());
  return type != nullptr && type->write ? type->write(variable) : std::string("null");
}

}  // namespace detail

// FindField decides which spec counts. If a class and its base both have "Speed", the search
// returns the class's own, the base's fails the address comparison, and the name is listed once.
// The pointers lead into the entries' field vectors and may dangle after a later AddField.
std::vector<const TaskTypeEntry::FieldSpec*> TaskTypeEntry::AllFields() const {
  std::vector<const FieldSpec*> out;
  for (const TaskTypeEntry* e = this; e != nullptr; e = e->m_Base)
    for (const FieldSpec& f : e->m_Fields)
      if (FindField(f.name) == &f) out.push_back(&f);  // a subclass's field hides its base's of that name
  return out;
}

const TaskTypeEntry::FieldSpec* TaskTypeEntry::FindField(std::string_view name) const {
  for (const TaskTypeEntry* e = this; e != nullptr; e = e->m_Base)
    for (const FieldSpec& f : e->m_Fields)
      if (f.name == name) return &f;
  return nullptr;
}

// Created on first request and then kept, so a type nobody asks about is never constructed here.
// An abstract entry gives null.
const Task* TaskTypeEntry::Probe() const {
  if (!m_Probe && m_Create) m_Probe = m_Create();
  return m_Probe.get();
}

// A field of the same name is overwritten in its place, so registering a class again does not
// double its fields or change their order.
void TaskTypeEntry::AddField(FieldSpec field) {
  for (FieldSpec& f : m_Fields)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  m_Fields.push_back(std::move(field));
}

// Refuses a name held by another class, otherwise reuses or creates the class's entry and then
// sets its base and name anew.
TaskTypeEntry& TaskFactory::Add(std::string name, std::type_index type, std::type_index base, TaskKind kind,
                                std::function<std::unique_ptr<Task>()> create) {
  Registry& r = Tasks();
  if (auto taken = r.byName.find(name); !name.empty() && taken != r.byName.end() && taken->second->m_Type != type) {
    engine::Debug::LogError("TaskFactory: task type \"" + name + "\" is already registered for class " +
                            detail::ClassName(taken->second->m_Type) + "; registering class " + detail::ClassName(type) +
                            " under it is refused");
    // The registry owns the detached entry, so the returned reference stays valid while the caller
    // goes on chaining Field calls. It gets no create function and therefore counts as abstract.
    r.refused.push_back(std::make_unique<TaskTypeEntry>());
    TaskTypeEntry& detached = *r.refused.back();
    detached.m_Type = type;
    detached.m_Kind = kind;
    return detached;
  }
  TaskTypeEntry* entry = nullptr;
  // The existing entry is filled again in place, because subclasses may point at it through
  // m_Base.
  if (auto it = r.byType.find(type); it != r.byType.end()) {
    entry = it->second;
  } else {
    r.entries.push_back(std::make_unique<TaskTypeEntry>());
    entry = r.entries.back().get();
    r.byType[type] = entry;
  }
  entry->m_Type = type;
  entry->m_Kind = kind;
  entry->m_Create = std::move(create);
  // Cleared first, so a repeated registration with another base, or one whose base is not found,
  // keeps no old link. In the latter case the type still registers, without inherited fields.
  entry->m_Base = nullptr;
  if (!IsFundamental(base)) {
    auto it = r.byType.find(base);
    if (it == r.byType.end()) {
      engine::Debug::LogError("TaskFactory: the base of task type \"" + name + "\" is not registered");
    } else {
      entry->m_Base = it->second;
    }
  }
  if (!name.empty()) {
    // Drops the old key when a class changes its name; otherwise both names would lead to this
    // entry.
    if (!entry->m_Name.empty() && entry->m_Name != name) r.byName.erase(entry->m_Name);
    entry->m_Name = name;
    r.byName[name] = entry;
  }
  return *entry;
}

const TaskTypeEntry* TaskFactory::Find(std::string_view name) {
  Registry& r = Tasks();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const TaskTypeEntry* TaskFactory::Find(std::type_index type) {
  Registry& r = Tasks();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

// byName is an ordered map, so the result is sorted by name. Entries that never had a name do not
// appear.
std::vector<const TaskTypeEntry*> TaskFactory::All() {
  std::vector<const TaskTypeEntry*> out;
  for (const auto& [name, entry] : Tasks().byName) out.push_back(entry);
  return out;
}

namespace {

// The switch has no default label, so a compiler can warn when TaskKind gains a value that is not
// handled.
const char* KindText(TaskKind kind) {
  switch (kind) {
    case TaskKind::Action: return "action";
    case TaskKind::Conditional: return "conditional";
    case TaskKind::Composite: return "composite";
    case TaskKind::Decorator: return "decorator";
  }
  return "task";
}

}  // namespace

// Defaults come from a real instance of each type. A Wait action whose float Seconds starts at 1
// prints "Wait: action" and below it "  Seconds: float = 1". The default is left out where there
// is no probe or no value writer.
void WriteTaskReference(std::ostream& out) {
  out << "Task types\n";
  for (const TaskTypeEntry* entry : TaskFactory::All()) {
    // A class registered by name and later as abstract keeps its name but loses its create
    // function, so All can still return it.
    if (entry->IsAbstract()) continue;
    out << entry->Name() << ": " << KindText(entry->Kind()) << "\n";
    const Task* probe = entry->Probe();
    for (const TaskTypeEntry::FieldSpec* field : entry->AllFields()) {
      out << "  " << field->name << ": " << (field->type ? field->type() : std::string("?"));
      if (probe != nullptr && field->value) out << " = " << field->value(*probe);
      out << "\n";
    }
  }
  out << "\nVariable types\n";
  for (const VariableType* type : VariableTypes::All()) {
    out << type->name << ": " << (type->form.empty() ? std::string("?") : type->form);
    // A fresh variable from make() supplies the default that is printed.
    if (type->write && type->make) out << " = " << type->write(*type->make());
    out << "\n";
  }
}

}  // namespace bt
