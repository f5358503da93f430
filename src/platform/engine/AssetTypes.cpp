/*
 * Holds the registry of asset types and loads files through it. A load resolves the path against
 * the roots, answers from the cache if the asset is still alive, and otherwise reads the file and
 * passes its bytes to the type's loader. Loaders can call back into the same store for
 * dependencies, so Load is re-entrant and tracks the chain in progress. Failures come back as a
 * status with a message, and only successful loads are cached.
 */
#include "platform/engine/AssetTypes.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/ContentPath.h"

namespace engine {

namespace detail {
// Defined with the object templates.
void RegisterTemplateAssetType();
void RegisterSceneAssetType();
// Defined with the mesh.
void RegisterMeshAssetType();
// Defined with the animation assets.
void RegisterAnimationAssetTypes();
// Defined with the materials.
void RegisterRenderAssetTypes();
}  // namespace detail

namespace {

struct Registry {
  // Map nodes do not move, so AssetType pointers handed out by Find stay valid as more types are
  // added. The transparent comparator allows lookup by string_view without building a string.
  std::map<std::string, AssetType, std::less<>> byName;
};

Registry& Types() {
  static Registry registry;
  return registry;
}

Registry& Builtins() {
  static bool registered = false;
  if (!registered) {
    // Must be set before the registrations: each Register call comes back through Builtins() and
    // would recurse forever otherwise. Since built-ins go in first, a later registration under the
    // same name replaces them.
    registered = true;
    AssetTypes::Register<TextAsset>(
        {".txt", ".bytes", ".json", ".xml", ".csv", ".html", ".htm", ".yaml", ".fnt"},
        [](const AssetSource& source, AssetLoadContext&) {
          return AssetResult{std::make_shared<TextAsset>(source.bytes), EAssetStatus::Ok, {}};
        });
    AssetTypes::Register<Sprite>({".png", ".jpg", ".jpeg"}, [](const AssetSource& source, AssetLoadContext&) {
      int width = 0;
      int height = 0;
      // Checks the header only, so an image with damaged pixel data still becomes a Sprite.
      if (!Sprite::ReadImageSize(source.bytes, width, height))
        return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "' is not a PNG or JPEG image");
      return AssetResult{std::make_shared<Sprite>(width, height, source.bytes), EAssetStatus::Ok, {}};
    });
    detail::RegisterTemplateAssetType();
    detail::RegisterSceneAssetType();
    detail::RegisterMeshAssetType();
    detail::RegisterAnimationAssetTypes();
    detail::RegisterRenderAssetTypes();
  }
  return Types();
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file succeeds with an empty string: inserting nothing sets the fail bit on buffer,
  // not on in.
  if (in.bad()) return false;
  out = std::move(buffer).str();
  return true;
}

}  // namespace

std::string_view AssetStatusName(EAssetStatus status) {
  switch (status) {
    case EAssetStatus::Ok: return "Ok";
    case EAssetStatus::NotExist: return "NotExist";
    case EAssetStatus::PathRefused: return "PathRefused";
    case EAssetStatus::TypeError: return "TypeError";
    case EAssetStatus::AssetError: return "AssetError";
    case EAssetStatus::DependencyError: return "DependencyError";
  }
  return "Unknown";
}

void AssetTypes::Register(std::string name, const TypeInfo& type, std::vector<std::string> extensions,
                          AssetLoader loader) {
  Registry& r = Builtins();
  // The name is used as the key before the next line moves it away. An existing entry is
  // overwritten in place, so pointers already held see the new loader, while assets loaded earlier
  // stay as they are.
  AssetType& entry = r.byName[name];
  entry.name = std::move(name);
  entry.type = &type;
  entry.extensions = std::move(extensions);
  entry.loader = std::move(loader);
}

