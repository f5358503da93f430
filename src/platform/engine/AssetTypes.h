#pragma once
// Asset types (name, loader, file extensions) and the store that loads assets from content roots. Text is the
// default type; the engine also knows sprites and object templates, and later layers register their own.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

enum class EAssetStatus { Ok, NotExist, PathRefused, TypeError, AssetError, DependencyError };
std::string_view AssetStatusName(EAssetStatus status);

struct AssetResult {
  std::shared_ptr<Asset> asset;
  EAssetStatus status = EAssetStatus::Ok;
  std::string message;

  bool ok() const { return status == EAssetStatus::Ok && asset != nullptr; }
  static AssetResult Fail(EAssetStatus status, std::string message) { return {nullptr, status, std::move(message)}; }
};

// The file a loader turns into an asset.
struct AssetSource {
  std::string path;  // the content path asked for
  std::filesystem::path file;
  std::string bytes;
};

struct AssetType;

// What a loader may ask of the store while it loads: other assets of the same store.
class AssetLoadContext {
 public:
  virtual ~AssetLoadContext() = default;
  virtual AssetResult LoadDependency(std::string_view path, const AssetType& type) = 0;
};

using AssetLoader = std::function<AssetResult(const AssetSource& source, AssetLoadContext& context)>;

struct AssetType {
  std::string name;
  const TypeInfo* type = nullptr;
  // Tried in order where a path comes without one (the engine resource folder).
  std::vector<std::string> extensions;
  AssetLoader loader;
};

class AssetTypes {
 public:
  // Registering a name again replaces its loader and extensions.
  static void Register(std::string name, const TypeInfo& type, std::vector<std::string> extensions, AssetLoader loader);
  template <class T>
  static void Register(std::vector<std::string> extensions, AssetLoader loader) {
    Register(std::string(T::StaticType().name), T::StaticType(), std::move(extensions), std::move(loader));
  }
  static const AssetType* Find(std::string_view name);
  // The type registered for exactly this class.
  static const AssetType* FindFor(const TypeInfo& type);
  template <class T>
  static const AssetType* FindFor() {
    return FindFor(T::StaticType());
  }
  // TextAsset.
  static const AssetType& Default();
};

// Loads assets from content roots tried in order. Loaded assets are remembered weakly by file, so an asset that
// is still held elsewhere is shared rather than loaded twice. Main thread only.
class AssetStore {
 public:
  explicit AssetStore(std::vector<std::filesystem::path> roots);
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::vector<std::filesystem::path>& roots() const { return m_Roots; }

  // A live asset of the path is answered as it is; it must be of the asked type (TypeError otherwise).
  AssetResult Load(std::string_view path, const AssetType& type);
  AssetResult Load(std::string_view path, std::string_view typeName);
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    const AssetType* type = AssetTypes::FindFor<T>();
    if (type == nullptr) return nullptr;
    AssetResult r = Load(path, *type);
    return r.ok() ? std::static_pointer_cast<T>(r.asset) : nullptr;
  }
  bool Exists(std::string_view path) const;

 private:
  class Context;
  struct Entry {
    std::weak_ptr<Asset> asset;
    const AssetType* type = nullptr;
  };

  std::vector<std::filesystem::path> m_Roots;
  std::unordered_map<std::string, Entry> m_Cache;
  std::vector<std::string> m_Loading;  // the chain being loaded, to catch cycles
};

}  // namespace engine
