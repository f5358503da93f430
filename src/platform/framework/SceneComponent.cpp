/*
 * Runs scene loads and unloads as lists of pending work advanced once per update. LoadScene queues
 * a request and asks the resource component for the file; its callback starts the engine build,
 * and OnFrameworkUpdate polls that build until the scene moves to the loaded list. UnloadScene
 * takes the entry off that list at once and leaves the rest to the same polling. Outcomes leave
 * through FireEvent, refusals included. After OnShutdown, new requests, callbacks and updates no
 * longer change the lists or fire events.
 */
#include "platform/framework/SceneComponent.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneEventArgs.h"

namespace framework {

namespace {

// Searches the engine's current list on every call instead of keeping a pointer, so a scene that
// has left the list gives nullptr.
engine::Scene* ListedScene(int handle) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    if (engine::Scene* s = engine::SceneManager::GetSceneAt(i); s != nullptr && s->handle() == handle) return s;
  return nullptr;
}

}  // namespace

// Only the last extension goes: "Maps/Cave.v2.tessel" gives "Cave.v2". A path ending in a slash,
// such as "Maps/", gives "", which LoadScene refuses.
std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
  return std::filesystem::path(std::string(sceneAssetName)).stem().string();
}

// Takes over e: it goes either to the event component or back to the pool, so callers must not
// touch it afterwards. A non-empty what is logged only when there is no event component to tell;
// progress and success pass {} and stay silent.
void SceneComponent::FireEvent(GameEventArgs* e, std::string_view what) {
  if (EventComponent* events = FrameworkEntry::GetComponent<EventComponent>()) {
    events->Fire(this, e);
    return;
  }
  if (!what.empty()) Log::Warning(what);
  ReferencePool::Release(e);
}

