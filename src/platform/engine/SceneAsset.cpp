/*
 * Parses scene text into an asset that keeps ready-built root objects, along with the object count
 * under each. FromJson checks the engine, the syntax and the document's shape before any object is
 * built; the builder then makes the roots, and the asset keeps them until its destructor destroys
 * them. The two-argument FromJson runs the same path with a context that refuses every dependency.
 */
#include "platform/engine/SceneAsset.h"

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace detail {
std::string BuildTemplateRoots(const nlohmann::json& roots, std::string_view name, AssetLoadContext& context,
                               std::vector<GameObject*>& out, bool& dependencyFailed);
}  // namespace detail

namespace {

class NoSceneDependencies : public AssetLoadContext {
 public:
  AssetResult LoadDependency(std::string_view path, const AssetType&) override {
    return AssetResult::Fail(EAssetStatus::NotExist, "'" + std::string(path) + "' cannot be loaded here");
  }
};

// Counts the object itself and everything below it by recursion: a root with two children, one of
// which has a child of its own, gives 1 + 1 + 2 = 4.
int CountObjects(const GameObject* go) {
  int n = 1;
  for (const Transform* child : go->transform()->children()) n += CountObjects(child->gameObject());
  return n;
}

}  // namespace

SceneAsset::~SceneAsset() {
  if (Engine::Current() == nullptr) return;
  // A root may already have been destroyed elsewhere, in which case its Ref reads empty and is
  // skipped.
  for (Ref<GameObject>& root : m_Roots)
    if (GameObject* go = root.Get()) DestroyImmediate(go);
}

AssetResult SceneAsset::FromJson(std::string_view text, std::string_view name, AssetLoadContext& context) {
  const std::string label = "scene '" + std::string(name) + "': ";
  auto fail = [&](EAssetStatus status, const std::string& error) {
    return AssetResult::Fail(status, label + error);
  };
  if (Engine::Current() == nullptr) return fail(EAssetStatus::AssetError, "no engine is running");
  const JsonReadResult read = JsonReader::Parse(text);
  if (!read.ok()) return fail(EAssetStatus::AssetError, "not valid JSON: " + read.error);
  for (const JsonWarning& warning : read.warnings)
    Log::Write(ELogSource::Engine, ELogLevel::Warning, label + warning.ToString());
  const nlohmann::json& doc = read.value;
  if (!doc.is_object()) return fail(EAssetStatus::AssetError, "expected an object");
  if (!doc.contains("format") || !doc["format"].is_string() || doc["format"].get<std::string>() != "hunt-scene/1")
    return fail(EAssetStatus::AssetError, "expected \"format\": \"hunt-scene/1\"");
  if (!doc.contains("roots") || !doc["roots"].is_array())
    return fail(EAssetStatus::AssetError, "expected \"roots\": [node, ...]");
  // Unknown top-level keys only warn, so a file that has them still loads.
  for (const auto& [key, value] : doc.items())
    if (key != "format" && key != "roots")
      Log::Write(ELogSource::Engine, ELogLevel::Warning, label + "unknown key \"" + key + "\" skipped");

  std::vector<GameObject*> built;
  bool dependencyFailed = false;
  const std::string error = detail::BuildTemplateRoots(doc["roots"], name, context, built, dependencyFailed);
  // The non-empty text is what marks failure; dependencyFailed only picks the status.
  if (!error.empty()) return fail(dependencyFailed ? EAssetStatus::DependencyError : EAssetStatus::AssetError, error);
  auto asset = std::make_shared<SceneAsset>();
  for (GameObject* root : built) {
    asset->m_Roots.emplace_back(root);
    // Sizes stay parallel to m_Roots and the count is their sum: roots of 4 and 2 objects give {4,
    // 2} and 6.
    asset->m_RootSizes.push_back(CountObjects(root));
    asset->m_ObjectCount += asset->m_RootSizes.back();
  }
  return AssetResult{std::move(asset), EAssetStatus::Ok, {}};
}

AssetResult SceneAsset::FromJson(std::string_view text, std::string_view name) {
  NoSceneDependencies none;
  return FromJson(text, name, none);
}

namespace detail {
void RegisterSceneAssetType() {
  AssetTypes::Register<SceneAsset>({".tessel"}, [](const AssetSource& source, AssetLoadContext& context) {
    return SceneAsset::FromJson(source.bytes, source.path, context);
  });
}
}  // namespace detail

}  // namespace engine
