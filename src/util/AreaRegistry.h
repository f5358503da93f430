#pragma once
// Named areas of a scene for the scripts: each registry component files its scene object under its
// category while it lives. The first registration of a category stays.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace AreaKit {

class AreaRegistry : public engine::Behaviour {
  ENGINE_COMPONENT(AreaRegistry, engine::Behaviour)

  // In registration order.
  using AreaMap = std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>;

  AreaRegistry() = default;
  explicit AreaRegistry(std::string category) : category(std::move(category)) {}

  static AreaMap After;

  std::string category;

  static void Add(const std::string& category, engine::GameObject* gameObject);
  static AreaMap& GetArea() { return After; }
  static std::vector<std::string> GetKeys();
  // nullptr when the category is not registered (or its object is gone).
  static engine::GameObject* GetValue(std::string_view key);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace AreaKit
