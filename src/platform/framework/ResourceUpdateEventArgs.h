/*
 * Defines the pooled events that report one resource's download from start to success or failure.
 * The updater fills each through its Create, which takes an object from ReferencePool, and hands
 * it to the event component. Clear runs when the object is released and must reset each field,
 * because the next Create may get the same object back. A handler that needs the values later
 * should therefore copy them.
 */
#pragma once
// The events of resource updates; a resource's name is its content path.
#include <cstdint>
#include <string>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"

namespace framework {

// Fired for each attempt, so a resource that is retried starts more than once.
class ResourceUpdateStartEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::ResourceUpdateStart;
  int Id() const override { return EventId; }
  // The updater passes the unfinished path here, still with its suffix.
  std::string Name, DownloadPath, DownloadUri;
  std::int64_t CurrentLength = 0, CompressedLength = 0;
  // 0 for the first attempt, 1 for the first retry.
  int RetryCount = 0;
  static ResourceUpdateStartEventArgs* Create(std::string name, std::string path, std::string uri,
                                              std::int64_t current, std::int64_t compressed, int retry) {
    auto* e = ReferencePool::Acquire<ResourceUpdateStartEventArgs>();
    e->Name = std::move(name);
    e->DownloadPath = std::move(path);
    e->DownloadUri = std::move(uri);
    e->CurrentLength = current;
    e->CompressedLength = compressed;
    e->RetryCount = retry;
    return e;
  }
  void Clear() override {
    Name.clear(), DownloadPath.clear(), DownloadUri.clear();
    CurrentLength = CompressedLength = 0;
    RetryCount = 0;
  }
};

// Progress of a running attempt, sent while the candidate is not yet done.
class ResourceUpdateChangedEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::ResourceUpdateChanged;
  int Id() const override { return EventId; }
  std::string Name, DownloadPath, DownloadUri;
  // CurrentLength is what the download reports so far; the updater gives the listed file size as
  // CompressedLength, so the two make a fraction.
  std::int64_t CurrentLength = 0, CompressedLength = 0;
  static ResourceUpdateChangedEventArgs* Create(std::string name, std::string path, std::string uri,
                                                std::int64_t current, std::int64_t compressed) {
    auto* e = ReferencePool::Acquire<ResourceUpdateChangedEventArgs>();
    e->Name = std::move(name);
    e->DownloadPath = std::move(path);
    e->DownloadUri = std::move(uri);
    e->CurrentLength = current;
    e->CompressedLength = compressed;
    return e;
  }
  void Clear() override {
    Name.clear(), DownloadPath.clear(), DownloadUri.clear();
    CurrentLength = CompressedLength = 0;
  }
};

// Fired after the file has been renamed, so DownloadPath is the final path without the suffix.
class ResourceUpdateSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::ResourceUpdateSuccess;
  int Id() const override { return EventId; }
  std::string Name, DownloadPath, DownloadUri;
  // The updater passes the listed size for both.
  std::int64_t Length = 0, CompressedLength = 0;
  static ResourceUpdateSuccessEventArgs* Create(std::string name, std::string path, std::string uri,
                                                std::int64_t length, std::int64_t compressed) {
    auto* e = ReferencePool::Acquire<ResourceUpdateSuccessEventArgs>();
    e->Name = std::move(name);
    e->DownloadPath = std::move(path);
    e->DownloadUri = std::move(uri);
    e->Length = length;
    e->CompressedLength = compressed;
    return e;
  }
  void Clear() override {
    Name.clear(), DownloadPath.clear(), DownloadUri.clear();
    Length = CompressedLength = 0;
  }
};

// Fired for each failed attempt, before the updater decides whether to retry.
class ResourceUpdateFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::ResourceUpdateFailure;
  int Id() const override { return EventId; }
  std::string Name, DownloadUri, ErrorMessage;
  // The failure is final when RetryCount has reached TotalRetryCount: with a total of 3, the
  // events carry 0, 1, 2 and 3, and only the last ends the resource.
  int RetryCount = 0, TotalRetryCount = 0;
  static ResourceUpdateFailureEventArgs* Create(std::string name, std::string uri, int retry, int totalRetry,
                                                std::string error) {
    auto* e = ReferencePool::Acquire<ResourceUpdateFailureEventArgs>();
    e->Name = std::move(name);
    e->DownloadUri = std::move(uri);
    e->RetryCount = retry;
    e->TotalRetryCount = totalRetry;
    e->ErrorMessage = std::move(error);
    return e;
  }
  void Clear() override {
    Name.clear(), DownloadUri.clear(), ErrorMessage.clear();
    RetryCount = TotalRetryCount = 0;
  }
};

}  // namespace framework
