#include "platform/bt/SharedVariable.h"

#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/bt/TaskFactory.h"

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
void RegisterPlain(std::string name) {
  VariableTypes::Register<T>(std::move(name), [](const nlohmann::json& j, T& out) {
    ParseContext scratch;
    auto set = ParseValue<T>(j, scratch, {});
    if (!set) return false;
    struct NoBuild final : BuildContext {
      std::shared_ptr<SharedVariable> Variable(const std::string&) const override { return nullptr; }
      Task* TaskById(int) const override { return nullptr; }
    } build;
    (*set)(out, build);
    return true;
  });
}

template <class T>
void RegisterObject(std::string name) {
  VariableTypes::Register<T>(std::move(name), [](const nlohmann::json& j, T& out) {
    if (!j.is_null()) return false;
    out = T();
    return true;
  });
}

}  // namespace

void VariableTypes::Add(VariableType type) {
  Registry& r = Types();
  auto it = r.byName.find(type.name);
  if (it != r.byName.end()) {
    r.byType.erase(it->second->type);
    *it->second = std::move(type);
    r.byType[it->second->type] = it->second.get();
    return;
  }
  auto owned = std::make_unique<VariableType>(std::move(type));
  VariableType* raw = owned.get();
  r.byName.emplace(raw->name, std::move(owned));
  r.byType[raw->type] = raw;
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
  RegisterPlain<bool>("Bool");
  RegisterPlain<int>("Int");
  RegisterPlain<float>("Float");
  RegisterPlain<std::string>("String");
  RegisterPlain<engine::Vector3>("Vector3");
  RegisterPlain<engine::Quaternion>("Quaternion");
  RegisterPlain<engine::Color>("Color");
  RegisterObject<engine::Ref<engine::GameObject>>("SceneObject");
  RegisterObject<engine::Ref<engine::Transform>>("Transform");
}

}  // namespace bt