const AssetType* AssetTypes::Find(std::string_view name) {
  Registry& r = Builtins();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const AssetType* AssetTypes::FindFor(const TypeInfo& type) {
  Registry& r = Builtins();
  for (auto& [name, entry] : r.byName)
    if (entry.type == &type) return &entry;
  return nullptr;
}

// The dereference relies on Builtins() having registered TextAsset and on entries never being
// removed.
const AssetType& AssetTypes::Default() { return *Find(TextAsset::StaticType().name); }

// ---------------------------------------------------------------------------------------------

class AssetStore::Context : public AssetLoadContext {
 public:
  explicit Context(AssetStore& store) : m_Store(store) {}
  // Goes through the same store, so dependencies share its cache and its cycle check. The context
  // lives on Load's stack; a loader must not keep it.
  AssetResult LoadDependency(std::string_view path, const AssetType& type) override { return m_Store.Load(path, type); }

 private:
  AssetStore& m_Store;
};

AssetStore::AssetStore(std::vector<std::filesystem::path> roots) : m_Roots(std::move(roots)) {
  // Drops empty roots and keeps the others in order, which is the search order.
  std::erase_if(m_Roots, [](const std::filesystem::path& p) { return p.empty(); });
}

// Refused and missing paths both answer false. True says nothing about whether the file will load.
bool AssetStore::Exists(std::string_view path) const {
  return ContentPath::Locate(m_Roots, path).state == ContentPath::EFound::File;
}

AssetResult AssetStore::Load(std::string_view path, std::string_view typeName) {
  const AssetType* type = AssetTypes::Find(typeName);
  if (type == nullptr)
    return AssetResult::Fail(EAssetStatus::TypeError, "unknown asset type '" + std::string(typeName) + "'");
  return Load(path, *type);
}

AssetResult AssetStore::Load(std::string_view path, const AssetType& type) {
  const std::string shown(path);
  const ContentPath::Found found = ContentPath::Locate(m_Roots, path);
  if (found.state == ContentPath::EFound::Refused)
    return AssetResult::Fail(EAssetStatus::PathRefused, "asset path refused: '" + shown + "'");
  if (found.state == ContentPath::EFound::Missing)
    return AssetResult::Fail(EAssetStatus::NotExist, "asset '" + shown + "' does not exist");

  // The key is the file found, not the path asked for.
  const std::string key = found.file.string();
  if (auto it = m_Cache.find(key); it != m_Cache.end()) {
    if (std::shared_ptr<Asset> live = it->second.asset.lock()) {
      // Asking for a base class of the live asset is fine. A file held as a Sprite but asked for
      // as a TextAsset fails until its last holder lets go; then it can load as the other type.
      if (!live->GetType().IsA(*type.type)) {
        return AssetResult::Fail(EAssetStatus::TypeError, "asset '" + shown + "' is loaded as " +
                                                              std::string(live->TypeName()) + ", not " + type.name);
      }
      return AssetResult{std::move(live), EAssetStatus::Ok, {}};
    }
    m_Cache.erase(it);
  }

  // An asset enters the cache only when finished, so a cycle is caught here: if a loads b and b
  // asks for a, m_Loading is [a, b] and a is found.
  if (std::find(m_Loading.begin(), m_Loading.end(), key) != m_Loading.end())
    return AssetResult::Fail(EAssetStatus::DependencyError, "cyclic asset reference through '" + shown + "'");

  AssetSource source{shown, found.file, {}};
  if (!ReadFile(found.file, source.bytes))
    return AssetResult::Fail(EAssetStatus::AssetError, "asset '" + shown + "' cannot be read");

  // Pushed only after the early returns above, so they have nothing to undo. The catch below turns
  // a loader's std::exception into a result so that the matching pop still runs.
  m_Loading.push_back(key);
  AssetResult result;
  Context context(*this);
  try {
    result = type.loader(source, context);
  } catch (const std::exception& e) {
    result = AssetResult::Fail(EAssetStatus::AssetError, "asset '" + shown + "': " + e.what());
  }
  m_Loading.pop_back();
  if (result.status != EAssetStatus::Ok) return result;
  // Guards against a loader that reports Ok with no asset or the wrong class. The typed Load<T>
  // casts without a check and depends on this.
  if (result.asset == nullptr || !result.asset->GetType().IsA(*type.type))
    return AssetResult::Fail(EAssetStatus::AssetError, "asset '" + shown + "' did not load as " + type.name);

  // "LauncherBg/Default.png" gets the name "Default". The path keeps the spelling of the first
  // load, even when a later request hits the cache.
  result.asset->name = found.file.stem().string();
  result.asset->m_Path = shown;
  // The entry holds a weak reference, so the returned result is what keeps the asset alive.
  m_Cache[key] = Entry{result.asset, &type};
  return result;
}

}  // namespace engine
