/*
 * Loads assets that ship in the package and are named without an extension. FileFor turns the name
 * into a real file by trying the type's extensions, and a private AssetStore rooted at the folder
 * then loads it. The folder is worked out from Application::dataPath() on each call, so a changed
 * data path takes effect at once.
 */
#include "platform/engine/BuiltinResources.h"

#include "platform/engine/Application.h"
#include "platform/engine/ContentPath.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// One store per folder, so a test or host that moves the package gets a fresh one.
AssetStore& Store() {
  static std::unique_ptr<AssetStore> store;
  const std::filesystem::path folder = BuiltinResources::Folder();
  // Replacing the store destroys the old one, so use the returned reference straight away. Assets
  // held elsewhere live on, but the new store does not know them and loads them afresh.
  if (!store || store->roots().empty() || store->roots().front() != folder)
    store = std::make_unique<AssetStore>(std::vector<std::filesystem::path>{folder});
  return *store;
}

// The first "<path><ext>" that exists, else the path as given when the type has no extensions.
std::string FileFor(std::string_view path, const AssetType& type) {
  const std::vector<std::filesystem::path> roots{BuiltinResources::Folder()};
  // Returned without a look at the disk; the store reports a missing file later.
  if (type.extensions.empty()) return std::string(path);
  // Order decides between siblings: for a Sprite, "Default.png" wins over "Default.jpg". An empty
  // answer means no file or a refused path.
  for (const std::string& ext : type.extensions) {
    std::string candidate = std::string(path) + ext;
    const ContentPath::Found found = ContentPath::Locate(roots, candidate);
    if (found.state == ContentPath::EFound::Refused) return {};
    if (found.state == ContentPath::EFound::File) return candidate;
  }
  return {};
}

}  // namespace

std::filesystem::path BuiltinResources::Folder() {
  return std::filesystem::path(Application::dataPath()) / "BuiltinResources";
}

std::shared_ptr<Asset> BuiltinResources::Load(std::string_view path, const AssetType& type) {
  const std::string file = FileFor(path, type);
  // A name that matches no file is a quiet nullptr; only a failure in the store is logged.
  if (file.empty()) return nullptr;
  AssetResult r = Store().Load(file, type);
  if (!r.ok()) {
    Log::Write(ELogSource::Engine, ELogLevel::Error, "built-in resource failed to load: " + r.message);
    return nullptr;
  }
  return r.asset;
}

std::shared_ptr<Asset> BuiltinResources::Load(std::string_view path, std::string_view typeName) {
  const AssetType* type = AssetTypes::Find(typeName);
  if (type == nullptr) {
    Log::Write(ELogSource::Engine, ELogLevel::Error, "unknown asset type '" + std::string(typeName) + "'");
    return nullptr;
  }
  return Load(path, *type);
}

// Loads nothing, and an unknown type name answers false without a log entry, unlike Load.
bool BuiltinResources::Exists(std::string_view path, std::string_view typeName) {
  const AssetType* type = AssetTypes::Find(typeName);
  return type != nullptr && !FileFor(path, *type).empty();
}

}  // namespace engine
