#pragma once
// An upgradable area of a hunting-ground scene, reached by the scripts through its category (the object's
// name) and serial. Several areas may share one key.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

class UpgradeAreaInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UpgradeAreaInfo, engine::Behaviour)

  UpgradeAreaInfo() = default;
  UpgradeAreaInfo(const UpgradeAreaInfo& other) = default;

  using AreaList = std::vector<engine::Ref<UpgradeAreaInfo>>;
  static inline std::map<std::string, AreaList> s_Areas;

  int index = 0;
  int serial = 0;
  float targetSize = 0;

  std::string Category() const;

  // "{0}_{1}".
  static std::string CreateKey(const std::string& c, int s);
  static void Add(const std::string& key, UpgradeAreaInfo* area);
  static bool Exists(const std::string& key);
  static UpgradeAreaInfo* GetAreaInfo(const std::string& category, int serial);
  static UpgradeAreaInfo* GetAreaInfo(const std::string& key);
  // In registration order; nothing when the key is absent.
  static std::optional<AreaList> GetAreaInfos(const std::string& category, int serial);

  // The area's first child.
  engine::Transform* Focus();
  void Active(bool active);
  void Register();

  void Awake() override;
  // Destroying any area empties the whole map, as the game has always done.
  void OnDestroy() override;
};

}  // namespace HuntSim
