#pragma once
// Where tree assets come from. Until the framework's resource loader takes tree assets, this reads them from a
// content root (Paths::ResolveUnder keeps every path inside it) and parses them; switching to the resource
// loader changes Load only.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/bt/TreeAsset.h"

namespace HuntSim {

class TreeAssetSource {
 public:
  using Loader = std::function<bt::TreeAssetPtr(const std::string& assetPath)>;

  // "Assets/_Project_Assets/BehaviorTreeAssets/" + name + ".asset", as AssetUtility::GetBehaviorTreeAsset.
  static std::string PathFor(const std::string& name);
  // The loaded asset, or nothing after the error "LoadAsset为空:" + path.
  static bt::TreeAssetPtr Load(const std::string& assetPath);

  // Reads assetPath under root; a refused path, a missing file or a parse error gives nothing (each logged).
  static Loader FromContentRoot(std::filesystem::path root);
  static void SetLoader(Loader loader);
  // Back to reading under the application package.
  static void ResetStatics();
};

}  // namespace HuntSim
