#pragma once
// Full asset paths under the project's asset root for short asset names. Names may carry folders
// ("Animals/meat/meatblocker"); nothing is checked here: the resource component refuses a path that climbs
// out of its content root.
#include <string>
#include <string_view>

namespace HuntGame {

class AssetUtility {
 public:
  static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
  static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
  static std::string GetJsonAsset(std::string_view assetName);
  // Under the framework localization's current language; throws framework::NullComponentError without one.
  static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
  static std::string GetFontAsset(std::string_view assetName);
  static std::string GetSceneAsset(std::string_view assetName);
  // Music and sound names carry their own extension.
  static std::string GetMusicAsset(std::string_view assetName);
  static std::string GetSoundAsset(std::string_view assetName);
  static std::string GetEntityAsset(std::string_view assetName);
  static std::string GetPrefabAsset(std::string_view assetName);
  static std::string GetUIFormAsset(std::string_view assetName);
  static std::string GetSpriteAsset(std::string_view assetName);
  static std::string GetUISoundAsset(std::string_view assetName);
  static std::string GetMaterialAsset(std::string_view assetName);
  static std::string GetBehaviorTreeAsset(std::string_view assetName);
  static std::string GetTimelineAsset(std::string_view assetName);
};

}  // namespace HuntGame
