/*
 * Carries the end of one web request to its listeners as a pooled success or failure event. Create
 * takes an object from ReferencePool and fills its fields, and Clear empties them so that a reused
 * object shows nothing of an earlier request. Serial id and user data let a listener recognise its
 * own request.
 */
#pragma once
// The events of finished web requests.
#include <string>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace framework {

class WebRequestSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::WebRequestSuccess;
  int Id() const override { return EventId; }

  int SerialId() const { return m_SerialId; }
  const std::string& WebRequestUri() const { return m_Uri; }
  const UserData& GetUserData() const { return m_UserData; }
  // Raw bytes that may hold NULs, so take the length from size(). The reference is good only until
  // Clear; copy what is needed longer.
  const std::string& GetWebResponseBytes() const { return m_Bytes; }

  // The strings are taken by value and moved in, so a large response handed over with std::move is
  // not copied.
  static WebRequestSuccessEventArgs* Create(int serialId, std::string uri, std::string bytes, UserData userData) {
    auto* e = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
    e->m_SerialId = serialId;
    e->m_Uri = std::move(uri);
    e->m_Bytes = std::move(bytes);
    e->m_UserData = std::move(userData);
    return e;
  }
  // A field added to this class must be reset here too, or its old value shows up in the next
  // event.
  void Clear() override {
    m_SerialId = 0;
    m_Uri.clear();
    m_Bytes.clear();
    m_UserData = {};
  }

 private:
  int m_SerialId = 0;
  std::string m_Uri;
  std::string m_Bytes;
  UserData m_UserData;
};

class WebRequestFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::WebRequestFailure;
  int Id() const override { return EventId; }

  int SerialId() const { return m_SerialId; }
  const std::string& WebRequestUri() const { return m_Uri; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  const UserData& GetUserData() const { return m_UserData; }

  static WebRequestFailureEventArgs* Create(int serialId, std::string uri, std::string errorMessage,
                                            UserData userData) {
    auto* e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
    e->m_SerialId = serialId;
    e->m_Uri = std::move(uri);
    e->m_ErrorMessage = std::move(errorMessage);
    e->m_UserData = std::move(userData);
    return e;
  }
  void Clear() override {
    m_SerialId = 0;
    m_Uri.clear();
    m_ErrorMessage.clear();
    m_UserData = {};
  }

 private:
  int m_SerialId = 0;
  std::string m_Uri;
  std::string m_ErrorMessage;
  UserData m_UserData;
};

}  // namespace framework
