#pragma once
// Assets by content path, tried under the read-write path (unpacked and updated content) and then the
// read-only package. Asynchronous loads complete in the next framework update, never in the call, cached or
// not. Loaded assets are shared and counted per load; UnloadAsset hands one count back and the component lets
// go of the asset at zero. Every asset type of engine::AssetTypes loads here; a layer adds its own type
// (a tree asset, say) by registering it there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/AssetTypes.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/UserData.h"

namespace framework {

enum class LoadResourceStatus { Success, NotExist, PathRefused, TypeError, AssetError, DependencyError };
std::string_view LoadResourceStatusName(LoadResourceStatus status);

struct LoadAssetCallbacks {
  using Success = std::function<void(const std::string& assetName, const std::shared_ptr<engine::Asset>& asset,
                                     float duration, const UserData& userData)>;
  using Failure = std::function<void(const std::string& assetName, LoadResourceStatus status,
                                     const std::string& errorMessage, const UserData& userData)>;
  Success success;
  Failure failure;
};

enum class CheckVersionListResult { Updated, NeedUpdate };

struct UpdateVersionListCallbacks {
  using Success = std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
  using Failure = std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;
  Success success;
  Failure failure;
};
using CheckResourcesCompleteCallback =
    std::function<void(int movedCount, int removedCount, int updateCount, std::int64_t updateTotalLength,
                       std::int64_t updateTotalCompressedLength)>;
using UpdateResourcesCompleteCallback = std::function<void(bool result)>;
using InitResourcesCompleteCallback = std::function<void()>;

class ResourceComponent : public FrameworkComponent {
  ENGINE_COMPONENT(ResourceComponent, FrameworkComponent)

  ResourceComponent();
  ResourceComponent(const ResourceComponent& other);
  ~ResourceComponent() override;

  void Awake() override;

  // The application package.
  const std::string& ReadOnlyPath() const { return m_ReadOnlyPath; }
  // The persistent data folder.
  const std::string& ReadWritePath() const { return m_ReadWritePath; }
  // Points the store at other roots (drops nothing that is loaded).
  void SetPaths(std::string readOnlyPath, std::string readWritePath);

  // A text asset.
  void LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData = {});
  void LoadAsset(std::string assetName, std::string_view assetType, LoadAssetCallbacks callbacks,
                 UserData userData = {});
  template <class T>
  void LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData = {}) {
    LoadAsset(std::move(assetName), T::StaticType().name, std::move(callbacks), std::move(userData));
  }
  // The asset, or nullptr with the reason logged.
  std::shared_ptr<engine::Asset> LoadAssetSync(std::string_view assetName, std::string_view assetType = "TextAsset");
  template <class T>
  std::shared_ptr<T> LoadAssetSync(std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAssetSync(assetName, T::StaticType().name));
  }
  void UnloadAsset(const engine::Asset* asset);
  void UnloadAsset(const std::shared_ptr<engine::Asset>& asset) { UnloadAsset(asset.get()); }
  // Whether a file is there for the path (under either root).
  bool HasAsset(std::string_view assetName) const;

  // Loads not yet completed, and the count a loaded asset holds (0 when not held).
  std::size_t LoadingAssetCount() const { return m_Pending.size(); }
  int LoadedCount(const engine::Asset* asset) const;

  // Content updates (docs/content-updates.md). The jobs below run one at a time, in the order asked, each
  // completing in a later update: CheckResources, UpdateVersionList, UpdateResources, InitResources.

  // The folder under the read-write path that downloads go to; they reach installed content only through
  // DownloadTempFileMoveToReadWrite.
  const std::string& DownloadTempFolder() const { return m_DownloadTempFolder; }
  // Moves the verified downloads into the read-write path (files ending in ".download" stay). True when the
  // move completed; false, with the reason logged, when a file could not be moved or an update is pending.
  bool DownloadTempFileMoveToReadWrite();
  // "<read-write path>/version-list.json".
  std::string InstalledVersionListPath() const;

  const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }
  void SetUpdatePrefixUri(std::string uri) { m_UpdatePrefixUri = std::move(uri); }
  // The base64 Ed25519 public key that downloaded version lists must be signed with; empty: none is fetched.
  const std::string& ContentKey() const { return m_ContentKey; }
  void SetContentKey(std::string key) { m_ContentKey = std::move(key); }
  int UpdateRetryCount() const { return m_UpdateRetryCount; }
  void SetUpdateRetryCount(int count) { m_UpdateRetryCount = count < 0 ? 0 : count; }
  // Bytes the local check hashes a frame.
  void SetCheckBytesPerFrame(std::int64_t bytes) { m_CheckBytesPerFrame = bytes < 1 ? 1 : bytes; }

  // NeedUpdate when there is no installed list or its version is below latestInternalResourceVersion.
  CheckVersionListResult CheckVersionList(int latestInternalResourceVersion);
  // Fetches "<prefix>/<latest>/version-list.json" and its ".sig" into the download folder and checks them.
  void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListCompressedLength,
                         int versionListCompressedHashCode, UpdateVersionListCallbacks callbacks);
  // checkLocal: installed files against the installed list (hashing them); else the downloaded list against
  // the installed files.
  void CheckResources(bool checkLocal, CheckResourcesCompleteCallback complete);
  // Fetches the last check's candidates.
  void UpdateResources(UpdateResourcesCompleteCallback complete);
  void InitResources(InitResourcesCompleteCallback complete);
  // Whether an UpdateResources job is queued or running.
  bool UpdatePending() const;

  int UpdateOrder() const override { return kOrderAssets; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  struct Request {
    std::string name;
    std::string type;
    LoadAssetCallbacks callbacks;
    UserData userData;
    double startedAt = 0;
  };
  struct Held {
    std::shared_ptr<engine::Asset> asset;
    int count = 0;
  };

  struct Updater;
  friend struct Updater;
  void StepUpdater();
  void StopUpdater();
  engine::AssetResult Load(std::string_view name, std::string_view type);
  engine::AssetStore& Store();

  std::string m_ReadOnlyPath;
  std::string m_ReadWritePath;
  std::unique_ptr<engine::AssetStore> m_Store;
  std::vector<Request> m_Pending;
  std::unordered_map<const engine::Asset*, Held> m_Held;
  bool m_ShutDown = false;

  std::string m_DownloadTempFolder = "DownloadTemp";
  std::string m_UpdatePrefixUri;
  std::string m_ContentKey;
  int m_UpdateRetryCount = 3;
  std::int64_t m_CheckBytesPerFrame = 16 * 1024 * 1024;
  std::unique_ptr<Updater> m_Updater;
};

}  // namespace framework
