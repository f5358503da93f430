/*
 * Maps registered names to factories that make procedure states, and classes back to their names.
 * Both maps sit in one function-local static, built at first use, so registration works even
 * during static initialisation.
 */
#include "platform/framework/ProcedureTypes.h"

#include <map>
#include <unordered_map>

#include "platform/framework/ProcedureState.h"

namespace framework {
namespace {

struct Registry {
  std::map<std::string, ProcedureTypes::Factory, std::less<>> factories;
  std::unordered_map<std::type_index, std::string> names;
};

Registry& Types() {
  static Registry registry;
  return registry;
}

}  // namespace

void ProcedureTypes::Add(std::string_view name, std::type_index type, Factory factory) {
  Registry& r = Types();
  // Adding a name again replaces its factory.
  r.factories[std::string(name)] = std::move(factory);
  r.names[type] = std::string(name);
}

bool ProcedureTypes::Has(std::string_view name) { return Types().factories.contains(name); }

std::unique_ptr<ProcedureState> ProcedureTypes::Create(std::string_view name) {
  Registry& r = Types();
  auto it = r.factories.find(name);
  if (it == r.factories.end()) return nullptr;
  std::unique_ptr<ProcedureState> state = it->second();
  return state;
}

std::string_view ProcedureTypes::NameOf(std::type_index type) {
  Registry& r = Types();
  auto it = r.names.find(type);
  // The view points into the registry's string, so adding the same class again can invalidate it.
  return it == r.names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace framework
