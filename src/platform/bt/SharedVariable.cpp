#include "platform/bt/SharedVariable.h"

#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"

namespace bt {
namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<VariableType>, std::less<>> byName;
  std::unordered_map<std::type_index, VariableType*> byType;
};

Registry& Types() {
  static Registry registry;
  return registry;
}

template <class T>
void RegisterPlain(std::string name, std::string form) {
  VariableTypes::Register<T>(
      std::move(name),
      [](const nlohmann::json& j, T& out) {
        ParseContext scratch;
        auto set = ParseValue<T>(j, scratch, {});
        if (!set) return false;
        struct NoBuild final : BuildContext {
          std::shared_ptr<SharedVariable> Variable(const std::string&) const override { return nullptr; }
          Task* TaskById(int) const override { return nullptr; }
        } build;
        (*set)(out, build);
        return true;
      },
      std::move(form), [](const T& v) { return ValueText<T>(v); });
}

template <class T>
void RegisterObject(std::string name) {
  VariableTypes::Register<T>(
      std::move(name),
      [](const nlohmann::json& j, T& out) {
        if (!j.is_null()) return false;
        out = T();
        return true;
      },
      "only null (bound at run time)", [](const T&) { return std::string("null"); });
}

}  // namespace

bool VariableTypes::Add(VariableType type) {
  Registry& r = Types();
  auto it = r.byName.find(type.name);
  if (it != r.byName.end()) {
    if (it->second->type != type.type) {
      engine::Debug::LogError("VariableTypes: variable type \"" + type.name + "\" is already registered for " +
                              detail::ClassName(it->second->type) + "; registering " + detail::ClassName(type.type) +
                              " under it is refused");
      return false;
    }
    *it->second = std::move(type);
    r.byType[it->second->type] = it->second.get();
    return true;
  }
  auto owned = std::make_unique<VariableType>(std::move(type));
  VariableType* raw = owned.get();
  r.byName.emplace(raw->name, std::move(owned));
  r.byType[raw->type] = raw;
  return true;
}

std::vector<const VariableType*> VariableTypes::All() {
  std::vector<const VariableType*> out;
  for (const auto& [name, type] : Types().byName) out.push_back(type.get());
  return out;
}

const VariableType* VariableTypes::Find(std::string_view name) {
  Registry& r = Types();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const VariableType* VariableTypes::Find(std::type_index type) {
  Registry& r = Types();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

void VariableTypes::RegisterStandard() {
  RegisterPlain<bool>("Bool", "true or false");
  RegisterPlain<int>("Int", "an integer of 32 bits");
  RegisterPlain<float>("Float", "a number");
  RegisterPlain<std::string>("String", "a string");
  RegisterPlain<engine::Vector3>("Vector3", "[x, y, z]");
  RegisterPlain<engine::Quaternion>("Quaternion", "[x, y, z, w]");
  RegisterPlain<engine::Color>("Color", "[r, g, b, a], channels 0..1");
  RegisterObject<engine::Ref<engine::GameObject>>("SceneObject");
  RegisterObject<engine::Ref<engine::Transform>>("Transform");
}

}  // namespace bt