// Gives the asset back and empties the caller's pointer, so a second call does nothing. Loads
// whose file has not arrived hold null and pass straight through.
void SceneComponent::ReleaseAsset(std::shared_ptr<engine::SceneAsset>& asset) {
  if (asset == nullptr) return;
  if (ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>()) resource->UnloadAsset(asset);
  asset.reset();
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int /*priority*/, UserData userData) {
  if (m_ShutDown) return;
  std::string refused;
  // An asset name may sit in just one of the three lists, and these checks keep it so. They
  // compare whole asset names, while the last one looks at the derived scene name.
  if (SceneIsUnloading(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is being unloaded.", sceneAssetName);
  else if (SceneIsLoading(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is being loaded.", sceneAssetName);
  else if (SceneIsLoaded(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is already loaded.", sceneAssetName);
  else if (GetSceneName(sceneAssetName).empty()) refused = "Scene asset name is invalid.";
  ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>();
  if (refused.empty() && resource == nullptr) refused = "Resource component is invalid.";
  if (!refused.empty()) {
    FireEvent(LoadSceneFailureEventArgs::Create(sceneAssetName, refused, std::move(userData)), refused);
    return;
  }
  // Callbacks find their load by id, not by name or address: the vector may move its elements, and
  // a later request for the same asset gets a new number. Refused requests use none.
  const std::uint64_t id = m_NextLoadId++;
  Load load;
  load.assetName = sceneAssetName;
  load.userData = std::move(userData);
  load.startedAt = engine::Time::unscaledTime();
  load.id = id;
  // Listed before LoadAsset is called, so a callback finds the entry even if it runs inside that
  // call.
  m_Loading.push_back(std::move(load));
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, id](const std::string&, const std::shared_ptr<engine::Asset>& asset, float,
                                 const UserData&) { OnFileLoaded(id, asset); };
  callbacks.failure = [this, id](const std::string&, LoadResourceStatus, const std::string& message,
                                 const UserData&) { OnFileFailed(id, message); };
  resource->LoadAsset<engine::SceneAsset>(sceneAssetName, std::move(callbacks));
}

// The pointer holds only until m_Loading next grows or shrinks.
SceneComponent::Load* SceneComponent::FindLoad(std::uint64_t id) {
  for (Load& l : m_Loading)
    if (l.id == id) return &l;
  return nullptr;
}

void SceneComponent::OnFileLoaded(std::uint64_t id, const std::shared_ptr<engine::Asset>& asset) {
  auto scene = std::dynamic_pointer_cast<engine::SceneAsset>(asset);
  Load* load = FindLoad(id);
  // A file that arrives after shutdown, or for a load no longer listed, has no owner here and is
  // handed back.
  if (load == nullptr || m_ShutDown || scene == nullptr) {
    if (ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>()) resource->UnloadAsset(asset);
    return;
  }
  // Stored before the build starts, so that if no operation comes back, OnFileFailed finds the
  // asset in the entry and releases it.
  load->asset = scene;
  load->op = engine::SceneManager::LoadSceneAsync(GetSceneName(load->assetName), scene);
  if (load->op == nullptr) OnFileFailed(id, Log::Format("Scene asset '{0}' could not be built.", load->assetName));
}

// Ends a load that failed at either stage: the file did not load, leaving asset null, or the
// engine returned no build operation.
void SceneComponent::OnFileFailed(std::uint64_t id, const std::string& errorMessage) {
  Load* found = FindLoad(id);
  if (found == nullptr || m_ShutDown) return;
  // Moved out first because the erase destroys the entry. It is also off the list before the event
  // fires, so the same asset can be requested again from then on.
  Load load = std::move(*found);
  std::erase_if(m_Loading, [id](const Load& l) { return l.id == id; });
  ReleaseAsset(load.asset);
  FireEvent(LoadSceneFailureEventArgs::Create(load.assetName, errorMessage, std::move(load.userData)), errorMessage);
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName, UserData userData) {
  if (m_ShutDown) return;
  std::string refused;
  if (SceneIsUnloading(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is being unloaded.", sceneAssetName);
  else if (SceneIsLoading(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is being loaded.", sceneAssetName);
  else if (!SceneIsLoaded(sceneAssetName)) refused = Log::Format("Scene asset '{0}' is not loaded.", sceneAssetName);
  if (!refused.empty()) {
    FireEvent(UnloadSceneFailureEventArgs::Create(sceneAssetName, refused, std::move(userData)), refused);
    return;
  }
  // Always finds an entry, since SceneIsLoaded has just matched the same name.
  auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                         [&](const Loaded& l) { return l.assetName == sceneAssetName; });
  // Copied out because the erase below invalidates it.
  const int handle = it->sceneHandle;
  m_Loaded.erase(it);
  Unload unload;
  unload.assetName = sceneAssetName;
  unload.userData = std::move(userData);
  // If the engine no longer lists the scene, op stays null and the next update reports the unload
  // as a success.
  if (engine::Scene* scene = ListedScene(handle)) unload.op = engine::SceneManager::UnloadSceneAsync(scene);
  m_Unloading.push_back(std::move(unload));
}

// Entries are added when a build is seen to finish, not when requested: if A is asked for before B
// but B finishes first, the result is B, A.
std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
  std::vector<std::string> out;
  for (const Loaded& l : m_Loaded) out.push_back(l.assetName);
  return out;
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
  std::vector<std::string> out;
  for (const Load& l : m_Loading) out.push_back(l.assetName);
  return out;
}

std::vector<std::string> SceneComponent::GetUnloadingSceneAssetNames() const {
  std::vector<std::string> out;
  for (const Unload& u : m_Unloading) out.push_back(u.assetName);
  return out;
}

bool SceneComponent::SceneIsLoaded(std::string_view name) const {
  return std::any_of(m_Loaded.begin(), m_Loaded.end(), [&](const Loaded& l) { return l.assetName == name; });
}

bool SceneComponent::SceneIsLoading(std::string_view name) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Load& l) { return l.assetName == name; });
}

bool SceneComponent::SceneIsUnloading(std::string_view name) const {
  return std::any_of(m_Unloading.begin(), m_Unloading.end(), [&](const Unload& u) { return u.assetName == name; });
}

bool SceneComponent::HasScene(std::string_view name) const {
  return SceneIsLoaded(name) || SceneIsLoading(name) || SceneIsUnloading(name);
}

// nullptr also for a loaded entry whose scene has left the engine's list, and for one being
// unloaded, as UnloadScene has already removed it.
engine::Scene* SceneComponent::GetScene(std::string_view name) const {
  for (const Loaded& l : m_Loaded)
    if (l.assetName == name) return ListedScene(l.sceneHandle);
  return nullptr;
}

void SceneComponent::OnFrameworkUpdate(float, float) {
  if (m_ShutDown) return;
  for (std::size_t i = 0; i < m_Loading.size();) {
    Load& load = m_Loading[i];
    // No operation yet means the file is still loading, reported as progress 0. The user data is
    // copied here, not moved, because the final event still needs it.
    if (load.op == nullptr || !load.op->isDone()) {
      const float progress = load.op == nullptr ? 0.0f : load.op->progress();
      FireEvent(LoadSceneUpdateEventArgs::Create(load.assetName, progress, load.userData), {});
      ++i;
      continue;
    }
    // The erase slides the next entry into slot i, so i is not advanced: with three loads and slot
    // 1 finished, the third is examined next at slot 1.
    Load done = std::move(load);
    m_Loading.erase(m_Loading.begin() + static_cast<std::ptrdiff_t>(i));
    engine::Scene* scene = done.op->scene();
    // Recorded before the success event, so a handler that asks finds the scene loaded. Handle 0
    // is stored when the operation has no scene.
    m_Loaded.push_back({done.assetName, scene != nullptr ? scene->handle() : 0});
    ReleaseAsset(done.asset);  // the built scene no longer needs the originals
    const float duration = static_cast<float>(engine::Time::unscaledTime() - done.startedAt);
    FireEvent(LoadSceneSuccessEventArgs::Create(done.assetName, duration, std::move(done.userData)), {});
  }
  for (std::size_t i = 0; i < m_Unloading.size();) {
    Unload& unload = m_Unloading[i];
    if (unload.op != nullptr && !unload.op->isDone()) {
      ++i;
      continue;
    }
    Unload done = std::move(unload);
    m_Unloading.erase(m_Unloading.begin() + static_cast<std::ptrdiff_t>(i));
    FireEvent(UnloadSceneSuccessEventArgs::Create(done.assetName, std::move(done.userData)), {});
  }
}

// Pending work is dropped without events. Files still on their way are returned by OnFileLoaded
// once the flag is set.
void SceneComponent::OnShutdown() {
  if (m_ShutDown) return;
  m_ShutDown = true;
  for (Load& load : m_Loading) ReleaseAsset(load.asset);
  m_Loading.clear();
  m_Unloading.clear();
}

void SceneComponent::RegisterType() {
  engine::ComponentTypes::Register<SceneComponent>("framework.SceneComponent");
}

}  // namespace framework
