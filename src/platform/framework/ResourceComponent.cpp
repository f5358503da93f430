/*
 * Queues asset loads, completes them in the next framework update and counts how often each loaded
 * asset is held. Queued and synchronous loads both go through Load, which asks the store and
 * raises the count that UnloadAsset lowers. Each update first steps the content updater, then
 * serves the queue. Shutdown stops the updater, drops the queue and lets go of all held assets,
 * after which new queued loads are ignored.
 */
#include "platform/framework/ResourceComponent.h"

#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"

namespace framework {
namespace {

LoadResourceStatus StatusOf(engine::EAssetStatus status) {
  switch (status) {
    case engine::EAssetStatus::Ok: return LoadResourceStatus::Success;
    case engine::EAssetStatus::NotExist: return LoadResourceStatus::NotExist;
    case engine::EAssetStatus::PathRefused: return LoadResourceStatus::PathRefused;
    case engine::EAssetStatus::TypeError: return LoadResourceStatus::TypeError;
    case engine::EAssetStatus::AssetError: return LoadResourceStatus::AssetError;
    case engine::EAssetStatus::DependencyError: return LoadResourceStatus::DependencyError;
  }
  // Reached only by a value outside the listed cases, which then counts as a broken asset.
  return LoadResourceStatus::AssetError;
}

// Logs what a user callback throws instead of passing it on, so the remaining requests of the same
// update are still served.
template <class F>
void Callback(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::WriteException(engine::ELogSource::Framework, e.what(), std::string("ResourceComponent.") + what);
  } catch (...) {
    engine::Log::WriteException(engine::ELogSource::Framework, "unknown exception",
                                std::string("ResourceComponent.") + what);
  }
}

}  // namespace

std::string_view LoadResourceStatusName(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::Success: return "Success";
    case LoadResourceStatus::NotExist: return "NotExist";
    case LoadResourceStatus::PathRefused: return "PathRefused";
    case LoadResourceStatus::TypeError: return "TypeError";
    case LoadResourceStatus::AssetError: return "AssetError";
    case LoadResourceStatus::DependencyError: return "DependencyError";
  }
  return "Unknown";
}

// The constructors and destructor are in ResourceUpdater.cpp, where the updater is complete.

void ResourceComponent::Awake() {
  FrameworkComponent::Awake();
  SetPaths(engine::Application::dataPath(), engine::Application::persistentDataPath());
}

void ResourceComponent::SetPaths(std::string readOnlyPath, std::string readWritePath) {
  m_ReadOnlyPath = std::move(readOnlyPath);
  m_ReadWritePath = std::move(readWritePath);
  // The read-write root comes first, so an updated file hides the packaged one of the same path.
  // The store is made anew on each call, while m_Held keeps its assets.
  m_Store = std::make_unique<engine::AssetStore>(
      std::vector<std::filesystem::path>{m_ReadWritePath, m_ReadOnlyPath});
}

engine::AssetStore& ResourceComponent::Store() {
  // Covers a load that arrives before Awake has set the paths.
  if (!m_Store) SetPaths(engine::Application::dataPath(), engine::Application::persistentDataPath());
  return *m_Store;
}

engine::AssetResult ResourceComponent::Load(std::string_view name, std::string_view type) {
  engine::AssetResult r = Store().Load(name, type);
  if (r.ok()) {
    // The first load creates the entry with count 0 and raises it to 1; a second load that yields
    // the same object makes it 2, and two unloads are then needed.
    Held& held = m_Held[r.asset.get()];
    held.asset = r.asset;
    ++held.count;
  }
  return r;
}

void ResourceComponent::LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData) {
  LoadAsset(std::move(assetName), engine::AssetTypes::Default().name, std::move(callbacks), std::move(userData));
}

void ResourceComponent::LoadAsset(std::string assetName, std::string_view assetType, LoadAssetCallbacks callbacks,
                                  UserData userData) {
  // After shutdown the request is dropped and neither callback runs.
  if (m_ShutDown) return;
  m_Pending.push_back(Request{std::move(assetName), std::string(assetType), std::move(callbacks),
                              std::move(userData), engine::Time::realtimeSinceStartup()});
}

std::shared_ptr<engine::Asset> ResourceComponent::LoadAssetSync(std::string_view assetName,
                                                                std::string_view assetType) {
  engine::AssetResult r = Load(assetName, assetType);
  if (!r.ok()) {
    Log::Error("Load asset '{0}' failure ({1}): {2}", assetName, LoadResourceStatusName(StatusOf(r.status)),
               r.message);
    return nullptr;
  }
  return r.asset;
}

void ResourceComponent::UnloadAsset(const engine::Asset* asset) {
  if (asset == nullptr) return;
  auto it = m_Held.find(asset);
  if (it == m_Held.end()) {
    // The pointer is read for its path here, so even an asset that is not held must still be
    // alive.
    Log::Warning("Can not unload asset '{0}': it is not loaded.", asset->path());
    return;
  }
  if (--it->second.count <= 0) m_Held.erase(it);
}

int ResourceComponent::LoadedCount(const engine::Asset* asset) const {
  auto it = m_Held.find(asset);
  return it == m_Held.end() ? 0 : it->second.count;
}

bool ResourceComponent::HasAsset(std::string_view assetName) const {
  // Does not create the store, so the answer is false until Awake, SetPaths or a first load has
  // made one.
  return m_Store != nullptr && m_Store->Exists(assetName);
}

void ResourceComponent::OnFrameworkUpdate(float, float) {
  StepUpdater();
  if (m_Pending.empty()) return;
  // Loads asked for by the callbacks below complete in the next update.
  std::vector<Request> due;
  due.swap(m_Pending);
  for (Request& request : due) {
    // A callback may have shut the component down, in which case the rest of the batch is dropped.
    if (m_ShutDown) return;
    engine::AssetResult r = Load(request.name, request.type);
    // Counted from the LoadAsset call, so it includes the wait for this update.
    const float duration = static_cast<float>(engine::Time::realtimeSinceStartup() - request.startedAt);
    if (r.ok()) {
      if (request.callbacks.success)
        Callback("LoadAssetSuccess",
                 [&] { request.callbacks.success(request.name, r.asset, duration, request.userData); });
      continue;
    }
    const LoadResourceStatus status = StatusOf(r.status);
    if (request.callbacks.failure) {
      Callback("LoadAssetFailure",
               [&] { request.callbacks.failure(request.name, status, r.message, request.userData); });
    } else {
      Log::Error("Load asset '{0}' failure ({1}): {2}", request.name, LoadResourceStatusName(status), r.message);
    }
  }
}

void ResourceComponent::OnShutdown() {
  // The updater goes first, which unsubscribes its download handlers and discards its jobs without
  // calling them back.
  StopUpdater();
  m_ShutDown = true;
  m_Pending.clear();
  m_Held.clear();
}

void ResourceComponent::RegisterType() {
  // These three fields are also the ones the copy constructor carries over.
  engine::ComponentTypes::Register<ResourceComponent>("framework.ResourceComponent")
      .Field("m_UpdatePrefixUri", &ResourceComponent::m_UpdatePrefixUri)
      .Field("m_ContentKey", &ResourceComponent::m_ContentKey)
      .Field("m_UpdateRetryCount", &ResourceComponent::m_UpdateRetryCount);
}

}  // namespace framework
