/*
 * Keeps the program-wide table of state behaviour types, which Add fills and Find searches by
 * exact name.
 */
#include "platform/engine/animation/StateBehaviour.h"

#include <map>

namespace engine {

namespace {
// Types live as long as the program: controllers point at them.
std::map<std::string, std::unique_ptr<StateBehaviourType>, std::less<>>& Registry() {
  // The transparent comparison lets Find search by string_view without building a string.
  static std::map<std::string, std::unique_ptr<StateBehaviourType>, std::less<>> registry;
  return registry;
}
}  // namespace

const StateBehaviourField* StateBehaviourType::FindField(std::string_view field) const {
  for (const StateBehaviourField& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

StateBehaviourType& StateBehaviourTypes::Add(std::string name, std::function<std::unique_ptr<StateBehaviour>()> make) {
  auto& slot = Registry()[name];
  // Registering a name again refills the same object, so pointers from earlier Find calls stay
  // valid.
  if (slot == nullptr) slot = std::make_unique<StateBehaviourType>();
  slot->name = std::move(name);
  slot->make = std::move(make);
  // Old fields would otherwise remain beside those the builder adds next.
  slot->fields.clear();
  return *slot;
}

const StateBehaviourType* StateBehaviourTypes::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

}  // namespace engine
