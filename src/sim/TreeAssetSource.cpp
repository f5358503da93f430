/*
 * Loads behaviour tree assets through one process-wide loader that can be swapped, falling back to
 * files under the application's data path.
 */
#include "sim/TreeAssetSource.h"

#include <fstream>
#include <sstream>

#include "platform/bt/TreeAssetParser.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"

namespace HuntSim {
namespace {

// A function-local static is built on first use, so SetLoader also works during static
// initialisation; an empty loader selects the default source.
TreeAssetSource::Loader& CurrentLoader() {
  static TreeAssetSource::Loader loader;
  return loader;
}

}  // namespace

std::string TreeAssetSource::PathFor(const std::string& name) {
  return "Assets/_Project_Assets/BehaviorTreeAssets/" + name + ".asset";
}

bt::TreeAssetPtr TreeAssetSource::Load(const std::string& assetPath) {
  const Loader& loader = CurrentLoader();
  // The fallback is built anew for each load, so it follows the current dataPath.
  bt::TreeAssetPtr asset = loader ? loader(assetPath) : FromContentRoot(engine::Application::dataPath())(assetPath);
  if (!asset) engine::Debug::LogError("LoadAsset为空:" + assetPath);
  return asset;
}

// The returned loader owns its copy of root and can outlive the caller.
TreeAssetSource::Loader TreeAssetSource::FromContentRoot(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& assetPath) -> bt::TreeAssetPtr {
    const auto file = engine::Paths::ResolveUnder(root, assetPath);
    if (!file) return nullptr;
    // Binary mode hands the parser the file's bytes without line-ending translation.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return bt::TreeAssetParser::Load(text.str(), assetPath);
  };
}

void TreeAssetSource::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

void TreeAssetSource::ResetStatics() { CurrentLoader() = nullptr; }

}  // namespace HuntSim
