/*
 * Argument objects for the four stages of a file download: start, progress, success and failure.
 * Each concrete type pairs a compile-time id with a static Create, which takes an instance from
 * ReferencePool through the shared Make and fills it. The event component finds handlers by Id()
 * and gives the object back to the pool after the dispatch, so a handler copies whatever it wants
 * to keep. Clear empties the fields, so a reused instance carries nothing over from an earlier
 * download.
 */
#pragma once
// The events of downloads to files.
#include <cstdint>
#include <string>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace framework {

// What every download event carries.
class DownloadEventArgsBase : public GameEventArgs {
 public:
  int SerialId() const { return m_SerialId; }
  const std::string& DownloadPath() const { return m_Path; }
  const std::string& DownloadUri() const { return m_Uri; }
  // Bytes written so far (the whole length on success).
  std::int64_t CurrentLength() const { return m_CurrentLength; }
  const UserData& GetUserData() const { return m_UserData; }
  void Clear() override {
    m_SerialId = 0;
    m_Path.clear();
    m_Uri.clear();
    m_CurrentLength = 0;
    m_UserData = {};
  }

 protected:
  // T must derive from this class. All five shared fields are overwritten here, whatever the
  // instance held before. The strings come by value and are moved in, so a caller that gives up
  // its own copy pays for no second one. The result is meant for Fire or FireNow, which take over
  // returning it to the pool.
  template <class T>
  static T* Make(int serialId, std::string path, std::string uri, std::int64_t length, UserData userData) {
    auto* e = ReferencePool::Acquire<T>();
    e->m_SerialId = serialId;
    e->m_Path = std::move(path);
    e->m_Uri = std::move(uri);
    e->m_CurrentLength = length;
    e->m_UserData = std::move(userData);
    return e;
  }

 private:
  int m_SerialId = 0;
  std::string m_Path;
  std::string m_Uri;
  std::int64_t m_CurrentLength = 0;
  UserData m_UserData;
};

class DownloadStartEventArgs : public DownloadEventArgsBase {
 public:
  // Subscribers pass this same constant to Subscribe; Id() returns it at dispatch, and the two
  // must agree for a handler to be found.
  static constexpr int EventId = EventIds::DownloadStart;
  int Id() const override { return EventId; }
  static DownloadStartEventArgs* Create(int serialId, std::string path, std::string uri, UserData userData) {
    // The length is fixed at 0, since a starting download has no bytes to report.
    return Make<DownloadStartEventArgs>(serialId, std::move(path), std::move(uri), 0, std::move(userData));
  }
};

class DownloadUpdateEventArgs : public DownloadEventArgsBase {
 public:
  static constexpr int EventId = EventIds::DownloadUpdate;
  int Id() const override { return EventId; }
  static DownloadUpdateEventArgs* Create(int serialId, std::string path, std::string uri, std::int64_t length,
                                         UserData userData) {
    return Make<DownloadUpdateEventArgs>(serialId, std::move(path), std::move(uri), length, std::move(userData));
  }
};

class DownloadSuccessEventArgs : public DownloadEventArgsBase {
 public:
  static constexpr int EventId = EventIds::DownloadSuccess;
  int Id() const override { return EventId; }
  // The SHA-256 of the file, 64 lower-case hex digits.
  const std::string& Sha256() const { return m_Sha256; }
  static DownloadSuccessEventArgs* Create(int serialId, std::string path, std::string uri, std::int64_t length,
                                          std::string sha256, UserData userData) {
    // Make knows only the shared fields, so the hash is set afterwards on the typed pointer.
    auto* e = Make<DownloadSuccessEventArgs>(serialId, std::move(path), std::move(uri), length, std::move(userData));
    e->m_Sha256 = std::move(sha256);
    return e;
  }
  // The base part must be cleared too: without that call the old serial id, path, address and user
  // data would stay in the instance.
  void Clear() override {
    DownloadEventArgsBase::Clear();
    m_Sha256.clear();
  }

 private:
  std::string m_Sha256;
};

class DownloadFailureEventArgs : public DownloadEventArgsBase {
 public:
  static constexpr int EventId = EventIds::DownloadFailure;
  int Id() const override { return EventId; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  static DownloadFailureEventArgs* Create(int serialId, std::string path, std::string uri, std::int64_t length,
                                          std::string errorMessage, UserData userData) {
    auto* e = Make<DownloadFailureEventArgs>(serialId, std::move(path), std::move(uri), length, std::move(userData));
    e->m_ErrorMessage = std::move(errorMessage);
    return e;
  }
  void Clear() override {
    DownloadEventArgsBase::Clear();
    m_ErrorMessage.clear();
  }

 private:
  std::string m_ErrorMessage;
};

}  // namespace framework
