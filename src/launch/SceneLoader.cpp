/*
 * Passes scene loads to the scene component and reports their outcome through callbacks. Init
 * subscribes to the success, failure and progress events; LoadScene stores the caller's callbacks
 * and starts the load; the handlers then call the matching callback, if set, and write a log line.
 * OnDestroy takes the subscriptions back.
 */
#include "launch/SceneLoader.h"

#include <fmt/format.h>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SceneEventArgs.h"
#include "util/AssetUtility.h"

namespace HuntGame {

void SceneLoader::Init() {
  if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
    using framework::EventHandler;
    events->Subscribe(framework::LoadSceneSuccessEventArgs::EventId,
                      EventHandler::Of(this, &SceneLoader::OnLoadSceneSuccess));
    events->Subscribe(framework::LoadSceneFailureEventArgs::EventId,
                      EventHandler::Of(this, &SceneLoader::OnLoadSceneFailure));
    events->Subscribe(framework::LoadSceneUpdateEventArgs::EventId,
                      EventHandler::Of(this, &SceneLoader::OnLoadSceneUpdate));
  }
  // Set even when there was no event component to subscribe to; OnDestroy therefore looks for the
  // component again and checks each handler before removing it.
  m_Initialized = true;
}

void SceneLoader::OnDestroy() {
  if (m_Initialized) {
    if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
      using framework::EventHandler;
      for (auto [id, handler] : {std::pair{framework::LoadSceneSuccessEventArgs::EventId,
                                           EventHandler::Of(this, &SceneLoader::OnLoadSceneSuccess)},
                                 std::pair{framework::LoadSceneFailureEventArgs::EventId,
                                           EventHandler::Of(this, &SceneLoader::OnLoadSceneFailure)},
                                 std::pair{framework::LoadSceneUpdateEventArgs::EventId,
                                           EventHandler::Of(this, &SceneLoader::OnLoadSceneUpdate)}})
        if (events->Check(id, handler)) events->Unsubscribe(id, handler);
    }
  }
  // The base runs last, once the handlers that point at this object have been removed.
  FrameworkComponent::OnDestroy();
}

void SceneLoader::LoadScene(const std::string& sceneName, std::function<void()> success,
                            std::function<void(const std::string&)> fail, std::function<void(float)> progress) {
  // One set of callbacks is held: a new call replaces the previous set, and it stays after the
  // load has ended. It is stored before the load starts, so an event raised during the call finds
  // it.
  m_Success = std::move(success);
  m_Fail = std::move(fail);
  m_Progress = std::move(progress);
  auto* scenes = framework::FrameworkEntry::GetComponent<framework::SceneComponent>();
  if (scenes == nullptr) {
    framework::Log::Error("Load scene '{0}' failure, error message '{1}'.", sceneName, "Scene component is invalid.");
    return;
  }
  scenes->LoadScene(AssetUtility::GetSceneAsset(sceneName));
}

void SceneLoader::UnloadScenes() {
  auto* scenes = framework::FrameworkEntry::GetComponent<framework::SceneComponent>();
  if (scenes == nullptr) return;
  // These are already asset names, so they go to UnloadScene as they are, while LoadScene first
  // translates its scene name.
  for (const std::string& name : scenes->GetLoadedSceneAssetNames()) scenes->UnloadScene(name);
}

void SceneLoader::OnLoadSceneSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::LoadSceneSuccessEventArgs&>(e);
  // A callback may be left empty; it is tested first because calling an empty std::function
  // throws.
  if (m_Success) m_Success();
  framework::Log::Info("Load scene '{0}' OK.", args.SceneAssetName());
}

void SceneLoader::OnLoadSceneFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::LoadSceneFailureEventArgs&>(e);
  // The callback gets the message alone; the scene name goes only to the log.
  if (m_Fail) m_Fail(args.ErrorMessage());
  framework::Log::Error("Load scene '{0}' failure, error message '{1}'.", args.SceneAssetName(), args.ErrorMessage());
}

void SceneLoader::OnLoadSceneUpdate(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::LoadSceneUpdateEventArgs&>(e);
  // The callback gets the raw fraction, the log a percentage: 0.5 is written as 50.00%.
  if (m_Progress) m_Progress(args.Progress());
  framework::Log::Info("Load scene '{0}' update, progress '{1}'.", args.SceneAssetName(),
                       fmt::format("{:.2f}%", args.Progress() * 100.0f));
}

}  // namespace HuntGame
