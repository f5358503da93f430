/*
 * Collects asynchronous callers in one queue per asset path and answers them from the framework's
 * completion handlers. The first caller for a path starts the request and later ones only join its
 * queue; whichever handler runs then drains that queue. The Sender text travels as user data and
 * separates these completions from those of other requests. The synchronous load goes straight to
 * the resource component and leaves the queues alone.
 */
#include "util/ResourceLoader.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/NullComponentError.h"

namespace HuntGame {
namespace {

framework::ResourceComponent& Resource() {
  auto* resource = framework::FrameworkEntry::GetComponent<framework::ResourceComponent>();
  if (resource == nullptr) throw framework::NullComponentError("Resource");
  return *resource;
}

// The kind is tested before the text is read, since requests made elsewhere may carry other user
// data.
bool IsOurs(const framework::UserData& userData) {
  return userData.isText() && userData.text() == ResourceLoader::Sender;
}

// A caller's callback that throws is logged as the frame loop logs one, so the callers behind it are still
// answered and the path's queue ends empty.
template <class F>
void Guarded(const char* handler, const std::string& assetName, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::WriteException(engine::ELogSource::Engine, e.what(),
                                std::string("ResourceLoader.") + handler + " on \"" + assetName + "\"");
  } catch (...) {
    // Something thrown that is not a std::exception has no message, so a fixed text stands in; the
    // handler and path still tell where it happened.
    engine::Log::WriteException(engine::ELogSource::Engine, "unknown exception",
                                std::string("ResourceLoader.") + handler + " on \"" + assetName + "\"");
  }
}

}  // namespace

const framework::LoadAssetCallbacks& ResourceLoader::Callbacks() {
  static const framework::LoadAssetCallbacks callbacks{&ResourceLoader::LoadAssetSuccessCallback,
                                                      &ResourceLoader::LoadAssetFailureCallback};
  return callbacks;
}

// The transparent std::less<> lets WaitingCount search with a string_view. Map nodes do not move,
// so a handler's queue reference survives when a callback loads another path.
std::map<std::string, std::deque<ResourceLoader::ResourceLoaderCallback>, std::less<>>& ResourceLoader::CallbackDict() {
  static std::map<std::string, std::deque<ResourceLoaderCallback>, std::less<>> dict;
  return dict;
}

void ResourceLoader::LoadAsset(const std::string& assetPath, std::string_view assetType, SuccessCallback success,
                               FailCallback fail) {
  // Fetched first, so a missing component throws before the path gets an entry.
  framework::ResourceComponent& resource = Resource();
  std::deque<ResourceLoaderCallback>& queue = CallbackDict()[assetPath];
  // An empty queue means no request for the path is running.
  if (queue.empty()) resource.LoadAsset(assetPath, assetType, Callbacks(), framework::UserData(Sender));
  // Queued after the request is made: if that call throws, the queue stays empty and the next
  // caller can start a request. This relies on the completion coming later, as one raised inside
  // the call would not find this pair.
  queue.emplace_back(std::move(success), std::move(fail));
}

std::shared_ptr<engine::Asset> ResourceLoader::LoadAsset(const std::string& assetPath, std::string_view assetType) {
  std::shared_ptr<engine::Asset> asset = Resource().LoadAssetSync(assetPath, assetType);
  if (asset == nullptr) engine::Debug::LogError("LoadAsset为空:" + assetPath);
  return asset;
}

void ResourceLoader::UnloadAsset(const std::shared_ptr<engine::Asset>& asset) { Resource().UnloadAsset(asset); }

void ResourceLoader::LoadAssetSuccessCallback(const std::string& assetName,
                                              const std::shared_ptr<engine::Asset>& asset, float,
                                              const framework::UserData& userData) {
  if (!IsOurs(userData)) return;
  std::deque<ResourceLoaderCallback>& queue = CallbackDict()[assetName];
  // Until it is empty: a caller that asks again while pairs still wait joins this pass.
  while (!queue.empty()) {
    // Taken out before it runs, so a running callback no longer counts as waiting.
    ResourceLoaderCallback callback = std::move(queue.front());
    queue.pop_front();
    if (callback.Success) Guarded("LoadAssetSuccessCallback", assetName, [&] { callback.Success(assetName, asset); });
  }
}

void ResourceLoader::LoadAssetFailureCallback(const std::string& assetName, framework::LoadResourceStatus,
                                              const std::string& errorMessage,
                                              const framework::UserData& userData) {
  if (!IsOurs(userData)) return;
  std::deque<ResourceLoaderCallback>& queue = CallbackDict()[assetName];
  while (!queue.empty()) {
    ResourceLoaderCallback callback = std::move(queue.front());
    queue.pop_front();
    // Fail is optional; a pair without one leaves the queue unanswered.
    if (callback.Fail)
      Guarded("LoadAssetFailureCallback", assetName, [&] { callback.Fail(assetName, errorMessage); });
  }
}

std::size_t ResourceLoader::WaitingCount(std::string_view assetPath) {
  // Uses find because operator[] would add an entry for the path; an unknown path and a drained
  // queue both give 0.
  auto it = CallbackDict().find(assetPath);
  return it == CallbackDict().end() ? 0 : it->second.size();
}

// Call it outside the completion callbacks: clearing destroys the deque that a running handler
// holds by reference.
void ResourceLoader::Reset() { CallbackDict().clear(); }

}  // namespace HuntGame
