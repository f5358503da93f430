/*
 * Carries the outcome of opening and closing forms to event handlers in pooled objects. Create
 * acquires an object from ReferencePool and fills in every field, and Clear puts the defaults back
 * so that a reused object shows nothing of its previous event. A field added to one of these
 * classes therefore needs a line in both.
 */
#pragma once
// The events of UI forms: an open that completed or failed, and a close that finished.
#include <string>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace framework {

class UIForm;

class OpenUIFormSuccessEventArgs : public GameEventArgs {
 public:
  // The static constant names the event type without an instance; Id() gives the same number
  // through a base pointer.
  static constexpr int EventId = EventIds::OpenUIFormSuccess;
  int Id() const override { return EventId; }
  // A plain pointer that does not own the form or notice its destruction; code that keeps it
  // beyond the event needs an engine::Ref.
  UIForm* GetUIForm() const { return m_UIForm; }
  // Seconds from the request to the open, unscaled.
  float Duration() const { return m_Duration; }
  const UserData& GetUserData() const { return m_UserData; }
  static OpenUIFormSuccessEventArgs* Create(UIForm* form, float duration, UserData userData) {
    auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    e->m_UIForm = form;
    e->m_Duration = duration;
    e->m_UserData = std::move(userData);
    return e;
  }
  void Clear() override {
    m_UIForm = nullptr;
    m_Duration = 0;
    // Assigning an empty value keeps the payload from staying with the object between uses.
    m_UserData = {};
  }

 private:
  UIForm* m_UIForm = nullptr;
  float m_Duration = 0;
  UserData m_UserData;
};

// No form exists to point at after a failed open, so the request is described by its own values;
// the serial id is the one OpenUIForm returned for it.
class OpenUIFormFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::OpenUIFormFailure;
  int Id() const override { return EventId; }
  int SerialId() const { return m_SerialId; }
  const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
  const std::string& UIGroupName() const { return m_UIGroupName; }
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  const UserData& GetUserData() const { return m_UserData; }
  // Strings and user data come by value and are moved in, so a caller that is finished with its
  // request can hand them over without a copy, and the event does not depend on the request's
  // lifetime.
  static OpenUIFormFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                            bool pauseCoveredUIForm, std::string errorMessage, UserData userData) {
    auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    e->m_SerialId = serialId;
    e->m_UIFormAssetName = std::move(assetName);
    e->m_UIGroupName = std::move(groupName);
    e->m_PauseCoveredUIForm = pauseCoveredUIForm;
    e->m_ErrorMessage = std::move(errorMessage);
    e->m_UserData = std::move(userData);
    return e;
  }
  void Clear() override {
    m_SerialId = 0;
    m_UIFormAssetName.clear();
    m_UIGroupName.clear();
    m_PauseCoveredUIForm = false;
    m_ErrorMessage.clear();
    m_UserData = {};
  }

 private:
  int m_SerialId = 0;
  std::string m_UIFormAssetName;
  std::string m_UIGroupName;
  bool m_PauseCoveredUIForm = false;
  std::string m_ErrorMessage;
  UserData m_UserData;
};

// Holds the id and names instead of the form, so it stays readable whatever becomes of the closed
// copy, which may be pooled for another open.
class CloseUIFormCompleteEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::CloseUIFormComplete;
  int Id() const override { return EventId; }
  int SerialId() const { return m_SerialId; }
  const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
  const std::string& UIGroupName() const { return m_UIGroupName; }
  const UserData& GetUserData() const { return m_UserData; }
  static CloseUIFormCompleteEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                              UserData userData) {
    auto* e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
    e->m_SerialId = serialId;
    e->m_UIFormAssetName = std::move(assetName);
    e->m_UIGroupName = std::move(groupName);
    e->m_UserData = std::move(userData);
    return e;
  }
  void Clear() override {
    m_SerialId = 0;
    m_UIFormAssetName.clear();
    m_UIGroupName.clear();
    m_UserData = {};
  }

 private:
  int m_SerialId = 0;
  std::string m_UIFormAssetName;
  std::string m_UIGroupName;
  UserData m_UserData;
};

}  // namespace framework
