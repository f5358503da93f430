/*
 * Turns a bare asset name into a full project path by adding a fixed root, a folder per asset kind
 * and usually an extension. Nothing checks that the asset exists. Only dictionary paths depend on
 * running state, the current language.
 */
#include "util/AssetUtility.h"

#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/NullComponentError.h"

namespace HuntGame {
namespace {

// Ends with a slash, so Path adds none between root and folder.
constexpr std::string_view kRoot = "Assets/_Project_Assets/";

std::string Path(std::string_view folder, std::string_view name, std::string_view extension = {}) {
  std::string out;
  // The extra 2 covers the slash and the dot, so one allocation is enough: "Configs", "Main" and
  // "txt" need 23 + 7 + 4 + 3 + 2 = 39 characters.
  out.reserve(kRoot.size() + folder.size() + name.size() + extension.size() + 2);
  out.append(kRoot).append(folder).append("/").append(name);
  // Without an extension the dot is left out as well.
  if (!extension.empty()) out.append(".").append(extension);
  return out;
}

}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
  return Path("Configs", assetName, fromBytes ? "bytes" : "txt");
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
  return Path("DataTables", assetName, fromBytes ? "bytes" : "txt");
}

std::string AssetUtility::GetJsonAsset(std::string_view assetName) { return Path("Json", assetName, "json"); }

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes) {
  const auto* localization = framework::FrameworkEntry::GetComponent<framework::LocalizationComponent>();
  // The folder name contains the language, so no path can be formed without this component.
  if (localization == nullptr) throw framework::NullComponentError("Localization");
  // A named string, because Path takes views and the joined text must outlive the call.
  const std::string folder =
      "Localization/" + std::string(framework::LanguageName(localization->GetLanguage())) + "/Dictionaries";
  return Path(folder, assetName, fromBytes ? "bytes" : "xml");
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) { return Path("Fonts", assetName, "ttf"); }
std::string AssetUtility::GetSceneAsset(std::string_view assetName) { return Path("Scenes", assetName, "tessel"); }
// Music and sound paths get no extension here; a caller that needs one must include it in
// assetName.
std::string AssetUtility::GetMusicAsset(std::string_view assetName) { return Path("Music", assetName); }
std::string AssetUtility::GetSoundAsset(std::string_view assetName) { return Path("Sounds", assetName); }
std::string AssetUtility::GetEntityAsset(std::string_view assetName) { return Path("Entities", assetName, "prefab"); }
std::string AssetUtility::GetPrefabAsset(std::string_view assetName) { return Path("Prefabs", assetName, "prefab"); }
std::string AssetUtility::GetUIFormAsset(std::string_view assetName) { return Path("UI/UIForms", assetName, "prefab"); }
std::string AssetUtility::GetSpriteAsset(std::string_view assetName) { return Path("UI/UISprites", assetName, "png"); }
std::string AssetUtility::GetUISoundAsset(std::string_view assetName) { return Path("UI/UISounds", assetName, "wav"); }
std::string AssetUtility::GetMaterialAsset(std::string_view assetName) { return Path("Materials", assetName, "mat"); }
std::string AssetUtility::GetBehaviorTreeAsset(std::string_view assetName) {
  return Path("BehaviorTreeAssets", assetName, "asset");
}
std::string AssetUtility::GetTimelineAsset(std::string_view assetName) {
  return Path("Animation/Timeline", assetName, "playable");
}

}  // namespace HuntGame
