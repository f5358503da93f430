#pragma once
// Copies the model packs that ship inside the application package into the update folder, where content
// updates also live. Only a whole, successful read replaces a pack, and it does so atomically.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace HuntSim {

class SetAssetDelivery : public engine::Behaviour {
  ENGINE_COMPONENT(SetAssetDelivery, engine::Behaviour)

  SetAssetDelivery() = default;
  SetAssetDelivery(const SetAssetDelivery& other) = default;

  bool isNeedAssetPack = false;
  std::vector<std::string> assetPackNames{"Animals.5569c2d1.dat", "Other.94def200.dat"};
  int loadCount = 0;
  float time2 = 0;

  void Awake() override;

  // "jar:file://" + package + "!/assets/assetpack/Prefabs/" + name.
  static std::string SourceAddress(std::string_view packName);
  static std::filesystem::path TargetFolder();
  // Base name + "." + extension ("Animals.5569c2d1.dat" gives "Animals.dat"); empty for a refused name.
  static std::string TargetName(std::string_view packName);

 private:
  engine::Routine SaveAssetBundle(std::string path, std::string filename);
  void DownLoad();
  static void NotCopied(std::string_view name, std::string_view reason);

  double m_Time1 = 0;
};

}  // namespace HuntSim
