/*
 * Carries the outcome and progress of scene work to event listeners as pooled objects. Each
 * concrete class has a static Create that goes through the shared Make, which takes an object from
 * ReferencePool and fills in the asset name and user data, before Create adds its own field. Clear
 * undoes this, with each override calling the base first. SceneComponent creates these and passes
 * them on for firing or release.
 */
#pragma once
// The events of scene loads and unloads.
#include <string>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace framework {

// What every scene event carries.
class SceneEventArgsBase : public GameEventArgs {
 public:
  const std::string& SceneAssetName() const { return m_SceneAssetName; }
  const UserData& GetUserData() const { return m_UserData; }
  // Dropping the user data here matters: a pooled object would otherwise hold on to the caller's
  // data while idle.
  void Clear() override {
    m_SceneAssetName.clear();
    m_UserData = {};
  }

 protected:
  // The common fields are private with no setters, so this is the one way for derived classes to
  // fill them. T must derive from this class.
  template <class T>
  static T* Make(std::string sceneAssetName, UserData userData) {
    auto* e = ReferencePool::Acquire<T>();
    e->m_SceneAssetName = std::move(sceneAssetName);
    e->m_UserData = std::move(userData);
    return e;
  }

 private:
  std::string m_SceneAssetName;
  UserData m_UserData;
};

// Fired once the scene is in the loaded list. Duration covers both file loading and building:
// requested at 10.0 and seen finished at 12.5 gives 2.5.
class LoadSceneSuccessEventArgs : public SceneEventArgsBase {
 public:
  static constexpr int EventId = EventIds::LoadSceneSuccess;
  int Id() const override { return EventId; }
  // Seconds from the request, unscaled.
  float Duration() const { return m_Duration; }
  static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, float duration, UserData userData) {
    auto* e = Make<LoadSceneSuccessEventArgs>(std::move(sceneAssetName), std::move(userData));
    e->m_Duration = duration;
    return e;
  }
  // A class that adds a field must reset it here as well as calling the base, or a reused object
  // could show the old value.
  void Clear() override {
    SceneEventArgsBase::Clear();
    m_Duration = 0;
  }

 private:
  float m_Duration = 0;
};

// Covers requests refused at once, such as an asset already loading, as well as loads that fail
// later. The message is the text logged when there is no event component.
class LoadSceneFailureEventArgs : public SceneEventArgsBase {
 public:
  static constexpr int EventId = EventIds::LoadSceneFailure;
  int Id() const override { return EventId; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  static LoadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage, UserData userData) {
    auto* e = Make<LoadSceneFailureEventArgs>(std::move(sceneAssetName), std::move(userData));
    e->m_ErrorMessage = std::move(errorMessage);
    return e;
  }
  void Clear() override {
    SceneEventArgsBase::Clear();
    m_ErrorMessage.clear();
  }

 private:
  std::string m_ErrorMessage;
};

// Sent on every update for each unfinished load, so one load can produce many. Progress stays 0
// until the engine build begins, then follows the build operation.
class LoadSceneUpdateEventArgs : public SceneEventArgsBase {
 public:
  static constexpr int EventId = EventIds::LoadSceneUpdate;
  int Id() const override { return EventId; }
  // 0..1.
  float Progress() const { return m_Progress; }
  static LoadSceneUpdateEventArgs* Create(std::string sceneAssetName, float progress, UserData userData) {
    auto* e = Make<LoadSceneUpdateEventArgs>(std::move(sceneAssetName), std::move(userData));
    e->m_Progress = progress;
    return e;
  }
  void Clear() override {
    SceneEventArgsBase::Clear();
    m_Progress = 0;
  }

 private:
  float m_Progress = 0;
};

// Adds no field, so the inherited Clear is enough. It is also sent when the scene had already left
// the engine's list.
class UnloadSceneSuccessEventArgs : public SceneEventArgsBase {
 public:
  static constexpr int EventId = EventIds::UnloadSceneSuccess;
  int Id() const override { return EventId; }
  static UnloadSceneSuccessEventArgs* Create(std::string sceneAssetName, UserData userData) {
    return Make<UnloadSceneSuccessEventArgs>(std::move(sceneAssetName), std::move(userData));
  }
};

// SceneComponent sends this only when it refuses the request: the asset is already being unloaded,
// still loading, or not loaded.
class UnloadSceneFailureEventArgs : public SceneEventArgsBase {
 public:
  static constexpr int EventId = EventIds::UnloadSceneFailure;
  int Id() const override { return EventId; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  static UnloadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage, UserData userData) {
    auto* e = Make<UnloadSceneFailureEventArgs>(std::move(sceneAssetName), std::move(userData));
    e->m_ErrorMessage = std::move(errorMessage);
    return e;
  }
  void Clear() override {
    SceneEventArgsBase::Clear();
    m_ErrorMessage.clear();
  }

 private:
  std::string m_ErrorMessage;
};

}  // namespace framework
